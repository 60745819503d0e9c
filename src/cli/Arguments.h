// The `tessaro` command line: what each subcommand was asked to do, parsed and checked.
// Parsing prints its own help and errors; the caller only runs what comes back.
#pragma once

#include <cstdint>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/HookCommand.h"
#include "cli/KicadSideFiles.h"
#include "generator/BoardGenerator.h"
#include "hostapp/design/DesignFile.h"
#include "platform/Person.h"

namespace cli {

// Exit codes of the command.
enum ExitCode : int {
    ExitRan = 0,
    ExitDialogEndedProcess = 1,  // the plug-in's own exit in test mode
    ExitBadArguments = 2,        // also: a design file that cannot be read
    ExitNoAnswer = 3,
    ExitCommandFailed = 4,
    ExitRefused = 5,  // an error dialog, and the design as it was
};

// The commands the plug-in installs, as its installation file lists them for the host.
const std::vector<std::string>& PluginCommands();

// `--answer CAPTION=BUTTON`.
struct AnswerRule {
    std::string caption;
    platform::Button button = platform::Button::OK;
};

// `--yes` / `--no`: how confirmations without an --answer are answered.
enum class DefaultAnswer { None, Yes, No };

// `--pick REF`: a pad "U1-5", a point "x,y" in the design file's unit, or "cancel".
struct PickRef {
    enum class Kind { Pad, Point, Cancel } kind = Kind::Cancel;
    std::string text;  // as given, for the transcript
    double x = 0;      // Point, in the design file's unit
    double y = 0;
};

// `--act ACTION` or `--script FILE`: where the person's form actions come from, kept in the
// order the command line gives them.
struct ActionSource {
    enum class Kind { Act, Script } kind = Kind::Act;
    std::string text;  // the action, or the script's path
};

// `--fail OPERATION[:N]`: the stand-in host fails the Nth call of the operation.
struct FaultRule {
    std::string operation;  // "Interface.Operation", e.g. "IPCB_Net.AddPCBObject"
    int onCall = 1;
};

struct RunOptions {
    std::string command;
    std::string designPath;
    std::string document;  // "" : the board, else the first sheet
    std::string parameters;
    std::vector<AnswerRule> answers;
    DefaultAnswer defaultAnswer = DefaultAnswer::None;
    std::vector<PickRef> picks;
    std::optional<std::uint64_t> escapeAfter;
    std::optional<std::uint32_t> seed;
    bool testMode = false;
    std::string optionsPath;  // "" : the default under the user's configuration folder
    std::string outputPath;   // "" : nothing is written
    std::string transcriptPath;
    std::string svgPath;
    bool annotate = false;  // back-annotate the schematic after the command
    std::uint64_t maxDesignSize = hostapp::design::DefaultMaxDesignBytes;
    std::vector<FaultRule> faults;
    std::vector<ActionSource> actionSources;
    std::string formSvgFolder;  // "" : no pictures of forms
    bool force = false;         // run the command even when its check hides it
};

struct RenderOptions {
    std::string designPath;
    std::string outputPath;
    std::uint64_t maxDesignSize = hostapp::design::DefaultMaxDesignBytes;
};

// `check` (output optional) and `annotate` (output required).
struct DesignFileOptions {
    std::string designPath;
    std::string outputPath;
    std::uint64_t maxDesignSize = hostapp::design::DefaultMaxDesignBytes;
};

struct MeasureOptions {
    std::string designPath;
    bool json = false;
};

// `import-kicad BOARD [--swap SWAP [--unroute REF,...]] [--netlist NET] --output DESIGN`.
struct ImportKicadOptions {
    std::string boardPath;
    std::string netlistPath;           // "" : pin names from the board itself
    std::string swapPath;              // "" : no swap configuration
    std::vector<std::string> unroute;  // footprints whose swappable nets lose their copper
    std::string outputPath;
};

// `export-kicad DESIGN --board BOARD --output NEW [--constraints FILE --fpga REF
// --constraints-output NEW] [--changes CSV] [--swap-output SWAP] [--in-place]`.
struct ExportKicadOptions {
    std::string designPath;
    std::string boardPath;
    std::string outputPath;
    std::string changesPath;         // "" : no change list
    std::string swapOutputPath;      // "" : no side file written
    ConstraintsRequest constraints;  // inputPath "" : no constraint file
    bool inPlace = false;            // --output may name the board itself
    std::uint64_t maxDesignSize = hostapp::design::DefaultMaxDesignBytes;
};

struct GenerateOptions {
    generator::GeneratorOptions generator;
    std::string outputPath;
};

struct Invocation {
    enum class Subcommand {
        Run,
        Render,
        Generate,
        Hook,
        Check,
        Annotate,
        Measure,
        ImportKicad,
        ExportKicad
    } subcommand = Subcommand::Run;
    RunOptions run;
    RenderOptions render;
    DesignFileOptions check;
    DesignFileOptions annotate;
    MeasureOptions measure;
    ImportKicadOptions importKicad;
    ExportKicadOptions exportKicad;
    GenerateOptions generate;
    HookOptions hook;  // without the plug-in path, which the caller knows
    // Set when parsing already decided the outcome: 0 after --help, 2 for bad arguments.
    std::optional<int> exitCode;
};

// args[0] is the program name. Help goes to `out`, errors to `err`.
Invocation ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err);

// The pieces of the run options, also for tests. Each raises std::invalid_argument with a
// message for the user.
AnswerRule ParseAnswerRule(const std::string& text);
PickRef ParsePickRef(const std::string& text);
FaultRule ParseFaultRule(const std::string& text);
std::optional<platform::Button> ParseButton(const std::string& text);
// Groups query words into queries: "can-swap U1-1 U1-2 swappable U1-3" gives two.
std::vector<std::string> GroupHookQueries(const std::vector<std::string>& words);

}  // namespace cli
