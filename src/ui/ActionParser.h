// Reading the person's action texts ("select PinGrid 12,13", "press OK", "wait 10") into
// ui::Action: the verb, the control it names and the verb's arguments (docs/forms.md).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "ui/Control.h"

namespace ui {

// The longest wait one action may ask for, in milliseconds.
inline constexpr std::uint64_t MaxWaitMs = 600000;

// Fills out from text: empty when the text is an action, else the reason it is not
// ("no such action frob", "malformed action: ...").
std::string ParseAction(const std::string& text, Action& out);

// The parts of an argument between separators, empty parts kept ("a,,b" at ',' gives "a",
// "", "b"): key lists, designator lists and menu paths.
std::vector<std::string> SplitAt(const std::string& text, char separator);

}  // namespace ui
