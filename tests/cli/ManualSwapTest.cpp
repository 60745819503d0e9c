// The three manual swap commands run through the built program: picks given as flags, the
// transcript of what the person saw, and the design written afterwards.
#include <string>
#include <vector>

#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// One manual swap command with its fixture and its two answers, given as --pick flags. It holds
// the prompts those answers must meet and the nets of the listed pads before and after. pads,
// netsBefore and netsAfter are parallel lists: the i-th net belongs to the i-th pad.
struct ManualCase {
    const char* name;
    const char* command;
    const char* fixture;
    const char* document;  // the board's file name, as the message list names it
    // The first test reads picks[0] and picks[1] against the first two transcript events, so each
    // case gives exactly two.
    std::vector<std::string> picks;
    // prompts[0] is also expected on the fourth event, the closing pick: after a swap the command
    // asks its first question again.
    std::vector<std::string> prompts;
    const char* swapMessage;
    const char* resultSource;
    std::vector<std::string> pads;
    std::vector<std::string> netsBefore;
    std::vector<std::string> netsAfter;
    // Printing a case prints only its name, which keeps parameter output short instead of dumping
    // every vector.
    friend void PrintTo(const ManualCase& c, std::ostream* os) { *os << c.name; }
};

using ManualSwapRun = CommandFolder;

// Joins the folder helpers (dir_, Fixture, Run, ReadText) with the parameter. Each TEST_P below
// runs once per ManualCase.
class ManualSwapCommand : public CommandFolder, public ::testing::WithParamInterface<ManualCase> {};

// Runs the command with both picks and nothing more. It then checks that the input file is
// unchanged, that the output's pads moved from netsBefore to netsAfter, and that the transcript's
// events come in a fixed order.
TEST_P(ManualSwapCommand, SwapsOnTheBoardReportsAndWritesTheDesign) {
    const ManualCase& c = GetParam();
    const fs::path design = Fixture(c.fixture);
    const std::string original = ReadText(design);
    // Output and transcript live in the test's own folder, so the fixture design is only ever
    // read.
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";
    std::vector<std::string> args{"run", c.command, design.string()};
    // Each pick becomes its own --pick flag, in order, and the prompts consume them in that order.
    // For PinSwap this gives --pick U1-1 --pick U1-2.
    for (const std::string& pick : c.picks) args.insert(args.end(), {"--pick", pick});
    args.insert(args.end(), {"--transcript", transcript.string(), "--output", output.string()});

    const Outcome r = Run(args);

    ASSERT_EQ(r.exitCode, 0) << r.err;
    // The file is compared byte for byte with the text read before the run.
    EXPECT_EQ(ReadText(design), original) << "the input design is never overwritten";
    const nlohmann::json before = nlohmann::json::parse(original);
    const nlohmann::json after = nlohmann::json::parse(ReadText(output));
    // PadNets gives the listed pads' nets in list order. For PinSwap, A,B,C becomes B,A,C: U1-1
    // and U1-2 trade nets, and U1-3 looks on and must not move.
    EXPECT_EQ(PadNets(before, c.pads), c.netsBefore);
    EXPECT_EQ(PadNets(after, c.pads), c.netsAfter);

    // The picks as asked, the swapper's line, the closing pick, the driver's result line.
    std::vector<nlohmann::json> events;
    // Status events are progress updates whose number is not fixed, so they are dropped before
    // counting.
    for (const nlohmann::json& event : JsonLines(ReadText(transcript)))
        if (event.at("event") != "status") events.push_back(event);
    // The five events are the two picks, the swapper's message, the first prompt asked again and
    // answered cancel once the flags are used up, and the result line.
    ASSERT_EQ(events.size(), 5u) << ReadText(transcript);
    for (std::size_t i = 0; i < 2; ++i) {
        EXPECT_EQ(events[i].at("event"), "pick");
        EXPECT_EQ(events[i].at("prompt"), c.prompts[i]);
        EXPECT_EQ(events[i].at("answer"), c.picks[i]);
    }
    EXPECT_EQ(events[2].at("event"), "message");
    EXPECT_EQ(events[2].at("text"), c.swapMessage);
    EXPECT_EQ(events[2].at("class"), "[Information]");
    EXPECT_EQ(events[2].at("document"), c.document);
    EXPECT_EQ(events[3].at("prompt"), c.prompts[0]);
    EXPECT_EQ(events[3].at("answer"), "cancel");
    // The result line is attributed to the swapper named in the case, e.g. "Pin/Net Swapper", not
    // to the message's source.
    EXPECT_EQ(events[4].at("source"), c.resultSource);
    // Each fixture starts crossed; the swap uncrosses it.
    const std::string line = events[4].at("text");
    // rfind starting at position 0 can only match at the very start, so this is a prefix check.
    EXPECT_EQ(line.rfind("Length Reduced From ", 0), 0u) << line;
    // The length and cross-over figures are separated by two carriage returns, which are matched
    // as written.
    EXPECT_NE(line.find(" mm \r\rCross-Overs Reduced From "), std::string::npos) << line;
}

// Same picks, but the host's second IPCB_Net.AddPCBObject call fails. The run must exit 4, write
// no output design and leave no message event in the transcript.
TEST_P(ManualSwapCommand, AFailingHostCallInTheSwapExitsWithFourAndWritesNothing) {
    const ManualCase& c = GetParam();
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";
    std::vector<std::string> args{"run", c.command, Fixture(c.fixture).string()};
    for (const std::string& pick : c.picks) args.insert(args.end(), {"--pick", pick});
    // The second move into a net: the first pin's copper has landed by then.
    args.insert(args.end(), {"--fail", "IPCB_Net.AddPCBObject:2", "--transcript",
                             transcript.string(), "--output", output.string()});

    const Outcome r = Run(args);

    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_FALSE(fs::exists(output));
    for (const nlohmann::json& event : JsonLines(ReadText(transcript)))
        EXPECT_NE(event.at("event"), "message") << event.dump();
}

