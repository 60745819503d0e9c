// `tessaro hook` through the built program: the plug-in's router hook asked about the pads of
// small boards, one JSON line per answer.
#include <string>
#include <vector>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using HookCommand = CommandFolder;

// Each query word is followed by its pads: swappable, candidates and subparts take one, and
// can-swap takes two. Answers come in the order asked, after an opening line that reports whether
// the design was opened, so the expected list has one line more than there are queries.
TEST_F(HookCommand, AnswersPinModeQueriesInOrder) {
    const Outcome r = Run({"hook", Fixture("interactive-pins.json").string(), "swappable", "U1-1",
                           "candidates", "U1-3", "can-swap", "U1-1", "U1-1", "can-swap", "U1-1",
                           "U1-5", "can-swap", "U1-2", "J1-1", "subparts", "U1-1"});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    // In pin mode a pad may swap with itself, U1-1 with U1-5 is refused, and pads of two
    // components (U1-2, J1-1) are refused; subparts is null because no pairs are formed here.
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{
                  R"({"query":"open","opened":true})",
                  R"({"query":"swappable","pad":"U1-1","found":true})",
                  R"({"query":"candidates","pad":"U1-3","pads":["U1-1","U1-2","U1-3","U1-4"]})",
                  R"({"query":"can-swap","pads":["U1-1","U1-1"],"allowed":true})",
                  R"({"query":"can-swap","pads":["U1-1","U1-5"],"allowed":false})",
                  R"({"query":"can-swap","pads":["U1-2","J1-1"],"allowed":false})",
                  R"({"query":"subparts","pad":"U1-1","subparts":null})"}));
}

// --pair-mode makes the hook see pads in pairs: subparts lists each pair of the pad's group, and
// candidates gives an empty list for U1-1 in this mode.
TEST_F(HookCommand, AnswersPairModeQueries) {
    const Outcome r =
        Run({"hook", Fixture("interactive-pairs.json").string(), "--pair-mode", "subparts", "U1-3",
             "can-swap", "U1-1", "U1-2", "can-swap", "U1-1", "U1-4", "candidates", "U1-1"});

    // U1-1 and U1-2 form one pair, so swapping them is refused, while U1-1 with U1-4 is allowed
    // because they lie in different pairs of one group.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            R"({"query":"open","opened":true})",
            R"({"query":"subparts","pad":"U1-3","subparts":[["U1-2","U1-1"],["U1-4","U1-3"]]})",
            R"({"query":"can-swap","pads":["U1-1","U1-2"],"allowed":false})",
            R"({"query":"can-swap","pads":["U1-1","U1-4"],"allowed":true})",
            R"({"query":"candidates","pad":"U1-1","pads":[]})"}));
}

TEST_F(HookCommand, APairLineWithoutItsPartnerSwapsWithNothing) {
    // U1-5 carries LONE_P; LONE_N is not on U1, so U1-5 is in U1's pair group but in no pair.
    const Outcome r = Run({"hook", Fixture("pair-without-partner.json").string(), "--pair-mode",
                           "can-swap", "U1-5", "U1-1", "can-swap", "U1-2", "U1-5", "can-swap",
                           "U1-1", "U1-3", "subparts", "U1-5"});

    // The lone pad is refused both as the first and as the second pad, while the complete pairs
    // still swap, and its subparts answer still lists its group's two complete pairs.
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(
        Lines(r.out),
        (std::vector<std::string>{
            R"({"query":"open","opened":true})",
            R"({"query":"can-swap","pads":["U1-5","U1-1"],"allowed":false})",
            R"({"query":"can-swap","pads":["U1-2","U1-5"],"allowed":false})",
            R"({"query":"can-swap","pads":["U1-1","U1-3"],"allowed":true})",
            R"({"query":"subparts","pad":"U1-5","subparts":[["U1-2","U1-1"],["U1-4","U1-3"]]})"}));
}

