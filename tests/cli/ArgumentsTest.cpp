/*
 * Tests the command-line parser: argument lists go into ParseArguments, and the returned
 * Invocation is checked. Its optional exit code is empty when the command should go on and set
 * when parsing alone ends the program. Per-subcommand options land in `run`, `hook`, `render` or
 * `generate`. The helpers ParseAnswerRule, ParsePickRef, ParseFaultRule and GroupHookQueries are
 * also tested one by one, and each throws std::invalid_argument on text it refuses.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/Arguments.h"

using namespace cli;
using platform::Button;

namespace tessaro::test {
namespace {

// One parse's result, together with all it printed on each stream.
struct Parsed {
    Invocation inv;
    std::string out, err;
};

// Puts the program name first, as argv would have it, and captures both streams. Their text is
// read only after ParseArguments has returned.
Parsed Parse(std::vector<std::string> args) {
    args.insert(args.begin(), "tessaro");
    std::ostringstream out, err;
    Parsed p{ParseArguments(args, out, err), "", ""};
    p.out = out.str();
    p.err = err.str();
    return p;
}

// Covers every run option at once. Repeated --answer and --pick values are kept in the order
// given, and picks come in three kinds: pad, point and cancel.
TEST(ArgumentsTest, RunTakesEveryOptionOfTheContract) {
    auto p = Parse({"run",
                    "RunManualTessaro",
                    "demo.json",
                    "--document",
                    "demo.pcb",
                    "--parameters",
                    "ContextSensitive=True|UniqueId=C0FFEE01",
                    "--answer",
                    "Confirm=No",
                    "--pick",
                    "U1-5",
                    "--answer",
                    "Results=OK",
                    "--pick",
                    "1.5,-2",
                    "--pick",
                    "cancel",
                    "--yes",
                    "--escape-after",
                    "120",
                    "--seed",
                    "7",
                    "--test-mode",
                    "--options",
                    "o.json",
                    "--output",
                    "out.json",
                    "--transcript",
                    "t.jsonl",
                    "--svg",
                    "b.svg"});
    // An empty exit code means parsing succeeded and the run should go ahead; when it is set, err
    // explains why.
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    ASSERT_EQ(p.inv.subcommand, Invocation::Subcommand::Run);
    const RunOptions& r = p.inv.run;
    EXPECT_EQ(r.command, "RunManualTessaro");
    EXPECT_EQ(r.designPath, "demo.json");
    EXPECT_EQ(r.document, "demo.pcb");
    EXPECT_EQ(r.parameters, "ContextSensitive=True|UniqueId=C0FFEE01");
    ASSERT_EQ(r.answers.size(), 2u);
    EXPECT_EQ(r.answers[0].caption, "Confirm");
    EXPECT_EQ(r.answers[0].button, Button::No);
    EXPECT_EQ(r.answers[1].caption, "Results");
    ASSERT_EQ(r.picks.size(), 3u);
    EXPECT_EQ(r.picks[0].kind, PickRef::Kind::Pad);
    EXPECT_EQ(r.picks[0].text, "U1-5");
    EXPECT_EQ(r.picks[1].kind, PickRef::Kind::Point);
    EXPECT_DOUBLE_EQ(r.picks[1].x, 1.5);
    EXPECT_DOUBLE_EQ(r.picks[1].y, -2);
    EXPECT_EQ(r.picks[2].kind, PickRef::Kind::Cancel);
    // --yes turns into the default answer Yes for confirmations that no --answer covers.
    EXPECT_EQ(r.defaultAnswer, DefaultAnswer::Yes);
    EXPECT_EQ(r.escapeAfter, 120u);
    EXPECT_EQ(r.seed, 7u);
    EXPECT_TRUE(r.testMode);
    EXPECT_EQ(r.optionsPath, "o.json");
    EXPECT_EQ(r.outputPath, "out.json");
    EXPECT_EQ(r.transcriptPath, "t.jsonl");
    EXPECT_EQ(r.svgPath, "b.svg");
}

// With no options given, the optional fields stay empty and the path strings stay empty, so later
// code can tell "not given" from any value.
TEST(ArgumentsTest, RunDefaultsLeaveEverythingUnset) {
    auto p = Parse({"run", "RunAutoTessaro", "demo.json"});
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    const RunOptions& r = p.inv.run;
    EXPECT_EQ(r.defaultAnswer, DefaultAnswer::None);
    EXPECT_FALSE(r.escapeAfter);
    EXPECT_FALSE(r.seed);
    EXPECT_FALSE(r.testMode);
    EXPECT_TRUE(r.outputPath.empty());
    EXPECT_TRUE(r.document.empty());
}

TEST(ArgumentsTest, BadArgumentsExitWithTwoAndSayWhy) {
    // In order: no subcommand; an unknown subcommand; a missing design path; --yes with --no; an
    // answer without "="; an unknown button; an empty caption; a point with a non-number; a pad
    // without a pin; a negative count; a negative seed; a negative generate seed; render without
    // --output; a negative bank count; a hook verb missing its pad; an unknown hook verb.
    const std::vector<std::vector<std::string>> cases = {
        {},
        {"frobnicate"},
        {"run", "RunAutoTessaro"},
        {"run", "RunAutoTessaro", "d.json", "--yes", "--no"},
        {"run", "RunAutoTessaro", "d.json", "--answer", "Confirm"},
        {"run", "RunAutoTessaro", "d.json", "--answer", "Confirm=Maybe"},
        {"run", "RunAutoTessaro", "d.json", "--answer", "=Yes"},
        {"run", "RunAutoTessaro", "d.json", "--pick", "1,x"},
        {"run", "RunAutoTessaro", "d.json", "--pick", "U1"},
        {"run", "RunAutoTessaro", "d.json", "--escape-after", "-1"},
        {"run", "RunAutoTessaro", "d.json", "--seed", "many"},
        {"run", "RunAutoTessaro", "d.json", "--seed", "-3"},
        {"generate", "--seed", "-1", "--output", "g.json"},
        {"render", "d.json"},
        {"generate", "--banks", "-2", "--output", "g.json"},
        {"hook", "d.json", "swappable"},
        {"hook", "d.json", "explode", "U1-1"},
    };
    for (const auto& args : cases) {
        auto p = Parse(args);
        std::string joined;
        for (const auto& a : args) joined += a + " ";
        // Each case must set the exit code to ExitBadArguments and write a reason to err; the
        // joined arguments label whichever case fails.
        ASSERT_TRUE(p.inv.exitCode) << joined;
        EXPECT_EQ(*p.inv.exitCode, ExitBadArguments) << joined;
        EXPECT_FALSE(p.err.empty()) << joined;
    }
}

// Help is not an error: it ends with ExitRan and prints usage that lists the run options to
// standard output.
TEST(ArgumentsTest, HelpExitsWithZero) {
    auto p = Parse({"run", "--help"});
    ASSERT_TRUE(p.inv.exitCode);
    EXPECT_EQ(*p.inv.exitCode, ExitRan);
    EXPECT_NE(p.out.find("--escape-after"), std::string::npos);
}

TEST(ArgumentsTest, AnswerButtonsAndCaptions) {
    struct Case {
        const char* text;
        const char* caption;
        Button button;
    };
    // Button names match without regard to letter case ("yes", "NO", "Ok"), and the caption may
    // itself contain "=".
    const Case cases[] = {
        {"Confirm=yes", "Confirm", Button::Yes},
        {"Abort Pin/Net Optimization=NO", "Abort Pin/Net Optimization", Button::No},
        {"Results=Ok", "Results", Button::OK},
        {"a=b=cancel", "a=b", Button::Cancel},  // only the last "=" ends the caption
    };
    for (const auto& c : cases) {
        AnswerRule rule = ParseAnswerRule(c.text);
        EXPECT_EQ(rule.caption, c.caption) << c.text;
        EXPECT_EQ(rule.button, c.button) << c.text;
    }
}

TEST(ArgumentsTest, PicksAreCancelPointsOrPads) {
    // "CANCEL" is recognised whatever its case, and "J12-A3" shows that a pad's pin part may
    // contain letters.
    EXPECT_EQ(ParsePickRef("CANCEL").kind, PickRef::Kind::Cancel);
    EXPECT_EQ(ParsePickRef("J12-A3").kind, PickRef::Kind::Pad);
    auto point = ParsePickRef(" 10 , 2.25");
    EXPECT_EQ(point.kind, PickRef::Kind::Point);
    EXPECT_DOUBLE_EQ(point.x, 10);
    EXPECT_DOUBLE_EQ(point.y, 2.25);
    // Spaces around the coordinates are ignored, but the pick keeps its text exactly as given, for
    // the transcript.
    EXPECT_EQ(point.text, " 10 , 2.25");
    // Refused: a missing coordinate on either side, three coordinates, non-finite values, a lone
    // number, and a pad reference with no pin after the dash.
    for (const char* bad : {"1,", ",1", "1,2,3", "nan,1", "inf,0", "-5", "U1-"})
        EXPECT_THROW(ParsePickRef(bad), std::invalid_argument) << bad;
}

TEST(ArgumentsTest, FaultsNameAHostOperationAndACallNumber) {
    // A rule without ":N" fails on the first call to the named operation.
    const FaultRule first = ParseFaultRule("IPCB_Net.AddPCBObject");
    EXPECT_EQ(first.operation, "IPCB_Net.AddPCBObject");
    EXPECT_EQ(first.onCall, 1);
    auto p = Parse({"run", "RunAutoTessaro", "d.json", "--fail", "IPCB_Net.AddPCBObject:4",
                    "--fail", "IPCB_ServerInterface.PostProcess:12"});
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    ASSERT_EQ(p.inv.run.faults.size(), 2u);
    EXPECT_EQ(p.inv.run.faults[0].operation, "IPCB_Net.AddPCBObject");
    EXPECT_EQ(p.inv.run.faults[0].onCall, 4);
    EXPECT_EQ(p.inv.run.faults[1].operation, "IPCB_ServerInterface.PostProcess");
    EXPECT_EQ(p.inv.run.faults[1].onCall, 12);
    // Refused: no dot, an empty type, an empty method, call number 0, an empty number, a negative
    // number and a non-number.
    for (const char* bad : {"AddPCBObject", ".AddPCBObject", "IPCB_Net.", "IPCB_Net.Add:0",
                            "IPCB_Net.Add:", "IPCB_Net.Add:-1", "IPCB_Net.Add:x"}) {
        EXPECT_THROW(ParseFaultRule(bad), std::invalid_argument) << bad;
        auto refused = Parse({"run", "RunAutoTessaro", "d.json", "--fail", bad});
        // Whatever makes ParseFaultRule throw also makes the whole run command refuse with exit
        // code 2.
        EXPECT_EQ(refused.inv.exitCode, 2) << bad;
    }
}

// "-1.5,-2" begins with a dash, yet it is taken as the value of --pick rather than as an unknown
// option.
TEST(ArgumentsTest, NegativePointsAreTakenAsPicksNotOptions) {
    auto p = Parse({"run", "RunManualTessaro", "d.json", "--pick", "-1.5,-2"});
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    ASSERT_EQ(p.inv.run.picks.size(), 1u);
    EXPECT_DOUBLE_EQ(p.inv.run.picks[0].x, -1.5);
}

// Each option consumes exactly one following word, so the two positionals after the options still
// fill command and design path.
TEST(ArgumentsTest, OptionsBeforeThePositionalsTakeOneValueEach) {
    auto p =
        Parse({"run", "--answer", "Confirm=Yes", "--pick", "U1-1", "RunAutoTessaro", "d.json"});
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    EXPECT_EQ(p.inv.run.command, "RunAutoTessaro");
    EXPECT_EQ(p.inv.run.designPath, "d.json");
    EXPECT_EQ(p.inv.run.answers.size(), 1u);
    EXPECT_EQ(p.inv.run.picks.size(), 1u);
}

TEST(ArgumentsTest, HookQueriesGroupByTheirVerbs) {
    using V = std::vector<std::string>;
    // Each verb takes a fixed number of pads: one for swappable, subparts and candidates, two for
    // can-swap. A flat word list is cut into one query per verb.
    EXPECT_EQ(GroupHookQueries(V{"swappable", "U1-1", "can-swap", "U1-1", "U1-2", "subparts",
                                 "U2-3", "candidates", "U1-4"}),
              (V{"swappable U1-1", "can-swap U1-1 U1-2", "subparts U2-3", "candidates U1-4"}));
    // A query given as one quoted word is split on whitespace, so a double space collapses into
    // one in the output.
    EXPECT_EQ(GroupHookQueries(V{"can-swap U1-1  U1-2", "swappable U1-1"}),
              (V{"can-swap U1-1 U1-2", "swappable U1-1"}))
        << "quoted queries split into the same words";
    // can-swap has only one pad before the next verb begins, so the grouping throws.
    EXPECT_THROW(GroupHookQueries(V{"can-swap", "U1-1", "swappable", "U1-2"}),
                 std::invalid_argument);

    // --pair-mode is a flag taking no value, so "candidates" after it starts the query list.
    auto p =
        Parse({"hook", "d.json", "--pair-mode", "candidates", "U1-1", "--transcript", "h.jsonl"});
    ASSERT_FALSE(p.inv.exitCode) << p.err;
    EXPECT_EQ(p.inv.subcommand, Invocation::Subcommand::Hook);
    EXPECT_EQ(p.inv.hook.designPath, "d.json");
    EXPECT_TRUE(p.inv.hook.pairMode);
    EXPECT_EQ(p.inv.hook.transcriptPath, "h.jsonl");
    EXPECT_EQ(p.inv.hook.queries, V{"candidates U1-1"});
}

TEST(ArgumentsTest, RenderAndGenerate) {
    auto r = Parse({"render", "d.json", "--output", "d.svg"});
    ASSERT_FALSE(r.inv.exitCode) << r.err;
    EXPECT_EQ(r.inv.subcommand, Invocation::Subcommand::Render);
    EXPECT_EQ(r.inv.render.designPath, "d.json");
    EXPECT_EQ(r.inv.render.outputPath, "d.svg");

    auto g = Parse({"generate", "--seed", "9", "--banks", "2", "--pins-per-bank", "8", "--memories",
                    "0", "--connectors", "1", "--resistor-networks", "3", "--differential-pairs",
                    "5", "--output", "g.json"});
    ASSERT_FALSE(g.inv.exitCode) << g.err;
    const auto& o = g.inv.generate.generator;
    EXPECT_EQ(o.seed, 9u);
    EXPECT_EQ(o.banks, 2);
    EXPECT_EQ(o.pinsPerBank, 8);
    EXPECT_EQ(o.memories, 0);
    EXPECT_EQ(o.connectors, 1);
    EXPECT_EQ(o.resistorNetworks, 3);
    EXPECT_EQ(o.differentialPairs, 5);
    EXPECT_EQ(g.inv.generate.outputPath, "g.json");

    // Counts not given take the values of a default-built GeneratorOptions.
    auto d = Parse({"generate", "--output", "g.json"});
    ASSERT_FALSE(d.inv.exitCode) << d.err;
    EXPECT_EQ(d.inv.generate.generator.banks, generator::GeneratorOptions{}.banks);
}

}  // namespace

}  // namespace tessaro::test
