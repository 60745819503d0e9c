// `tessaro import-kicad` and `tessaro export-kicad`: a KiCad board into a design, and the
// design's nets back into that board.
#pragma once

#include <ostream>

#include "cli/Arguments.h"

namespace cli {

// Prints what was imported to `out`, warnings and errors to `err`.
int ImportKicad(const ImportKicadOptions& options, std::ostream& out, std::ostream& err);

// Prints the pads' permutation cycles to `out`; a board that changed since the import is
// refused with ExitBadArguments and nothing is written.
int ExportKicad(const ExportKicadOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
