/*
 * Builds the ordered list of form actions from the command's sources. Act sources are taken as
 * given. Each script is read whole and split into lines. Comments and blank padding are stripped
 * from each line, and the non-empty ones are inserted where the script stood among the sources.
 */
#include "cli/FormActions.h"

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>

#include "hostapp/text/Printable.h"

namespace cli {
namespace {

bool Blank(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

std::string WithoutComment(const std::string& line) {
    for (std::size_t i = 0; i < line.size(); ++i)
        if (line[i] == '#' && (i == 0 || Blank(line[i - 1]))) return line.substr(0, i);
    return line;
}

std::string Trimmed(const std::string& text) {
    // A carriage return counts as blank, so lines of a CRLF script lose their trailing '\r'.
    std::size_t first = 0, last = text.size();
    while (first < last && Blank(text[first])) ++first;
    while (last > first && Blank(text[last - 1])) --last;
    return text.substr(first, last - first);
}

std::string ReadScript(const std::string& path) {
    namespace fs = std::filesystem;
    const std::string shown = "--script " + hostapp::text::Clipped(path, 200);
    std::error_code ec;
    // The error_code form never throws; a missing or unreachable path yields a status that
    // exists() rejects, reported as no such file.
    const fs::file_status status = fs::status(path, ec);
    if (!fs::exists(status)) throw std::invalid_argument(shown + ": no such file");
    if (fs::is_directory(status)) throw std::invalid_argument(shown + ": is a folder, not a file");
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::invalid_argument(shown + ": cannot be read");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    // Reaching end of file is normal here; bad() catches only a read that failed partway.
    if (in.bad()) throw std::invalid_argument(shown + ": cannot be read");
    return text;
}

}  // namespace

std::vector<std::string> ScriptActions(std::string_view text) {
    std::vector<std::string> actions;
    std::istringstream lines{std::string(text)};
    for (std::string line; std::getline(lines, line);) {
        std::string action = Trimmed(WithoutComment(line));
        if (!action.empty()) actions.push_back(std::move(action));
    }
    return actions;
}

std::vector<std::string> CollectActions(const std::vector<ActionSource>& sources) {
    std::vector<std::string> actions;
    for (const ActionSource& source : sources) {
        if (source.kind == ActionSource::Kind::Act) {
            // Act texts are kept exactly as given, untrimmed, and are not split at '#'.
            actions.push_back(source.text);
            continue;
        }
        // An unreadable script throws out of the loop, so no actions are returned at all.
        for (std::string& action : ScriptActions(ReadScript(source.text)))
            actions.push_back(std::move(action));
    }
    return actions;
}

}  // namespace cli