// A design that no project holds still exits 0: opened is false, and every later query answers as
// though the pad were unknown.
TEST_F(HookCommand, ABoardOutsideEveryProjectIsNotOpened) {
    const Outcome r = Run({"hook", Fixture("interactive-noproject.json").string(), "swappable",
                           "U1-1", "candidates", "U1-1"});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{R"({"query":"open","opened":false})",
                                        R"({"query":"swappable","pad":"U1-1","found":false})",
                                        R"({"query":"candidates","pad":"U1-1","pads":[]})"}));
}

TEST_F(HookCommand, WritesTheMessagesOfTheAnalysisToTheTranscript) {
    // A pad without schematic pin: the hook lists it in the message list instead of asking.
    const fs::path design = Fixture("interactive-pins.json");
    // The fixture is edited in place: pad 7 is added to the first component with an empty net and
    // written back before the run.
    nlohmann::json data = nlohmann::json::parse(ReadText(design));
    auto& u1 = data["board"]["components"][0];
    // The edit assumes the first component is U1; if the fixture's order changes, this stops the
    // test instead of adding the pad to another component.
    ASSERT_EQ(u1["designator"], "U1");
    u1["pads"].push_back({{"name", "7"},
                          {"at", {12, 0}},
                          {"layer", "top"},
                          {"shape", "rect"},
                          {"size", {1, 1}},
                          {"net", ""}});
    std::ofstream(design, std::ios::trunc) << data.dump(2);
    const fs::path transcript = dir_ / "t.jsonl";

    const Outcome r =
        Run({"hook", design.string(), "--transcript", transcript.string(), "swappable", "U1-7"});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(Lines(r.out),
              (std::vector<std::string>{R"({"query":"open","opened":true})",
                                        R"({"query":"swappable","pad":"U1-7","found":false})"}));
    // Only events of kind message are gathered, other transcript events are skipped, and each
    // message must name the board document.
    std::vector<std::string> texts;
    for (const nlohmann::json& event : JsonLines(ReadText(transcript))) {
        if (event.at("event") != "message") continue;
        EXPECT_EQ(event.at("document"), "pins.pcb");
        texts.push_back(event.at("text"));
    }
    EXPECT_EQ(texts, (std::vector<std::string>{"PCB Pin 7 cannot be matched to a schematic pin",
                                               "1 Pins could not be matched to Schematic Pins"}));
}

// Refusals exit with 2 before any answer is written: the valid swappable query ahead of the
// unknown U7-3 gets no line either, and the error names the bad pad.
TEST_F(HookCommand, RefusesUnknownPadsAndBadDesignsWithTwo) {
    const fs::path design = Fixture("interactive-pins.json");
    const Outcome unknownPad =
        Run({"hook", design.string(), "swappable", "U1-1", "can-swap", "U1-1", "U7-3"});
    EXPECT_EQ(unknownPad.exitCode, 2);
    EXPECT_EQ(unknownPad.out, "") << "nothing is answered when a query cannot be";
    EXPECT_NE(unknownPad.err.find("U7-3"), std::string::npos) << unknownPad.err;

    // "swap" is not a query word, so it is refused the same way.
    const Outcome unknownQuery = Run({"hook", design.string(), "swap", "U1-1"});
    EXPECT_EQ(unknownQuery.exitCode, 2);
    EXPECT_EQ(unknownQuery.out, "");

    const fs::path broken = dir_ / "broken.json";
    // The file carries the right format and version but an extra colour field, which is enough to
    // reject the design with an error that names the file.
    std::ofstream(broken) << "{\"format\": \"tessaro-design\", \"version\": 1, \"colour\": 3}";
    const Outcome badDesign = Run({"hook", broken.string(), "swappable", "U1-1"});
    EXPECT_EQ(badDesign.exitCode, 2);
    EXPECT_NE(badDesign.err.find("broken.json"), std::string::npos) << badDesign.err;
}

}  // namespace
}  // namespace tessaro::test
