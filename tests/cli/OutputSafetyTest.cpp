// What the program writes, and what it refuses to write: outputs aimed at its inputs or at
// things that are not files, permissions and links of the files it replaces, interrupts in
// the middle of a run, and inputs that are not design files at all.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <nlohmann/json.hpp>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using OutputSafetyTest = CrossedDesignFolder;

// Placeholders in a case's arguments, replaced by paths in the test's folder.
std::vector<std::string> Expand(std::vector<std::string> args, const fs::path& dir,
                                const fs::path& design) {
    // "DESIGN" becomes the design path, a lone "@" becomes the folder itself, and "@name" becomes
    // a file in the folder, e.g. "@link.json" becomes dir_/link.json. Any other argument,
    // /dev/null included, passes unchanged. args is taken by value, so each case's literal list is
    // left untouched.
    for (auto& arg : args) {
        if (arg == "DESIGN")
            arg = design.string();
        else if (arg.rfind("@", 0) == 0)
            arg = arg == "@" ? dir.string() : (dir / arg.substr(1)).string();
    }
    return args;
}

// Every case aims an output at an input (the design, a link to it, the option store) or at
// something that is not a regular file. Each must exit 2 with the reason on standard error and
// change neither the design, the folder's file list nor the option store.
TEST_F(OutputSafetyTest, AnOutputAimedAtAnInputOrAtNoFileIsRefusedAndNothingIsTouched) {
    // The link resolves to the design, so refusing it means comparing the resolved target, not the
    // spelling of the path.
    fs::create_symlink(design_, dir_ / "link.json");
    // options.json holds "{}\n"; the option-store case expects writing over it to be refused as an
    // input.
    std::ofstream(dir_ / "options.json") << "{}\n";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* reason;
    };
    const Case cases[] = {
        {"render over the design", {"render", "DESIGN", "--output", "DESIGN"}, "input"},
        {"--svg over the design",
         {"run", "RunAutoTessaro", "DESIGN", "--yes", "--svg", "DESIGN"},
         "input"},
        {"--transcript over the design",
         {"run", "RunAutoTessaro", "DESIGN", "--yes", "--transcript", "DESIGN"},
         "input"},
        {"hook --transcript over the design",
         {"hook", "DESIGN", "--transcript", "DESIGN", "swappable", "U1-1"},
         "input"},
        {"--output through a link to the design",
         {"run", "RunAutoTessaro", "DESIGN", "--yes", "--output", "@link.json"},
         "input"},
        {"--output over the option store",
         {"run", "RunAutoTessaro", "DESIGN", "--yes", "--output", "@options.json"},
         "input"},
        {"check --output over the design", {"check", "DESIGN", "--output", "DESIGN"}, "input"},
        {"annotate --output over the design",
         {"annotate", "DESIGN", "--output", "DESIGN"},
         "input"},
        {"render into a folder", {"render", "DESIGN", "--output", "@"}, "not a regular file"},
        {"render into a device",
         {"render", "DESIGN", "--output", "/dev/null"},
         "not a regular file"},
    };
    const std::string before = ReadText(design_);
    // Both snapshots are taken once, before all cases, so a case that wrote anything would also
    // fail every later case's checks.
    const std::vector<std::string> filesBefore = FilesLeft();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = Run(Expand(c.args, dir_, design_));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.reason), std::string::npos) << r.err;
        EXPECT_EQ(ReadText(design_), before);
        EXPECT_EQ(FilesLeft(), filesBefore);
        EXPECT_EQ(ReadText(dir_ / "options.json"), "{}\n");
    }
}

// Each case gets --output and --svg added. Both files may exist afterwards only when the exit code
// is 0, against 2 for command-line errors and 5 for a command that refused.
TEST_F(OutputSafetyTest, ExitCodesSayWhatHappenedAndOnlyASuccessWritesTheDesign) {
    // The same design without its board: a PCB command has nothing to run on.
    auto json = nlohmann::json::parse(ReadText(design_));
    // Without the board and with an empty freeDocuments list, a PCB command has nothing to run on.
    json.erase("board");
    json["freeDocuments"] = nlohmann::json::array();
    std::ofstream(dir_ / "sheets.json") << json.dump();
    struct Case {
        const char* what;
        std::vector<std::string> args;
        int exitCode;
        const char* says;
    };
    // The misspelt-command cases expect the message to name valid choices, such as
    // RunManualPartSwapper or "run render".
    const Case cases[] = {
        {"a misspelt command", {"run", "RunAutoTesaro", "DESIGN"}, 2, "RunManualPartSwapper"},
        {"a misspelt command word", {"rnu", "RunAutoTessaro", "DESIGN"}, 2, "run render"},
        {"a schematic-only design from its sheet",
         {"run", "RunAutoTessaro", "@sheets.json", "--yes"},
         5,
         "must be run from a PCB Document"},
        {"a cancelled swap after a refused pick",
         {"run", "RunManualTessaro", "DESIGN", "--pick", "J1-1"},
         5,
         "no swappable pin"},
        {"a command that ran", {"run", "RunAutoTessaro", "DESIGN", "--yes", "--seed", "1"}, 0, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Both outputs are removed before each case, so a file left by an earlier success cannot
        // satisfy the exists checks.
        fs::remove(dir_ / "out.json");
        fs::remove(dir_ / "out.svg");
        std::vector<std::string> args = Expand(c.args, dir_, design_);
        // Each flag passes through Expand on its own, so "@out.json" becomes a path in the folder.
        for (const char* more : {"--output", "@out.json", "--svg", "@out.svg"})
            args.push_back(Expand({more}, dir_, design_)[0]);
        // args[2] is the case's design argument. For the sheet-only design the last two arguments,
        // --svg and its path, are dropped.
        if (c.args[2] == "@sheets.json") args.resize(args.size() - 2);  // no board to draw
        Outcome r = Run(args);
        EXPECT_EQ(r.exitCode, c.exitCode) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        // Comparing with c.exitCode == 0 demands the file on success and its absence on every
        // failure.
        EXPECT_EQ(fs::exists(dir_ / "out.json"), c.exitCode == 0);
        EXPECT_EQ(fs::exists(dir_ / "out.svg"), c.exitCode == 0);
    }
}

// The output path is a relative symlink to a file with owner read and write only. A successful run
// must replace the content through the link while keeping the link a link and keeping those
// permission bits.
TEST_F(OutputSafetyTest, AReplacedOutputKeepsItsPermissionsAndItsLink) {
    const fs::path real = dir_ / "real.json", link = dir_ / "link.json";
    std::ofstream(real) << "old";
    fs::permissions(real, fs::perms::owner_read | fs::perms::owner_write);
    // The link stores the bare file name, so it resolves relative to the link's own folder.
    fs::create_symlink(real.filename(), link);

    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", "1", "--output",
                     link.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(link));
    // Masking with perms::all drops any bits outside the permission set before comparing.
    EXPECT_EQ(fs::status(real).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::owner_write);
    // The new design's "format" key shows the run wrote through to real.json.
    EXPECT_EQ(nlohmann::json::parse(ReadText(real)).at("format"), "tessaro-design");
}