// Each fixture's pads start crossed. GateSwap's picks U1-1 and U1-4 select sub-parts 1 and 2 and
// swap all three nets of each (A1,B1,Y1 with A2,B2,Y2), while U1-9 on A3 stays.
// DifferentialPairSwap trades both halves of CLK and DAT, while EXT_P on U2-1 stays.
INSTANTIATE_TEST_SUITE_P(
    Commands, ManualSwapCommand,
    ::testing::Values(ManualCase{"PinSwap",
                                 "RunManualTessaro",
                                 "interactive-pins.json",
                                 "pins.pcb",
                                 {"U1-1", "U1-2"},
                                 {"Choose Sub-Net to move", "Choose Target Net for Sub-Net U1-1"},
                                 "Interactive Pin-Swap:U1-1(A) With U1-2(B)",
                                 "Pin/Net Swapper",
                                 {"U1-1", "U1-2", "U1-3"},
                                 {"A", "B", "C"},
                                 {"B", "A", "C"}},
                      ManualCase{
                          "GateSwap",
                          "RunManualPartSwapper",
                          "interactive-parts.json",
                          "parts.pcb",
                          {"U1-1", "U1-4"},
                          {"Choose First Sub-Part to Swap", "Choose a different Sub-Part from U1"},
                          "Interactive Sub-Part Swap: U1(1) With U1(2)",
                          "Part Swapper",
                          {"U1-1", "U1-2", "U1-3", "U1-4", "U1-5", "U1-6", "U1-9"},
                          {"A1", "B1", "Y1", "A2", "B2", "Y2", "A3"},
                          {"A2", "B2", "Y2", "A1", "B1", "Y1", "A3"}},
                      ManualCase{"DifferentialPairSwap",
                                 "RunManualDifferentialPairSwapper",
                                 "interactive-pairs.json",
                                 "pairs.pcb",
                                 {"U1-2", "U1-3"},
                                 {"Choose First Differential Pair to Swap",
                                  "Choose a different Differential Pair from CLK[U1]"},
                                 "Differential-Pair Swap: CLK With DAT",
                                 "Differential Pair Swapper",
                                 {"U1-1", "U1-2", "U1-3", "U1-4", "U2-1"},
                                 {"CLK_P", "CLK_N", "DAT_P", "DAT_N", "EXT_P"},
                                 {"DAT_P", "DAT_N", "CLK_P", "CLK_N", "EXT_P"}}),
    ByPrinted());

// A single cancel at the first prompt swaps nothing. The output's pad nets must match the input's,
// and the only message reports no change.
TEST_F(ManualSwapRun, WithNothingSwappedReportsNoChange) {
    const fs::path design = Fixture("interactive-pins.json");
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";

    const Outcome r = Run({"run", "RunManualTessaro", design.string(), "--pick", "cancel",
                           "--transcript", transcript.string(), "--output", output.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const std::vector<std::string> pads{"U1-1", "U1-2", "U1-3", "U1-4", "U1-5", "U1-6"};
    EXPECT_EQ(PadNets(nlohmann::json::parse(ReadText(output)), pads),
              PadNets(nlohmann::json::parse(ReadText(design)), pads));
    std::vector<nlohmann::json> messages;
    for (const nlohmann::json& event : JsonLines(ReadText(transcript)))
        if (event.at("event") == "message") messages.push_back(event);
    // Exactly one message is expected: the result line, since no swap message is written.
    ASSERT_EQ(messages.size(), 1u);
    const std::string line = messages[0].at("text");
    // The no-change line shows a zero delta for length, with three decimals, and for cross-overs,
    // as a whole number, e.g. it ends " (Delta=0)".
    EXPECT_EQ(line.rfind("Length (No Change) From ", 0), 0u) << line;
    EXPECT_NE(line.find("(Delta=0.000) mm \r\rCross-Overs (No Change) From "), std::string::npos)
        << line;
    EXPECT_TRUE(line.ends_with(" (Delta=0)")) << line;
}

// Choosing U1-5 as the target for U1-1's sub-net is refused with an error dialog holding the fixed
// text.
TEST_F(ManualSwapRun, ARefusedTargetChangesNothing) {
    const fs::path design = Fixture("interactive-pins.json");
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";

    const Outcome r =
        Run({"run", "RunManualTessaro", design.string(), "--pick", "U1-1", "--pick", "U1-5",
             "--transcript", transcript.string(), "--output", output.string()});

    // The command refused: exit 5, the error on standard error and the design not written.
    ASSERT_EQ(r.exitCode, 5) << r.err;
    // Only the prefix of the standard-error line is checked, not its full wording.
    EXPECT_NE(r.err.find("error: Error: "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(output));
    // Without this flag, a transcript with no dialog at all would pass, because the checks in the
    // loop would never run.
    bool shown = false;
    for (const nlohmann::json& event : JsonLines(ReadText(transcript)))
        if (event.at("event") == "dialog") {
            EXPECT_EQ(event.at("kind"), "error");
            EXPECT_EQ(event.at("text"), "There is no valid swappable sub-net for this net");
            shown = true;
        }
    EXPECT_TRUE(shown);
}

}  // namespace
}  // namespace tessaro::test
