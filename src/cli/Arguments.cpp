/*
 * Builds the CLI11 command tree of `tessaro`, parses the arguments into an Invocation, and turns
 * the raw strings of `run` and `hook` into checked values. ParseArguments first catches a mistyped
 * subcommand word itself, then lets CLI11 parse, then sees which subcommand was parsed and runs
 * the finer parsers on it. Any std::invalid_argument from those parsers becomes exit code 2, with
 * its message. Help and parse errors go through CLI11's exit handling, and each error line is
 * clipped. The --fail rules are parsed twice: once in a check that supplies the error message, and
 * once in the callback that stores them.
 */
#include "cli/Arguments.h"

#include <CLI/CLI.hpp>
#include <algorithm>
#include <charconv>
#include <cmath>
#include <map>
#include <sstream>
#include <stdexcept>

#include "hostapp/text/Printable.h"
#include "platform/Platform.h"

namespace cli {
namespace {

// Gives a finite double only when the whole trimmed text is one number, and nullopt otherwise.
// Example: " 1.5 " trims to "1.5" and gives 1.5, while "1.5x" stops early, so end is short of the
// text's end and nullopt follows.
std::optional<double> ParseNumber(std::string text) {
    // Surrounding blanks are forgiven ("1.5, 2"); from_chars ignores the locale.
    auto first = text.find_first_not_of(" \t");
    auto last = text.find_last_not_of(" \t");
    // For an empty or all-blank text, first is npos, and the substr below would have no meaning
    // with it.
    if (first == std::string::npos) return std::nullopt;
    text = text.substr(first, last - first + 1);
    // from_chars takes no leading plus, so one is dropped: "+2" parses as 2.
    if (!text.empty() && text[0] == '+') text.erase(0, 1);
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // Refuses a parse error such as out of range, leftover characters, and the infinities or NaN
    // that from_chars can read from text like "inf".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Lowers ASCII letters only, whatever the locale; every other byte passes through unchanged.
std::string Lower(std::string text) {
    for (char& c : text)
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    return text;
}

// How many pad references each hook query takes after its verb.
const std::map<std::string, int>& HookVerbs() {
    // GroupHookQueries reads these counts: can-swap takes two pads after it, and the other verbs
    // take one.
    static const std::map<std::string, int> verbs{
        {"swappable", 1}, {"candidates", 1}, {"subparts", 1}, {"can-swap", 2}};
    return verbs;
}

using hostapp::text::Clipped;

// A whole number from 0 up, said plainly (CLI11's own check states the range of a double).
const CLI::Validator& Whole() {
    // Returning an empty string means the value is accepted. Only digits pass, so "", "-1", "+3"
    // and "1e3" are all refused with this message.
    static const CLI::Validator whole(
        [](std::string& text) -> std::string {
            if (text.empty() || text.find_first_not_of("0123456789") != std::string::npos)
                return "\"" + Clipped(text) + "\" is not a whole number from 0 up";
            return "";
        },
        "N");
    return whole;
}

// Shared by run, render, check, annotate, export-kicad and hook. The default value itself comes
// from the options struct the caller binds.
void AddMaxDesignSize(CLI::App& command, std::uint64_t& limit) {
    command
        .add_option("--max-design-size", limit,
                    "refuse design files larger than this many bytes (default 1 GB)")
        ->type_name("BYTES")
        ->check(Whole());
}

// An option given once per value ("--pick A --pick B"), never taking the next words with it.
void AddRepeatable(CLI::App& command, const std::string& name, std::vector<std::string>& values,
                   const std::string& typeName, const std::string& help) {
    // Without extra args, each occurrence takes exactly one value, so a positional word after
    // "--pick A" stays a positional.
    command.add_option(name, values, help)->type_name(typeName)->allow_extra_args(false);
}

// Options that need no further work are bound straight to fields of RunOptions. Answers, picks,
// acts, scripts, escape-after, seed, yes and no go to the caller's locals instead, because
// ParseArguments converts them only after CLI11 parsing succeeds.
void AddRunOptions(CLI::App& run, RunOptions& r, std::vector<std::string>& answers,
                   std::vector<std::string>& picks, std::vector<std::string>& acts,
                   std::vector<std::string>& scripts, std::uint64_t& escapeAfter,
                   std::uint32_t& seed, bool& yes, bool& no) {
    run.add_option("COMMAND", r.command, "the plug-in command, e.g. RunAutoTessaro")->required();
    run.add_option("DESIGN", r.designPath, "the design file")->required();
    run.add_option("--document", r.document,
                   "the document the command is invoked from (default: the board, else the "
                   "first schematic sheet)");
    run.add_option("--parameters", r.parameters,
                   "the command's parameter text, e.g. ContextSensitive=True|UniqueId=C0FFEE01");
    AddRepeatable(run, "--answer", answers, "CAPTION=BUTTON",
                  "answer the next dialog with that caption; repeatable, used in order");
    auto* yesFlag = run.add_flag("--yes", yes, "answer every other confirmation Yes (OK)");
    auto* noFlag = run.add_flag("--no", no, "answer every other confirmation No (Cancel)");
    // Giving both --yes and --no is a parse error.
    yesFlag->excludes(noFlag);
    AddRepeatable(run, "--pick", picks, "REF",
                  "the next board pick: a pad U1-5, a point x,y in the file's unit, or cancel; "
                  "picks run out as cancel");
    // Bound to a plain local; ParseArguments later uses count to decide whether the optional field
    // is set at all.
    run.add_option("--escape-after", escapeAfter,
                   "press Escape once the message queue has been looked at N times")
        ->type_name("N")
        ->check(Whole());
    run.add_option("--seed", seed, "seed the iterative optimiser with N instead of the clock")
        ->type_name("N")
        ->check(Whole());
    run.add_flag("--test-mode", r.testMode,
                 "the registry key \\Software\\Zentrel\\TestMode exists");
    run.add_option("--options", r.optionsPath, "the option store file");
    run.add_option("--output", r.outputPath,
                   "write the design after the command; without it nothing is written");
    run.add_option("--transcript", r.transcriptPath,
                   "write every interaction as one JSON object a line");
    run.add_option("--svg", r.svgPath, "draw the board after the command");
    AddRepeatable(run, "--act", acts, "ACTION",
                  "the person's next action on a form, e.g. \"select PinGrid 12,13\"; "
                  "repeatable, taken in order with the --script files");
    AddRepeatable(run, "--script", scripts, "FILE",
                  "a file of form actions, one a line (# starts a comment); repeatable");
    run.add_option("--form-svg", r.formSvgFolder,
                   "draw every form the person sees as DIR/NNN-FORM-PHASE.svg")
        ->type_name("DIR");
    run.add_flag("--force", r.force, "run the command even when its check hides it");
    run.add_flag("--annotate", r.annotate,
                 "after the command, every schematic pin takes the net of its pad");
    AddMaxDesignSize(run, r.maxDesignSize);
    // The callback appends every rule of every occurrence, so several --fail options keep the
    // order in which they were given.
    run.add_option_function<std::vector<std::string>>(
           "--fail",
           [&r](const std::vector<std::string>& rules) {
               for (const auto& rule : rules) r.faults.push_back(ParseFaultRule(rule));
           },
           "make the Nth call (default 1) of a host operation fail, e.g. "
           "IPCB_Net.AddPCBObject:4; repeatable")
        ->type_name("OPERATION[:N]")
        ->allow_extra_args(false)
        ->check(CLI::Validator(
            [](std::string& text) {
                // Parses the rule only for its message: an empty string passes, and the exception
                // text becomes CLI11's error.
                try {
                    ParseFaultRule(text);
                    return std::string();
                } catch (const std::invalid_argument& e) {
                    return std::string(e.what());
                }
            },
            "OPERATION[:N]"));
}

// The --act and --script values in the order they stood on the command line: a script may
// set up a form that a later --act finishes, or the other way round.
std::vector<ActionSource> InCommandLineOrder(CLI::App& run, const std::vector<std::string>& acts,
                                             const std::vector<std::string>& scripts) {
    // Matches by option object: parse_order lists an option once for each time it was given, and
    // each occurrence carries one value. Example: "--act A --script s --act B" gives Act A, Script
    // s, Act B.
    const CLI::Option* act = run.get_option("--act");
    const CLI::Option* script = run.get_option("--script");
    std::vector<ActionSource> sources;
    std::size_t nextAct = 0, nextScript = 0;
    for (const CLI::Option* option : run.parse_order()) {
        // The index checks keep a mismatch between occurrences and values from reading past either
        // vector.
        if (option == act && nextAct < acts.size())
            sources.push_back({ActionSource::Kind::Act, acts[nextAct++]});
        else if (option == script && nextScript < scripts.size())
            sources.push_back({ActionSource::Kind::Script, scripts[nextScript++]});
    }
    return sources;
}

// CLI11's messages echo what was typed: shown printable, each line clipped.
void ReportParseError(const std::string& text, std::ostream& err) {
    // Each line of the message is clipped to 200 characters on its own.
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) err << Clipped(line, 200) << "\n";
}

}  // namespace

// The run subcommand checks its COMMAND argument against this list with platform::SameText.
const std::vector<std::string>& PluginCommands() {
    static const std::vector<std::string> commands{"ConfigureTessaro", "RunAutoTessaro",
                                                   "RunManualTessaro", "RunManualPartSwapper",
                                                   "RunManualDifferentialPairSwapper"};
    return commands;
}

// Case does not matter: "YES", "Yes" and "yes" all give Yes, and any other word gives nullopt.
std::optional<platform::Button> ParseButton(const std::string& text) {
    const std::string word = Lower(text);
    if (word == "ok") return platform::Button::OK;
    if (word == "cancel") return platform::Button::Cancel;
    if (word == "yes") return platform::Button::Yes;
    if (word == "no") return platform::Button::No;
    return std::nullopt;
}

// Splits at the last '='. Example: "Save=A=B=Yes" gives the caption "Save=A=B" and the button Yes.
// An '=' in first place would leave the caption empty, so it is refused.
AnswerRule ParseAnswerRule(const std::string& text) {
    // The button never holds "=", so a caption may.
    auto eq = text.rfind('=');
    if (eq == std::string::npos || eq == 0)
        throw std::invalid_argument("--answer \"" + Clipped(text) + "\": expected CAPTION=BUTTON");
    // An empty button, as in "Save=", fails here because ParseButton knows no empty word.
    auto button = ParseButton(text.substr(eq + 1));
    if (!button)
        throw std::invalid_argument("--answer \"" + Clipped(text) +
                                    "\": the button is Yes, No, OK or Cancel");
    return AnswerRule{text.substr(0, eq), *button};
}

PickRef ParsePickRef(const std::string& text) {
    PickRef pick;
    pick.text = text;
    // "cancel" is matched in any case, and is checked before the point and pad forms.
    if (Lower(text) == "cancel") {
        pick.kind = PickRef::Kind::Cancel;
        return pick;
    }
    auto comma = text.find(',');
    // Any comma makes the text a point. "1.5,2" gives x 1.5 and y 2, while "U1,5" throws because
    // "U1" is no number.
    if (comma != std::string::npos) {
        auto x = ParseNumber(text.substr(0, comma));
        auto y = ParseNumber(text.substr(comma + 1));
        if (!x || !y)
            throw std::invalid_argument("--pick \"" + Clipped(text) + "\": a point is written x,y");
        pick.kind = PickRef::Kind::Point;
        pick.x = *x;
        pick.y = *y;
        return pick;
    }
    // A pad: designator, "-", pad name. The board itself decides whether it exists.
    auto dash = text.rfind('-');
    if (dash == std::string::npos || dash == 0 || dash + 1 == text.size())
        throw std::invalid_argument("--pick \"" + Clipped(text) +
                                    "\": expected a pad (U1-5), a point (x,y) or cancel");
    pick.kind = PickRef::Kind::Pad;
    return pick;
}

// Splits at the last colon. Example: "IPCB_Net.AddPCBObject:4" gives that operation with onCall 4.
// Without a colon, substr(0, npos) takes the whole text, and onCall stays 1.
FaultRule ParseFaultRule(const std::string& text) {
    FaultRule rule;
    const auto colon = text.rfind(':');
    rule.operation = text.substr(0, colon);
    const auto dot = rule.operation.find('.');
    // Only the first dot is checked; it needs text on both sides of it.
    if (dot == std::string::npos || dot == 0 || dot + 1 == rule.operation.size())
        throw std::invalid_argument("--fail \"" + text +
                                    "\": expected Interface.Operation, e.g. IPCB_Net.AddPCBObject");
    if (colon != std::string::npos) {
        const std::string number = text.substr(colon + 1);
        // At most nine digits keeps stoi within int range, since 999999999 is below 2^31. An empty
        // number, as in "X.Y:", and "0" are both refused.
        const bool digits = !number.empty() && number.size() <= 9 &&
                            number.find_first_not_of("0123456789") == std::string::npos;
        if (!digits || std::stoi(number) < 1)
            throw std::invalid_argument("--fail \"" + text + "\": the call number is 1 or more");
        rule.onCall = std::stoi(number);
    }
    return rule;
}

// Tokens are split on whitespace first. Example: the words {"can-swap U1-1", "U1-2"} give the
// tokens can-swap, U1-1 and U1-2, and so the one query "can-swap U1-1 U1-2".
std::vector<std::string> GroupHookQueries(const std::vector<std::string>& words) {
    // Queries may come as separate words or quoted whole; both split into the same words.
    std::vector<std::string> tokens;
    for (const auto& word : words) {
        std::istringstream split(word);
        std::string token;
        while (split >> token) tokens.push_back(token);
    }
    std::vector<std::string> queries;
    for (std::size_t i = 0; i < tokens.size();) {
        auto verb = HookVerbs().find(tokens[i]);
        if (verb == HookVerbs().end())
            throw std::invalid_argument("unknown query \"" + Clipped(tokens[i]) +
                                        "\": swappable, candidates, subparts or can-swap");
        std::string query = tokens[i];
        for (int k = 0; k < verb->second; ++k) {
            // A pad slot that holds a verb counts as missing, so "swappable candidates U1-1"
            // throws for swappable.
            if (i + 1 + k >= tokens.size() || HookVerbs().count(tokens[i + 1 + k]))
                throw std::invalid_argument("query \"" + verb->first + "\" needs " +
                                            std::to_string(verb->second) + " pad(s)");
            query += " " + tokens[i + 1 + k];
        }
        queries.push_back(query);
        // Skips the verb and its pads, so the next token read is the next verb.
        i += 1 + static_cast<std::size_t>(verb->second);
    }
    // Reached when there are no words, or only blank ones.
    if (queries.empty()) throw std::invalid_argument("no query given");
    return queries;
}

Invocation ParseArguments(const std::vector<std::string>& args, std::ostream& out,
                          std::ostream& err) {
    Invocation inv;
    CLI::App app{"Pin, part and differential-pair swapping on PCB designs.", "tessaro"};
    // Exactly one subcommand is required; this is why the final else below can only be hook.
    app.require_subcommand(1);

    // CLI11 writes into these locals by reference during app.parse, so they must live until the
    // conversions below have run.
    std::vector<std::string> answers, picks, acts, scripts, hookWords;
    std::uint64_t escapeAfter = 0;
    std::uint32_t runSeed = 0;
    bool yes = false, no = false;
    auto* run = app.add_subcommand("run", "run a plug-in command on a design");
    AddRunOptions(*run, inv.run, answers, picks, acts, scripts, escapeAfter, runSeed, yes, no);

    auto* render = app.add_subcommand("render", "draw a design's board as SVG");
    render->add_option("DESIGN", inv.render.designPath, "the design file")->required();
    render->add_option("--output", inv.render.outputPath, "the SVG file to write")->required();
    AddMaxDesignSize(*render, inv.render.maxDesignSize);

    auto* check = app.add_subcommand(
        "check", "validate a design, summarise it, and write it back in canonical form");
    check->add_option("DESIGN", inv.check.designPath, "the design file")->required();
    check->add_option("--output", inv.check.outputPath, "write the design in canonical form");
    AddMaxDesignSize(*check, inv.check.maxDesignSize);

    auto* annotate = app.add_subcommand(
        "annotate", "back-annotate: every schematic pin takes the net of its pad");
    annotate->add_option("DESIGN", inv.annotate.designPath, "the design file")->required();
    annotate->add_option("--output", inv.annotate.outputPath, "the design file to write")
        ->required();
    AddMaxDesignSize(*annotate, inv.annotate.maxDesignSize);

    auto* measure = app.add_subcommand("measure", "measure a design's ratsnest");
    measure->add_option("DESIGN", inv.measure.designPath, "the design file")->required();
    measure->add_flag("--json", inv.measure.json, "write the figures as JSON");

    auto* importKicad = app.add_subcommand("import-kicad", "make a design from a KiCad board");
    importKicad->add_option("BOARD", inv.importKicad.boardPath, "the .kicad_pcb file")->required();
    importKicad->add_option("--netlist", inv.importKicad.netlistPath,
                            "a KiCad netlist export (.net): pin names, types and units");
    // The pointer is kept so that --unroute can require --swap.
    auto* swap = importKicad->add_option("--swap", inv.importKicad.swapPath,
                                         "the swap side file: which pads may exchange nets");
    // --unroute takes comma-separated references and is a parse error without --swap.
    importKicad
        ->add_option("--unroute", inv.importKicad.unroute,
                     "leave out the tracks, arcs and vias of these footprints' swappable nets")
        ->delimiter(',')
        ->needs(swap);
    importKicad->add_option("--output", inv.importKicad.outputPath, "the design file to write")
        ->required();

    auto* exportKicad = app.add_subcommand(
        "export-kicad", "write a design's nets back into the KiCad board it came from");
    exportKicad->add_option("DESIGN", inv.exportKicad.designPath, "the design file")->required();
    exportKicad->add_option("--board", inv.exportKicad.boardPath, "the board it was imported from")
        ->required();
    exportKicad->add_option("--output", inv.exportKicad.outputPath, "the board file to write")
        ->required();
    exportKicad->add_option("--changes", inv.exportKicad.changesPath,
                            "write the changed pads as CSV");
    exportKicad->add_option("--swap-output", inv.exportKicad.swapOutputPath,
                            "write the design's swap configuration as a swap side file");
    auto* constraints =
        exportKicad->add_option("--constraints", inv.exportKicad.constraints.inputPath,
                                "the FPGA's pin constraint file (.pcf, .lpf, .xdc, .qsf)");
    auto* fpga = exportKicad->add_option("--fpga", inv.exportKicad.constraints.fpga,
                                         "the reference of the FPGA whose pins the file names");
    auto* constraintsOutput =
        exportKicad->add_option("--constraints-output", inv.exportKicad.constraints.outputPath,
                                "the constraint file to write, its pins moved with their nets");
    // The three only make sense together.
    constraints->needs(fpga, constraintsOutput);
    // Together with the line above, --fpga or --constraints-output without --constraints fails,
    // and so does --constraints without both of the others.
    fpga->needs(constraints);
    constraintsOutput->needs(constraints);
    exportKicad->add_flag("--in-place", inv.exportKicad.inPlace,
                          "allow --output to name the board itself");
    AddMaxDesignSize(*exportKicad, inv.exportKicad.maxDesignSize);

    // g refers into inv, so the generator options are written in place. capture_default_str shows
    // their starting values in the help.
    auto& g = inv.generate.generator;
    auto* generate = app.add_subcommand("generate", "write a synthetic design");
    generate->add_option("--seed", g.seed, "the generator's seed")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--banks", g.banks, "pin swap groups of the FPGA")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--pins-per-bank", g.pinsPerBank, "swappable IO pins per bank")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--memories", g.memories, "parallel memories")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--connectors", g.connectors, "connectors")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--resistor-networks", g.resistorNetworks, "quad resistor networks")
        ->check(Whole())
        ->capture_default_str();
    generate->add_option("--differential-pairs", g.differentialPairs, "differential pairs")
        ->check(Whole())
        ->capture_default_str();
    generate->add_flag("--fpga-data", g.fpgaData,
                       "also the FPGA's device data, sub-project and constraints");
    generate->add_option("--output", inv.generate.outputPath, "the design file to write")
        ->required();

    auto* hook = app.add_subcommand("hook", "ask the router hook about pads");
    hook->add_option("DESIGN", inv.hook.designPath, "the design file")->required();
    hook->add_flag("--pair-mode", inv.hook.pairMode, "differential-pair mode");
    hook->add_option("--transcript", inv.hook.transcriptPath, "write the answers here too");
    // QUERY gathers every remaining word, and GroupHookQueries splits them into queries after
    // parsing.
    hook->add_option("QUERY", hookWords,
                     "swappable PAD | candidates PAD | subparts PAD | can-swap PAD PAD ...")
        ->required();
    AddMaxDesignSize(*hook, inv.hook.maxDesignSize);

    // A mistyped command word is named, with the words there are, rather than left to the
    // parser's "A subcommand is required".
    const auto words = app.get_subcommands([](const CLI::App*) { return true; });
    const auto isWord = [&](const std::string& word) {
        return std::any_of(words.begin(), words.end(),
                           [&](const CLI::App* sub) { return sub->get_name() == word; });
    };
    // Only the first word is checked, and only when it does not start with '-', so "--help" and
    // "-h" still reach CLI11. Example: "tessaro rn x" prints unknown command "rn" and the list of
    // commands.
    if (args.size() > 1 && !args[1].empty() && args[1][0] != '-' && !isWord(args[1])) {
        err << "tessaro: unknown command \"" << Clipped(args[1], 80) << "\"; the commands are:";
        for (const CLI::App* sub : words) err << " " << sub->get_name();
        err << "\n";
        inv.exitCode = ExitBadArguments;
        return inv;
    }

    std::vector<const char*> argv;
    // The pointers point into args, which outlives the parse; CLI11 treats argv[0] as the program
    // name.
    for (const auto& a : args) argv.push_back(a.c_str());
    try {
        app.parse(static_cast<int>(argv.size()), argv.data());
    } catch (const CLI::ParseError& e) {
        std::ostringstream message;
        // app.exit prints help to out and error text into message. It returns 0 after --help, so
        // help ends with ExitRan.
        int code = app.exit(e, out, message);
        ReportParseError(message.str(), err);
        inv.exitCode = code == 0 ? ExitRan : ExitBadArguments;
        return inv;
    }

    // A std::invalid_argument from the finer parsers sets exit code 2 and prints its message.
    // inv.subcommand keeps whatever was already set.
    try {
        if (run->parsed()) {
            inv.subcommand = Invocation::Subcommand::Run;
            const auto& known = PluginCommands();
            // The command is compared with each known name through platform::SameText; one that
            // matches none gets the whole list in the message.
            if (std::none_of(known.begin(), known.end(), [&](const std::string& name) {
                    return platform::SameText(name, inv.run.command);
                })) {
                std::string list;
                for (const auto& name : known) list += "\n  " + name;
                throw std::invalid_argument("unknown command \"" + Clipped(inv.run.command) +
                                            "\"; the commands are:" + list);
            }
            for (const auto& a : answers) inv.run.answers.push_back(ParseAnswerRule(a));
            for (const auto& p : picks) inv.run.picks.push_back(ParsePickRef(p));
            // At most one of yes and no can be set, because the two flags exclude each other.
            inv.run.defaultAnswer =
                yes ? DefaultAnswer::Yes : (no ? DefaultAnswer::No : DefaultAnswer::None);
            // count tells "not given" from "given as 0", so each optional stays empty unless its
            // option was typed.
            if (run->count("--escape-after")) inv.run.escapeAfter = escapeAfter;
            if (run->count("--seed")) inv.run.seed = runSeed;
            inv.run.actionSources = InCommandLineOrder(*run, acts, scripts);
        } else if (render->parsed()) {
            inv.subcommand = Invocation::Subcommand::Render;
        } else if (check->parsed()) {
            inv.subcommand = Invocation::Subcommand::Check;
        } else if (annotate->parsed()) {
            inv.subcommand = Invocation::Subcommand::Annotate;
        } else if (measure->parsed()) {
            inv.subcommand = Invocation::Subcommand::Measure;
        } else if (importKicad->parsed()) {
            inv.subcommand = Invocation::Subcommand::ImportKicad;
        } else if (exportKicad->parsed()) {
            inv.subcommand = Invocation::Subcommand::ExportKicad;
        } else if (generate->parsed()) {
            inv.subcommand = Invocation::Subcommand::Generate;
        } else {
            // With one subcommand required and all the others ruled out, this branch is hook.
            inv.subcommand = Invocation::Subcommand::Hook;
            inv.hook.queries = GroupHookQueries(hookWords);
        }
    } catch (const std::invalid_argument& e) {
        err << "tessaro: " << e.what() << "\n";
        inv.exitCode = ExitBadArguments;
    }
    // On success exitCode stays empty, and the caller runs the subcommand named in inv.
    return inv;
}

}  // namespace cli
