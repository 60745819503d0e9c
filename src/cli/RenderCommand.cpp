/*
 * Two output commands. RenderDesign writes an SVG picture of a design's board, titled with the
 * design file's name; GenerateDesignFile writes a design built by the generator from its options.
 * Any exception while writing is turned into ReportOutputError's exit code.
 */
#include "cli/RenderCommand.h"

#include <filesystem>

#include "cli/DesignErrors.h"
#include "generator/BoardGenerator.h"
#include "hostapp/HostApplication.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/render/SvgRenderer.h"
#include "hostapp/text/Printable.h"

namespace cli {

int RenderDesign(const RenderOptions& options, std::ostream& err) {
    // A design that OpenDesign cannot open ends the command with ExitBadArguments.
    auto app = OpenDesign(options.designPath, options.maxDesignSize, err);
    if (!app) return ExitBadArguments;
    hostapp::Board* board = app->GetBoard();
    if (!board) {
        err << "tessaro: " << hostapp::text::Printable(options.designPath) << " has no board\n";
        return ExitBadArguments;
    }
    try {
        // The title is the design's file name without its folders, e.g. "boards/a.json" gives
        // "a.json".
        hostapp::WriteBoardSvg(*board, options.outputPath,
                               std::filesystem::path(options.designPath).filename().string());
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    return ExitRan;
}

int GenerateDesignFile(const GenerateOptions& options, std::ostream& err) {
    try {
        // The design is generated in full before anything is written, so a generator exception is
        // reported the same way as a write failure.
        hostapp::design::WriteDesignFile(generator::GenerateDesign(options.generator),
                                         options.outputPath);
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    return ExitRan;
}

}  // namespace cli
