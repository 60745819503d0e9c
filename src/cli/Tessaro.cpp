/*
 * Entry point: parses the command line and hands the parsed options to the one command they name,
 * with standard output and standard error as its streams. When parsing settles the exit code
 * itself, that code is returned without running any command. An exception escaping a command is
 * printed and ends with ExitCommandFailed.
 */
#include "cli/Tessaro.h"

#include <iostream>
#include <string>
#include <vector>

#include "cli/AnnotateCommand.h"
#include "cli/Arguments.h"
#include "cli/CheckCommand.h"
#include "cli/Environment.h"
#include "cli/HookCommand.h"
#include "cli/KicadCommands.h"
#include "cli/MeasureCommand.h"
#include "cli/RenderCommand.h"
#include "cli/RunCommand.h"

namespace cli {

int Main(int argc, char** argv) {
    // `args` includes the program name at argv[0].
    std::vector<std::string> args(argv, argv + argc);
    Invocation inv = ParseArguments(args, std::cout, std::cerr);
    // A set exit code means parsing already ended the invocation, so no subcommand runs.
    if (inv.exitCode) return *inv.exitCode;
    try {
        switch (inv.subcommand) {
            case Invocation::Subcommand::Run:
                return RunDesignCommand(inv.run, ProcessEnvironment(), std::cerr);
            case Invocation::Subcommand::Render:
                return RenderDesign(inv.render, std::cerr);
            case Invocation::Subcommand::Generate:
                return GenerateDesignFile(inv.generate, std::cerr);
            case Invocation::Subcommand::Check:
                return CheckDesign(inv.check, std::cout, std::cerr);
            case Invocation::Subcommand::Annotate:
                return AnnotateDesign(inv.annotate, std::cout, std::cerr);
            case Invocation::Subcommand::Measure:
                return MeasureDesign(inv.measure, std::cout, std::cerr);
            case Invocation::Subcommand::ImportKicad:
                return ImportKicad(inv.importKicad, std::cout, std::cerr);
            case Invocation::Subcommand::ExportKicad:
                return ExportKicad(inv.exportKicad, std::cout, std::cerr);
            case Invocation::Subcommand::Hook:
                // The hook's plug-in path is filled in here from the executable's location rather
                // than by the parser.
                inv.hook.pluginPath = PluginBesideExecutable();
                return RunHookCommand(inv.hook, std::cout, std::cerr);
        }
    } catch (const std::exception& e) {
        // Outside the plug-in nothing is expected to fail; if it does, say so plainly.
        std::cerr << "tessaro: " << e.what() << "\n";
    }
    // Reached after a caught exception, or when the subcommand matches no case.
    return ExitCommandFailed;
}

}  // namespace cli
