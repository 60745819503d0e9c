// Form snapshots built by hand, in the shapes forms give the person, for the tests of what
// the command line makes of them (transcript, text view, pictures).
#pragma once

#include <string>

#include "platform/Person.h"

namespace tessaro::test {

// A pin-swap dialog with everything a person may see at once: a page control on
// "Pin Swapping" (and a second page whose controls must not show), a banded grid with a
// coloured column, a cell in its own colour, a check-box column, a group row, rows 12 and 14
// selected and 14 focused and `gridRows` rows in all; a tree list with levels, a combo, a check
// box, a disabled label, the footprint preview with three pads (one selected, one coloured),
// and the buttons OK (default), Cancel and a disabled "Configure Component...".
platform::FormView PinSwapForm(int gridRows = 6);

// Colours of that form: the "Pin Group" column's background, the cell colour of row 13's
// "Pin", and pad P12's colour; TColor-style 0x00BBGGRR.
constexpr int PinGroupColour = 0x00C0FFC0;  // light green: #C0FFC0
constexpr int RowColour = 0x000000FF;       // red: #FF0000
constexpr int PadColour = 0x00FF0000;       // blue: #0000FF

}  // namespace tessaro::test
