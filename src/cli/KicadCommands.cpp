/*
 * Converts between KiCad boards and design files and maps every failure to an exit code. Import
 * reads a board, and an optional netlist, into a design. It applies an optional swap side file,
 * leaves out the copper of the nets named to unroute, writes the design and prints counts. Export
 * reads a design and the KiCad board it came from and carries the design's pin changes onto the
 * board. It may also rewrite FPGA constraints and write a changes CSV and a swap file. Every
 * output target is checked before any is written.
 */
#include "cli/KicadCommands.h"

#include <optional>

#include "cli/DesignErrors.h"
#include "cli/KicadSideFiles.h"
#include "hostapp/files/InputFile.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/text/Printable.h"
#include "kicad/board/KicadExport.h"
#include "kicad/board/KicadImport.h"
#include "kicad/board/Netlist.h"
#include "kicad/board/Unroute.h"
#include "kicad/swap/SwapMapping.h"

namespace cli {

namespace {

using hostapp::text::Clipped;
using hostapp::text::Printable;

// Boards of real products run to tens of megabytes; this leaves room and still refuses a
// file that is plainly not a board.
constexpr std::uint64_t kMaxBoardBytes = std::uint64_t{1} << 30;

// Every board or netlist read passes through ProtectInput first and is capped at 1 GiB.
std::string ReadInput(const std::string& path) {
    hostapp::files::ProtectInput(path);
    return hostapp::files::ReadInputFile(path, kMaxBoardBytes);
}

// Splits only on '/'. "boards/main.kicad_pcb" gives "main.kicad_pcb", and a path without a slash
// is returned whole.
std::string BaseName(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    return slash == std::string::npos ? path : path.substr(slash + 1);
}

void PrintWarnings(const std::vector<std::string>& warnings, std::ostream& err) {
    // Each warning is clipped to 240 characters.
    for (const std::string& warning : warnings)
        err << "tessaro: warning: " << Clipped(warning, 240) << "\n";
}

}  // namespace

int ImportKicad(const ImportKicadOptions& options, std::ostream& out, std::ostream& err) {
    kicad::ImportedDesign imported;
    try {
        const std::string board = ReadInput(options.boardPath);
        std::optional<kicad::Netlist> netlist;
        if (!options.netlistPath.empty()) {
            // KiCad parse errors are rethrown as InputError naming the file they came from, so one
            // handler reports both files as "tessaro: FILE: reason".
            try {
                netlist = kicad::ReadNetlist(ReadInput(options.netlistPath));
            } catch (const kicad::KicadError& e) {
                throw hostapp::files::InputError(options.netlistPath, e.what());
            }
        }
        try {
            imported = kicad::ImportBoard(board, BaseName(options.boardPath),
                                          netlist ? &*netlist : nullptr);
        } catch (const kicad::KicadError& e) {
            throw hostapp::files::InputError(options.boardPath, e.what());
        }
    } catch (const hostapp::files::InputError& e) {
        err << "tessaro: " << Printable(e.file()) << ": " << Clipped(e.reason(), 240) << "\n";
        return ExitBadArguments;
    }
    // The swap side file is applied before copper is left out.
    if (!options.swapPath.empty() && !ApplySwapSideFile(options.swapPath, imported.design, err))
        return ExitBadArguments;
    kicad::LeftOutCopper leftOut;
    try {
        leftOut = kicad::LeaveOutCopper(imported.design, options.unroute);
    } catch (const kicad::KicadError& e) {
        err << "tessaro: " << Clipped(e.what(), 240) << "\n";
        return ExitBadArguments;
    }
    try {
        hostapp::design::WriteDesignFile(imported.design, options.outputPath);
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    // Warnings print only once the design is written, so a failed write shows just its error.
    PrintWarnings(imported.warnings, err);
    const auto& board = *imported.design.board;
    std::size_t pads = 0;
    // Pads are counted through their components, so every pad counted belongs to a component.
    for (const auto& component : board.components) pads += component.pads.size();
    out << "imported " << board.components.size() << " footprints, " << pads << " pads, "
        << board.nets.size() << " nets, " << board.tracks.size() << " tracks, " << board.arcs.size()
        << " arcs, " << board.vias.size() << " vias, " << board.regions.size() << " zone fills\n";
    // The left-out counts print only when nets to unroute were given.
    if (!options.unroute.empty()) {
        out << "left out " << leftOut.tracks << " tracks, " << leftOut.arcs << " arcs and "
            << leftOut.vias << " vias of " << leftOut.nets.size() << " swappable nets\n";
    }
    return ExitRan;
}

int ExportKicad(const ExportKicadOptions& options, std::ostream& out, std::ostream& err) {
    // The design is protected here because ReadDesignFile does not go through ReadInput.
    hostapp::files::ProtectInput(options.designPath);
    kicad::ExportedBoard exported;
    hostapp::design::DesignData design;
    try {
        design = hostapp::design::ReadDesignFile(options.designPath, options.maxDesignSize);
        const std::string board = ReadInput(options.boardPath);
        try {
            exported = kicad::ExportBoard(design, board);
        } catch (const kicad::KicadError& e) {
            throw hostapp::files::InputError(options.boardPath, e.what());
        }
    } catch (const hostapp::design::DesignFileError& e) {
        err << "tessaro: " << DescribeDesignError(e, options.designPath) << "\n";
        return ExitBadArguments;
    } catch (const hostapp::files::InputError& e) {
        err << "tessaro: " << Printable(e.file()) << ": " << Clipped(e.reason(), 240) << "\n";
        return ExitBadArguments;
    }
    const ConstraintsRequest& request = options.constraints;
    std::optional<FpgaConstraints> constraints;
    // The constraints are rewritten before any output is checked. A failure there has already been
    // reported and stops the command with nothing written.
    if (!request.inputPath.empty()) {
        constraints = RewriteFpgaConstraints(request, design, exported.changes, err);
        if (!constraints) return ExitBadArguments;
    }
    // Only with inPlace may the output replace the input board. An empty string allows no
    // replacement.
    const std::string mayReplace = options.inPlace ? options.boardPath : std::string();
    try {
        // Every target is judged before the first is written: all or nothing.
        hostapp::files::CheckOutputTarget(options.outputPath, mayReplace);
        if (!options.changesPath.empty()) hostapp::files::CheckOutputTarget(options.changesPath);
        if (constraints) hostapp::files::CheckOutputTarget(request.outputPath);
        if (!options.swapOutputPath.empty())
            hostapp::files::CheckOutputTarget(options.swapOutputPath);
        hostapp::files::WriteOutputFile(options.outputPath, exported.text, mayReplace);
        if (!options.changesPath.empty())
            hostapp::files::WriteOutputFile(options.changesPath,
                                            kicad::ChangesCsv(exported.changes));
        if (constraints)
            hostapp::files::WriteOutputFile(request.outputPath, constraints->rewrite.text);
        if (!options.swapOutputPath.empty())
            kicad::WriteSwapFile(kicad::SwapFileFromDesign(design), options.swapOutputPath);
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    PrintWarnings(exported.warnings, err);
    // Each permutation cycle of the pad changes prints on its own line, clipped to 240 characters.
    for (const std::string& line : kicad::PermutationCycles(exported.changes))
        out << Clipped(line, 240) << "\n";
    if (constraints) ReportConstraints(request, *constraints, out);
    out << exported.changes.size() << " pads and " << exported.copperChanges
        << " tracks, arcs and vias changed net\n";
    int leftOut = 0;
    // Sums the counts over every net whose copper is not in the design. These tracks, arcs and
    // vias are left untouched on the board.
    for (const auto& [net, count] : exported.leftOutCopper) leftOut += count;
    if (leftOut != 0)
        out << leftOut << " tracks, arcs and vias not in the design left as they are\n";
    return ExitRan;
}

}  // namespace cli
