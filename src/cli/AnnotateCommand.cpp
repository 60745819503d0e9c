/*
 * Runs the host's back-annotation on an opened design, writes the annotated design to the output
 * file, and then lists each pin whose net changed. The output target is checked before the design
 * is copied or annotated. The changes are listed only after the write succeeded, so a failed write
 * prints none of them.
 */
#include "cli/AnnotateCommand.h"

#include "cli/DesignErrors.h"
#include "hostapp/files/OutputFile.h"
#include "hostapp/text/Printable.h"

namespace cli {

namespace {

std::string NetText(const std::string& net) {
    return net.empty() ? "(none)" : hostapp::text::Clipped(net);
}

}  // namespace

void PrintPinNetChanges(const std::vector<hostapp::PinNetChange>& changes, std::ostream& out) {
    using hostapp::text::Clipped;
    for (const auto& change : changes)
        out << Clipped(change.designator) << " pin " << Clipped(change.pin) << ": "
            << NetText(change.oldNet) << " -> " << NetText(change.newNet) << "\n";
    out.flush();
}

int AnnotateDesign(const DesignFileOptions& options, std::ostream& out, std::ostream& err) {
    // A design that cannot be opened has already been reported through err, and ends the command
    // here with exit code 2.
    auto app = OpenDesign(options.designPath, options.maxDesignSize, err, "tessaro: ");
    if (!app) return ExitBadArguments;
    try {
        hostapp::files::CheckOutputTarget(options.outputPath);
        hostapp::design::DesignData design = app->Snapshot();
        const auto changes = hostapp::BackAnnotate(design);
        hostapp::design::WriteDesignFile(design, options.outputPath);
        PrintPinNetChanges(changes, out);
    } catch (const std::exception& e) {
        return ReportOutputError(e, err);
    }
    return ExitRan;
}

}  // namespace cli
