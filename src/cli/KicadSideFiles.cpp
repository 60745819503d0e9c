/*
 * Handles the two files that sit beside a KiCad board: the swap side file, which is applied onto a
 * design, and an FPGA pin constraint file, which is rewritten through the pad permutation found
 * among the pad net changes. RewriteFpgaConstraints checks the format, then the footprint
 * reference, then that the file can be read, and prints the first failure to `err` before anything
 * is rewritten. ReportConstraints then summarizes what that rewrite did. Each input path is passed
 * to ProtectInput before it is read, so no output of the same run writes over it.
 */
#include "cli/KicadSideFiles.h"

#include <algorithm>

#include "cli/DesignErrors.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/files/InputFile.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/text/Printable.h"
#include "kicad/swap/NaturalOrder.h"
#include "kicad/swap/SwapMapping.h"

namespace cli {

using hostapp::text::Clipped;
using hostapp::text::Printable;

// Constraint files of the largest devices run to a few megabytes.
constexpr std::uint64_t kMaxConstraintBytes = std::uint64_t{1} << 28;

bool ApplySwapSideFile(const std::string& swapPath, hostapp::design::DesignData& design,
                       std::ostream& err) {
    hostapp::files::ProtectInput(swapPath);
    try {
        // The parsed file goes straight into ApplySwapFile. Only DesignFileError is caught here,
        // and the path is passed along so the message can name the file; any other exception
        // reaches the caller.
        kicad::ApplySwapFile(kicad::ReadSwapFile(swapPath), design, swapPath);
        return true;
    } catch (const hostapp::design::DesignFileError& e) {
        err << "tessaro: " << DescribeDesignError(e, swapPath) << "\n";
        return false;
    }
}

std::optional<FpgaConstraints> RewriteFpgaConstraints(
    const ConstraintsRequest& request, const hostapp::design::DesignData& design,
    const std::vector<kicad::PadNetChange>& changes, std::ostream& err) {
    const auto format = kicad::ConstraintFormatOf(request.inputPath);
    if (!format) {
        err << "tessaro: " << Printable(request.inputPath)
            << ": unknown constraint format (expected a .pcf, .lpf, .xdc or .qsf file)\n";
        return std::nullopt;
    }
    // The reference is compared with SameText, as the changes are below. A design without a board
    // has no footprints, so every `--fpga` is unknown to it.
    const bool known =
        design.board &&
        std::any_of(design.board->components.begin(), design.board->components.end(),
                    [&](const auto& c) { return kicad::SameText(c.designator, request.fpga); });
    if (!known) {
        err << "tessaro: --fpga " << Clipped(request.fpga)
            << ": the design has no footprint of that reference\n";
        return std::nullopt;
    }
    hostapp::files::ProtectInput(request.inputPath);
    std::string text;
    try {
        // The cap is 1 << 28 bytes, that is 268435456 bytes (256 MiB).
        text = hostapp::files::ReadInputFile(request.inputPath, kMaxConstraintBytes);
    } catch (const hostapp::files::InputError& e) {
        err << "tessaro: " << Printable(e.file()) << ": " << Clipped(e.reason(), 240) << "\n";
        return std::nullopt;
    }
    // Only changes whose reference matches the FPGA feed the permutation. Pad changes of every
    // other footprint leave the constraint file alone.
    std::vector<kicad::PadNetChange> ofFpga;
    for (const auto& change : changes)
        if (kicad::SameText(change.reference, request.fpga)) ofFpga.push_back(change);
    FpgaConstraints result;
    result.permutation = kicad::PermutationFromChanges(ofFpga);
    result.rewrite = kicad::RewriteConstraints(text, *format, result.permutation.moves);
    return result;
}

void ReportConstraints(const ConstraintsRequest& request, const FpgaConstraints& constraints,
                       std::ostream& out) {
    out << Printable(request.outputPath) << ": " << constraints.permutation.moves.size()
        << " pins of " << Clipped(request.fpga) << " moved, "
        << constraints.rewrite.changedLines.size() << " lines changed\n";
    // An unnamed pin is one the permutation moves but no line of the input names. Its target is
    // looked up in `moves` to show where it would have gone.
    for (const std::string& pin : constraints.rewrite.unnamedPins)
        out << "  pin " << Clipped(pin) << " -> " << Clipped(constraints.permutation.moves.at(pin))
            << ": no line of " << Printable(request.inputPath) << " names it\n";
    // Unmatched pads come from the permutation itself: a pad whose net change found no partner pad
    // on the same footprint.
    for (const std::string& pad : constraints.permutation.unmatched)
        out << "  pad " << Clipped(pad) << ": its net went to no other pad of "
            << Clipped(request.fpga) << ", no pin moved with it\n";
}

}  // namespace cli
