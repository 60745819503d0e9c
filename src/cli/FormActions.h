// The person's actions on forms as the command line gives them: `--act` texts and the lines
// of `--script` files, in the order they stood.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "cli/Arguments.h"

namespace cli {

// The actions of a script: one a line with the blanks around it dropped; blank lines are
// skipped, and a "#" at the start of a word starts a comment that runs to the line's end (a
// "#" inside a word, as in a value "A#1", is part of the action).
std::vector<std::string> ScriptActions(std::string_view text);

// Every action in order, each script read where it stands. Raises std::invalid_argument with
// a line for the user when a script cannot be read.
std::vector<std::string> CollectActions(const std::vector<ActionSource>& sources);

}  // namespace cli
