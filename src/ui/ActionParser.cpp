// Keys never contain blanks, so they are single words; captions, column names and menu
// paths may, so they take the rest of the line (or the words up to a final on/off, asc/desc).
#include "ui/ActionParser.h"

#include <string_view>
#include <vector>

namespace ui {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

// The text split at blanks, each word with where it starts, so that "the rest of the line"
// keeps the blanks inside it.
struct Words {
    explicit Words(std::string_view text) : text(text) {
        std::size_t i = 0;
        while (i < text.size()) {
            while (i < text.size() && IsBlank(text[i])) ++i;
            if (i == text.size()) break;
            std::size_t start = i;
            while (i < text.size() && !IsBlank(text[i])) ++i;
            starts.push_back(start);
            ends.push_back(i);
        }
    }
    std::size_t size() const { return starts.size(); }
    std::string operator[](std::size_t i) const {
        return std::string(text.substr(starts[i], ends[i] - starts[i]));
    }
    // Words first..last (inclusive) with the blanks between them as given.
    std::string Span(std::size_t first, std::size_t last) const {
        return std::string(text.substr(starts[first], ends[last] - starts[first]));
    }
    std::string Rest(std::size_t first) const { return Span(first, size() - 1); }

    std::string_view text;
    std::vector<std::size_t> starts, ends;
};

struct Grammar {
    const char* verb;
    bool namesControl;
    const char* usage;
};

constexpr Grammar kGrammar[] = {
    {"select", true, "select CONTROL KEY[,KEY...]|all|none"},
    {"focus", true, "focus CONTROL KEY"},
    {"dblclick", true, "dblclick CONTROL KEY"},
    {"menu", true, "menu CONTROL ITEM[>ITEM...]"},
    {"edit", true, "edit CONTROL KEY COLUMN=VALUE"},
    {"check", true, "check CONTROL KEY COLUMN on|off, or check NAME on|off"},
    {"combo", true, "combo NAME ITEM"},
    {"sort", true, "sort CONTROL COLUMN asc|desc"},
    {"group", true, "group CONTROL COLUMN"},
    {"click", true, "click CONTROL"},
    {"page", false, "page CAPTION"},
    {"press", false, "press CAPTION"},
    {"wait", false, "wait MS"},
    {"preview-select", false, "preview-select DESIGNATOR[,DESIGNATOR...]"},
};

std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// The verb's arguments from the words after the control (or after the verb); false when
// they do not fit the verb.
bool ReadArgs(const std::string& verb, const Words& words, std::size_t first,
              std::vector<std::string>& args) {
    const std::size_t n = words.size() - first;  // words left
    const auto last = [&] { return words[words.size() - 1]; };
    if (verb == "select" || verb == "focus" || verb == "dblclick" || verb == "preview-select") {
        if (n != 1) return false;
        args = {words[first]};
    } else if (verb == "edit") {
        if (n < 2) return false;
        std::string assignment = words.Rest(first + 1);
        if (assignment.find('=') == std::string::npos || assignment.front() == '=') return false;
        args = {words[first], assignment};
    } else if (verb == "check") {
        if (n == 0 || (last() != "on" && last() != "off")) return false;
        if (n == 1)
            args = {last()};
        else if (n >= 3)
            args = {words[first], words.Span(first + 1, words.size() - 2), last()};
        else
            return false;
    } else if (verb == "sort") {
        if (n < 2 || (last() != "asc" && last() != "desc")) return false;
        args = {words.Span(first, words.size() - 2), last()};
    } else if (verb == "click") {
        if (n != 0) return false;
        args.clear();
    } else if (verb == "wait") {
        if (n != 1) return false;
        const std::string ms = words[first];
        if (ms.empty() || ms.size() > 9 || ms.find_first_not_of("0123456789") != std::string::npos)
            return false;
        if (std::stoull(ms) > MaxWaitMs) return false;
        args = {ms};
    } else {  // menu, combo, group, page, press: the rest of the line
        if (n == 0) return false;
        args = {words.Rest(first)};
    }
    return true;
}

}  // namespace

std::string ParseAction(const std::string& text, Action& out) {
    Words words(text);
    if (words.size() == 0) return "malformed action: nothing to do";
    const std::string verb = Lower(words[0]);
    const Grammar* grammar = nullptr;
    for (const auto& g : kGrammar)
        if (verb == g.verb) grammar = &g;
    if (!grammar) return "no such action " + words[0];

    Action action;
    action.text = text;
    action.verb = verb;
    std::size_t first = 1;
    if (grammar->namesControl) {
        if (words.size() < 2) return std::string("malformed action, expected: ") + grammar->usage;
        action.control = words[1];
        first = 2;
    }
    if (!ReadArgs(verb, words, first, action.args))
        return std::string("malformed action, expected: ") + grammar->usage +
               (verb == "wait" ? " (0 to " + std::to_string(MaxWaitMs) + ")" : "");
    out = std::move(action);
    return "";
}

std::vector<std::string> SplitAt(const std::string& text, char separator) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    for (;;) {
        std::size_t end = text.find(separator, start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) return parts;
        start = end + 1;
    }
}

}  // namespace ui
