// `tessaro check DESIGN [--output FILE]`: reads and validates a design as `run` does, prints a
// one-screen summary, and with --output writes it back in the canonical form.
#pragma once

#include <ostream>

#include "cli/Arguments.h"
#include "hostapp/design/DesignData.h"

namespace cli {

// What the summary lists, counted from a design.
void PrintDesignSummary(const hostapp::design::DesignData& design, std::ostream& out);

int CheckDesign(const DesignFileOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
