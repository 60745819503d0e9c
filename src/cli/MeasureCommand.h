// `tessaro measure DESIGN [--json]`: the ratsnest of a design's board as the person at the
// screen sees it, so that any two designs (before and after a run) can be compared.
#pragma once

#include <ostream>

#include "cli/Arguments.h"

namespace cli {

int MeasureDesign(const MeasureOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
