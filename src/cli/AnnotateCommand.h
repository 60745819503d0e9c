// `tessaro annotate DESIGN --output FILE`: the host's back-annotation on a design file, and
// how its changes are shown (also after `tessaro run --annotate`).
#pragma once

#include <ostream>
#include <vector>

#include "cli/Arguments.h"
#include "hostapp/annotate/BackAnnotation.h"

namespace cli {

// One line a change: "U1 pin 5: A1 -> B1" ("(none)" for no net).
void PrintPinNetChanges(const std::vector<hostapp::PinNetChange>& changes, std::ostream& out);

int AnnotateDesign(const DesignFileOptions& options, std::ostream& out, std::ostream& err);

}  // namespace cli