TEST_F(OutputSafetyTest, AnInterruptedRunLeavesNoPartialAndNoTemporaryFile) {
    const fs::path generated = dir_ / "gen.json";
    ASSERT_EQ(Run({"generate", "--seed", "4", "--banks", "4", "--pins-per-bank", "24", "--memories",
                   "2", "--output", generated.string()})
                  .exitCode,
              0);
    // Each interrupt pairs a signal with a delay in milliseconds, from 20 up to 900, so the signal
    // lands at different points of the run.
    const Interrupt interrupts[] = {{SIGINT, 20}, {SIGINT, 150}, {SIGTERM, 400}, {SIGINT, 900}};
    for (const Interrupt& interrupt : interrupts) {
        SCOPED_TRACE(interrupt.afterMilliseconds);
        Outcome r = Run({"run", "RunAutoTessaro", generated.string(), "--yes", "--seed", "1",
                         "--output", (dir_ / "out.json").string(), "--svg",
                         (dir_ / "out.svg").string(), "--transcript", (dir_ / "t.jsonl").string()},
                        {{}, interrupt});
        // No name containing ".tmp-" may remain, whenever the signal arrived; out.json itself may
        // or may not exist.
        for (const std::string& name : FilesLeft()) {
            EXPECT_EQ(name.find(".tmp-"), std::string::npos) << name;
            if (name == "out.json") {
                // The interrupt may land after the design was renamed into place, while
                // the drawing or the transcript is still being written: the design is whole.
                EXPECT_TRUE(r.exitCode == 0 || r.exitCode == 128 + interrupt.signal) << r.exitCode;
                EXPECT_FALSE(
                    nlohmann::json::parse(ReadText(dir_ / name), nullptr, false).is_discarded());
            }
        }
        // The outputs are cleared, so the next interrupt starts from an empty folder.
        fs::remove(dir_ / "out.json");
        fs::remove(dir_ / "out.svg");
        fs::remove(dir_ / "t.jsonl");
    }
}

// Non-regular inputs (a FIFO, /dev/zero), an oversized design, a negative seed and
// 100000-character values must each exit 2. The message must stay under 1000 bytes and hold no raw
// escape byte.
TEST_F(OutputSafetyTest, WhatIsNotADesignFileIsRefusedAtOnceWithAShortPrintableMessage) {
    // Opening a FIFO with no writer blocks a reader, so it has to be refused before it is read.
    ASSERT_EQ(mkfifo((dir_ / "fifo.json").c_str(), 0600), 0);
    // The long value ends in an escape sequence, which checks both that the value is clipped and
    // that its control characters are escaped.
    const std::string longValue = std::string(100000, 'x') + "\x1b[2J";
    struct Case {
        const char* what;
        std::vector<std::string> args;
        const char* says;
    };
    const Case cases[] = {
        {"a FIFO", {"render", "@fifo.json", "--output", "@o.svg"}, "not a regular file"},
        {"an endless device", {"check", "/dev/zero"}, "not a regular file"},
        {"a design over the size limit",
         {"check", "DESIGN", "--max-design-size", "100"},
         "larger than the limit of 100 bytes"},
        {"a negative seed",
         {"run", "RunAutoTessaro", "DESIGN", "--seed", "-1"},
         "not a whole number"},
        {"a huge pick", {"run", "RunManualTessaro", "DESIGN", "--pick", longValue}, "xxx…"},
        {"a huge command", {"run", longValue, "DESIGN"}, "xxx…"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Outcome r = Run(Expand(c.args, dir_, design_));
        EXPECT_EQ(r.exitCode, 2) << r.err;
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
        EXPECT_LT(r.err.size(), 1000u) << "values are clipped";
        EXPECT_EQ(r.err.find('\x1b'), std::string::npos) << "control characters are escaped";
        // Only the FIFO case names o.svg, but every case is checked for it.
        EXPECT_FALSE(fs::exists(dir_ / "o.svg"));
    }
}

}  // namespace
}  // namespace tessaro::test
