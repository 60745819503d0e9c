// The files beside a KiCad board that `import-kicad` and `export-kicad` read and write along
// with it: the swap side file and the FPGA's pin constraint file.
#pragma once

#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"
#include "kicad/constraints/ConstraintFile.h"
#include "kicad/constraints/PinPermutation.h"

namespace cli {

// Reads the side file and makes it the design's swap configuration; false after printing why
// ("tessaro: FILE: JSON-PATH: REASON"), the design as it was.
bool ApplySwapSideFile(const std::string& swapPath, hostapp::design::DesignData& design,
                       std::ostream& err);

struct ConstraintsRequest {
    std::string inputPath;
    std::string fpga;  // the reference of the FPGA's footprint
    std::string outputPath;
};

struct FpgaConstraints {
    kicad::ConstraintRewrite rewrite;
    kicad::PinPermutation permutation;
};

// The constraint file rewritten through the FPGA's pad permutation (from the pads of `fpga`
// among `changes`); nullopt after printing why: a format the extension does not name, a
// reference the design lacks, a file that cannot be read.
std::optional<FpgaConstraints> RewriteFpgaConstraints(
    const ConstraintsRequest& request, const hostapp::design::DesignData& design,
    const std::vector<kicad::PadNetChange>& changes, std::ostream& err);

// What the rewrite did, for the person who runs the command.
void ReportConstraints(const ConstraintsRequest& request, const FpgaConstraints& constraints,
                       std::ostream& out);

}  // namespace cli
