/*
 * Locates package-pin names in FPGA constraint files of four syntaxes and rewrites them by
 * splicing bytes. FindPinMentions splits the text at '\n' and tokenises each line into
 * ';'-separated commands with Commands. PinFinder then picks the pin token's span by
 * format-specific rules. Because tokens carry file offsets, every span indexes the whole text.
 * RewriteConstraints copies the text between mentions unchanged and substitutes only moved pins,
 * comparing them case-folded. It then reports the changed lines and the moved pins that no line
 * named.
 */
#include "kicad/constraints/ConstraintFile.h"

#include <algorithm>
#include <cctype>
#include <set>

namespace kicad {

namespace {

// Casting through unsigned char keeps negative char values within std::tolower's defined range.
std::string Lower(std::string_view text) {
    std::string out(text);
    for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return out;
}

// A piece of one command: a bare word, the inside of a quoted string, or one of the brackets
// "{", "}", "[", "]" on its own.
struct Token {
    enum class Kind { Word, Quoted, Bracket } kind;
    std::size_t begin;  // offsets in the file
    std::size_t end;
};

using Command = std::vector<Token>;

// '\n' is absent because the text is split into lines before tokenising; the '\r' of a CRLF ending
// is skipped like a space.
bool Space(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\f' || c == '\v';
}

// '#' starts a comment in every format, '//' only in LPF. A '#' inside a word or a quoted string
// is never tested here, because those scans consume it.
bool CommentStarts(std::string_view line, std::size_t i, ConstraintFormat format) {
    if (line[i] == '#') return true;
    return format == ConstraintFormat::Lpf && line[i] == '/' && i + 1 < line.size() &&
           line[i + 1] == '/';
}

// The commands of one line (split at ";"), up to its comment. `base` is the line's offset.
std::vector<Command> Commands(std::string_view line, std::size_t base, ConstraintFormat format) {
    // Starts with one empty command, so a line without ';' yields one command and a;;b yields
    // three, the middle one empty.
    std::vector<Command> commands(1);
    std::size_t i = 0;
    while (i < line.size()) {
        const char c = line[i];
        if (Space(c)) {
            ++i;
        } else if (CommentStarts(line, i, format)) {
            break;
        } else if (c == ';') {
            commands.emplace_back();
            ++i;
        } else if (c == '"') {
            // A backslash skips the next byte, so an escaped quote does not end the string. An
            // unclosed string runs to the end of the line.
            std::size_t j = i + 1;
            while (j < line.size() && line[j] != '"')
                j += line[j] == '\\' && j + 1 < line.size() ? 2 : 1;
            // The span excludes both quotes. For "A1" at line offset 10, the token covers base+11
            // to base+13.
            commands.back().push_back(
                {Token::Kind::Quoted, base + i + 1, base + std::min(j, line.size())});
            // For an unclosed string, j equals line.size() and i lands one past it, which still
            // ends the loop.
            i = j + 1;
        } else if (c == '{' || c == '}' || c == '[' || c == ']') {
            commands.back().push_back({Token::Kind::Bracket, base + i, base + i + 1});
            ++i;
        } else {
            // A word ends at a space, ';', a quote or any bracket, so [get_ports X] yields the
            // tokens [, get_ports, X and ].
            std::size_t j = i;
            while (j < line.size() && !Space(line[j]) && line[j] != ';' && line[j] != '"' &&
                   std::string_view("{}[]").find(line[j]) == std::string_view::npos)
                ++j;
            commands.back().push_back({Token::Kind::Word, base + i, base + j});
            i = j;
        }
    }
    return commands;
}

class PinFinder {
  public:
    PinFinder(std::string_view text, ConstraintFormat format) : text_(text), format_(format) {}

    // Spans of the pins one command names.
    void Find(const Command& command, std::vector<std::pair<std::size_t, std::size_t>>& out) const {
        switch (format_) {
            // For set_io -nowarn LED A5, the last token A5 is taken. At least three tokens are
            // required, so set_io PORT alone yields nothing.
            case ConstraintFormat::Pcf:
                // set_io [-nowarn] [-pullup yes] [-pullup_resistor 3P3K] PORT PIN: the pin is last.
                if (command.size() >= 3 && Is(command[0], "set_io") &&
                    command.back().kind != Token::Kind::Bracket)
                    out.emplace_back(command.back().begin, command.back().end);
                break;
            case ConstraintFormat::Lpf:
                // The port at i+2 is not checked, so LOCATE COMP "led" SITE "B3" yields the span
                // of B3 inside its quotes. The keywords must be bare words but match without
                // regard to case.
                for (std::size_t i = 0; i + 4 < command.size(); ++i)
                    if (Is(command[i], "locate") && Is(command[i + 1], "comp") &&
                        Is(command[i + 3], "site") && command[i + 4].kind != Token::Kind::Bracket)
                        out.emplace_back(command[i + 4].begin, command[i + 4].end);
                break;
            case ConstraintFormat::Xdc:
                for (std::size_t i = 0; i + 1 < command.size(); ++i) {
                    if (!Is(command[i], "package_pin")) continue;
                    std::size_t p = i + 1;
                    // Skips one '{', so PACKAGE_PIN {E3} yields E3. A '[' or ']' after the
                    // keyword, or a '{' that ends the command, yields nothing.
                    if (command[p].kind == Token::Kind::Bracket && Word(command[p]) == "{" &&
                        p + 1 < command.size())
                        ++p;
                    if (command[p].kind != Token::Kind::Bracket)
                        out.emplace_back(command[p].begin, command[p].end);
                }
                break;
            case ConstraintFormat::Qsf: {
                // Only the first token is tested, so the command must start with
                // set_location_assignment.
                if (command.empty() || !Is(command[0], "set_location_assignment")) break;
                // Each of these options consumes its next token; otherwise a port written after
                // -to would be taken for the pin. The first non-option token decides. In
                // set_location_assignment PIN_AB12 -to led, it gives the span of AB12 without the
                // four-byte prefix; any other first token ends the search.
                static const std::set<std::string> kWithValue{"-to",     "-from", "-section_id",
                                                              "-entity", "-tag",  "-comment"};
                for (std::size_t i = 1; i < command.size(); ++i) {
                    const std::string word = Lower(Word(command[i]));
                    if (command[i].kind == Token::Kind::Word && word.starts_with("-")) {
                        if (kWithValue.contains(word)) ++i;
                        continue;
                    }
                    if (word.starts_with("pin_") && word.size() > 4)
                        out.emplace_back(command[i].begin + 4, command[i].end);
                    break;
                }
                break;
            }
        }
    }

