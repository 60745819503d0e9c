// A form drawn as text for the person at a terminal, and the list of actions they may type.
#pragma once

#include <string>

#include "platform/Person.h"

namespace cli {

// The caption, the pages with the shown one in brackets, then each shown control compactly:
// grids and tree lists as columns and rows ("*" selected, ">" focused), combos with their
// text, check boxes and buttons with their state. Every text is made printable.
std::string FormText(const platform::FormView& form);

// What `help` prints: every action with its syntax.
std::string FormActionHelp();

}  // namespace cli