  private:
    std::string_view Word(const Token& token) const {
        return text_.substr(token.begin, token.end - token.begin);
    }
    bool Is(const Token& token, std::string_view lowerWord) const {
        return token.kind == Token::Kind::Word && Lower(Word(token)) == lowerWord;
    }

    std::string_view text_;
    ConstraintFormat format_;
};

}  // namespace

std::optional<ConstraintFormat> ConstraintFormatOf(const std::string& fileName) {
    // The dot must come after the last '/', so build.d/pins yields nullopt; backslashes are not
    // treated as separators. A name ending in '.' has an empty extension and also yields nullopt.
    const std::size_t dot = fileName.find_last_of('.');
    const std::size_t slash = fileName.find_last_of('/');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return std::nullopt;
    const std::string extension = Lower(fileName.substr(dot + 1));
    if (extension == "pcf") return ConstraintFormat::Pcf;
    if (extension == "lpf") return ConstraintFormat::Lpf;
    if (extension == "xdc") return ConstraintFormat::Xdc;
    if (extension == "qsf") return ConstraintFormat::Qsf;
    return std::nullopt;
}

std::vector<PinMention> FindPinMentions(std::string_view text, ConstraintFormat format) {
    std::vector<PinMention> mentions;
    const PinFinder finder(text, format);
    // Lines count from 1. A last line without '\n' is still read, while a trailing '\n' adds no
    // extra empty line: for "a\n", start reaches 2, which equals the size.
    std::size_t start = 0, number = 1;
    while (start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::vector<std::pair<std::size_t, std::size_t>> spans;
        // The line's offset is passed as base, so token offsets are already relative to the file.
        for (const Command& command : Commands(text.substr(start, end - start), start, format))
            finder.Find(command, spans);
        for (const auto& [begin, stop] : spans)
            if (stop > begin) mentions.push_back({number, begin, stop - begin});
        start = end + 1;
        ++number;
    }
    return mentions;
}

ConstraintRewrite RewriteConstraints(std::string_view text, ConstraintFormat format,
                                     const PinMoves& moves) {
    // Moves that only change case are dropped, since those pins compare equal anyway. The pointer
    // refers into moves. If two keys fold alike, emplace keeps the first in the map's order.
    std::map<std::string, const std::string*> byPin;  // folded old pin to new pin
    for (const auto& [from, to] : moves)
        if (Lower(from) != Lower(to)) byPin.emplace(Lower(from), &to);
    ConstraintRewrite result;
    std::set<std::string> named;
    std::size_t copied = 0;
    for (const PinMention& mention : FindPinMentions(text, format)) {
        // Every mention counts as named, whether it moves or not, so unnamedPins lists only the
        // moves that no line mentions at all.
        const std::string pin = Lower(text.substr(mention.offset, mention.length));
        named.insert(pin);
        const auto move = byPin.find(pin);
        if (move == byPin.end()) continue;
        // Mentions come in ascending offset order, because commands, tokens and spans are each
        // produced left to right. So copied never exceeds mention.offset.
        result.text.append(text.substr(copied, mention.offset - copied));
        result.text.append(*move->second);
        copied = mention.offset + mention.length;
        // Mentions arrive line by line, so checking only the last entry keeps changedLines
        // ascending and free of repeats.
        if (result.changedLines.empty() || result.changedLines.back() != mention.line)
            result.changedLines.push_back(mention.line);
    }
    result.text.append(text.substr(copied));
    // Iterating moves follows the order of its keys. byPin.contains leaves out the case-only
    // moves.
    for (const auto& [from, to] : moves)
        if (byPin.contains(Lower(from)) && !named.contains(Lower(from)))
            result.unnamedPins.push_back(from);
    return result;
}

}  // namespace kicad
