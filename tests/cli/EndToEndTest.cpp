// The built `tessaro` program run as a user runs it, on small designs: exit codes, what it
// prints, what it writes and what it leaves alone.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using EndToEndTest = CrossedDesignFolder;

TEST_F(EndToEndTest, ABadDesignFileExitsWithTwoNamingFilePathAndReasonAndWritesNothing) {
    std::string text = ReadText(design_);
    // Six characters are replaced, the quoted key included, so the text keeps its length; if the
    // key were missing, find would return npos and replace would throw.
    text.replace(text.find("\"arcs\""), 6, "\"arks\"");
    std::ofstream(design_, std::ios::binary | std::ios::trunc) << text;
    const fs::path output = dir_ / "out.json", svg = dir_ / "out.svg";

    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--output",
                     output.string(), "--svg", svg.string()});

    EXPECT_EQ(r.exitCode, 2) << r.err;
    EXPECT_NE(r.err.find(design_.filename().string()), std::string::npos) << r.err;
    // The error is expected to give the bad key as a JSON Pointer path from the root.
    EXPECT_NE(r.err.find("/board/arks"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(svg));

    // A design file that does not exist also exits with 2 and writes nothing.
    Outcome missing = Run({"render", (dir_ / "nowhere.json").string(), "--output", svg.string()});
    EXPECT_EQ(missing.exitCode, 2);
    EXPECT_FALSE(fs::exists(svg));
}

TEST_F(EndToEndTest, BadArgumentsAndUnknownDocumentsExitWithTwo) {
    // The design path is missing, so the arguments themselves are rejected.
    EXPECT_EQ(Run({"run", "RunAutoTessaro"}).exitCode, 2);
    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--document", "other.sch"});
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("other.sch"), std::string::npos) << r.err;
    Outcome pad = Run({"run", "RunManualTessaro", design_.string(), "--pick", "U7-1"});
    EXPECT_EQ(pad.exitCode, 2);
    EXPECT_NE(pad.err.find("U7-1"), std::string::npos) << pad.err;
    const fs::path options = dir_ / "broken-options.json";
    // The store is valid JSON, yet the program must still refuse it, and the message must name the
    // store's path.
    std::ofstream(options) << "[1]";
    Outcome store =
        Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--options", options.string()});
    EXPECT_EQ(store.exitCode, 2);
    EXPECT_NE(store.err.find(options.string()), std::string::npos) << store.err;
}

TEST_F(EndToEndTest, InTestModeADialogPrintsItsCaptionAndTextAndEndsTheProcess) {
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";
    const std::string before = ReadText(design_);

    // The sheet document makes the command refuse; with --test-mode, that dialog goes to standard
    // output and the process ends with exit code 1.
    Outcome r =
        Run({"run", "RunAutoTessaro", design_.string(), "--document", "crossed.sch", "--test-mode",
             "--output", output.string(), "--transcript", transcript.string()});

    EXPECT_EQ(r.exitCode, 1) << r.err;
    EXPECT_EQ(r.out,
              "ShowDialogWithCaption withError Pin Swapping must be run from a PCB Document\n");
    EXPECT_FALSE(fs::exists(output)) << "a process ended by a dialog writes no design";
    // The transcript is still written when a dialog ends the run.
    EXPECT_TRUE(fs::exists(transcript));
    EXPECT_EQ(ReadText(design_), before);
}

TEST_F(EndToEndTest, WithoutTestModeTheErrorDialogIsPrintedTranscribedAndTheCommandRefuses) {
    const fs::path transcript = dir_ / "t.jsonl", output = dir_ / "out.json";
    const std::string before = ReadText(design_);

    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--document", "crossed.sch",
                     "--transcript", transcript.string(), "--output", output.string()});

    // Without test mode, the same refusal exits with 5, prints nothing on standard output, and
    // writes the message to standard error.
    EXPECT_EQ(r.exitCode, 5) << r.err;
    EXPECT_EQ(r.out, "");
    EXPECT_NE(r.err.find("error: Error: Pin Swapping must be run from a PCB Document\n"),
              std::string::npos)
        << r.err;
    EXPECT_FALSE(fs::exists(output)) << "a refused command writes no design";
    std::istringstream lines(ReadText(transcript));
    std::string first;
    std::getline(lines, first);
    // The whole first line is compared, so both the fields and their order in the written JSON are
    // checked.
    EXPECT_EQ(first,
              "{\"event\":\"dialog\",\"kind\":\"error\",\"caption\":\"Error\",\"text\":\"Pin "
              "Swapping must be run from a PCB Document\",\"buttons\":[\"OK\"],\"answer\":\"OK\"}");
    EXPECT_EQ(ReadText(design_), before) << "without --output the input stays as it was";
}

// The transcript's events other than status texts.
std::vector<nlohmann::json> Events(const std::string& transcript) {
    // Status events are dropped so tests can look at the last real event; a line that is not JSON
    // makes parse throw, and an empty transcript gives an empty list.
    std::vector<nlohmann::json> events;
    std::istringstream lines(transcript);
    for (std::string line; std::getline(lines, line);) {
        nlohmann::json event = nlohmann::json::parse(line);
        if (event.at("event") != "status") events.push_back(event);
    }
    return events;
}

TEST_F(EndToEndTest, AConfirmationWithoutAnswerExitsWithThreeAndWritesNothing) {
    const fs::path output = dir_ / "out.json", svg = dir_ / "out.svg", log = dir_ / "t.jsonl";

    // No --yes is given, so the first confirmation has no answer and the run must stop at it with
    // exit code 3.
    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--seed", "1", "--output",
                     output.string(), "--svg", svg.string(), "--transcript", log.string()});

    EXPECT_EQ(r.exitCode, 3) << r.err;
    EXPECT_NE(r.err.find("no answer for: "), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(output));
    EXPECT_FALSE(fs::exists(svg));
    // The question is the last thing that happened: nothing applied, no report.
    const auto events = Events(ReadText(log));
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.back().at("event"), "dialog");
    EXPECT_EQ(events.back().at("kind"), "confirmation");
    EXPECT_TRUE(events.back().at("answer").is_null()) << events.back().dump();
    // Standard error must be this single line, naming the caption of the question left unanswered.
    EXPECT_EQ(r.err, "no answer for: " + events.back().at("caption").get<std::string>() + "\n");
}

TEST_F(EndToEndTest, AFailedBoardUpdateExitsWithFourAndWritesNothing) {
    const fs::path output = dir_ / "out.json", log = dir_ / "t.jsonl";

    // The --fail argument makes the named board call fail, so the update breaks partway and the
    // run exits with 4.
    Outcome r =
        Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", "1", "--fail",
             "IPCB_Net.AddPCBObject:2", "--output", output.string(), "--transcript", log.string()});

    EXPECT_EQ(r.exitCode, 4) << r.err;
    EXPECT_FALSE(fs::exists(output));
    std::vector<std::string> captions;
    for (const auto& event : Events(ReadText(log)))
        if (event.at("event") == "dialog") captions.push_back(event.at("caption"));
    ASSERT_FALSE(captions.empty());
    EXPECT_EQ(captions.back(), "Error");
    // The last dialog is the error, and no results dialog may appear, since the run failed before
    // any report.
    EXPECT_EQ(std::count(captions.begin(), captions.end(), "Results From Net/Pin Optimization"), 0);
}

TEST_F(EndToEndTest, AnsweredRunWritesTheDesignOnlyWhereToldAndItReadsBack) {
    const fs::path output = dir_ / "out.json", svg = dir_ / "out.svg";
    const std::string before = ReadText(design_);

    Outcome r = Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", "1", "--output",
                     output.string(), "--svg", svg.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_EQ(ReadText(design_), before);
    ASSERT_TRUE(fs::exists(output));
    EXPECT_TRUE(fs::exists(svg));
    // What was written is a design the program reads again.
    Outcome again = Run({"render", output.string(), "--output", (dir_ / "again.svg").string()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
}

TEST_F(EndToEndTest, EscapeAfterPressesTheKeyThePlugInTurnsIntoTheAbortQuestion) {
    const fs::path generated = dir_ / "gen.json";
    ASSERT_EQ(Run({"generate", "--seed", "2", "--banks", "1", "--pins-per-bank", "8", "--memories",
                   "1", "--connectors", "0", "--resistor-networks", "0", "--differential-pairs",
                   "0", "--output", generated.string()})
                  .exitCode,
              0);
    const std::string abort =
        "{\"event\":\"dialog\",\"kind\":\"confirmation\",\"caption\":\"Confirm\",\"text\":"
        "\"Abort Pin/Net Optimization Yes/No?\",\"buttons\":[\"Yes\",\"No\"],\"answer\":"
        "\"No\"}";
    const fs::path pressed = dir_ / "pressed.jsonl", quiet = dir_ / "quiet.jsonl";

    // The abort question raised by --escape-after is answered No by caption, so the run goes on
    // and still exits 0.
    Outcome r = Run({"run", "RunAutoTessaro", generated.string(), "--yes", "--answer", "Confirm=No",
                     "--seed", "1", "--escape-after", "0", "--transcript", pressed.string()});
    ASSERT_EQ(r.exitCode, 0) << r.err;
    EXPECT_NE(ReadText(pressed).find(abort), std::string::npos) << ReadText(pressed);

    // The same run without --escape-after must not ask the abort question at all.
    Outcome q = Run({"run", "RunAutoTessaro", generated.string(), "--yes", "--seed", "1",
                     "--transcript", quiet.string()});
    ASSERT_EQ(q.exitCode, 0) << q.err;
    EXPECT_EQ(ReadText(quiet).find("Abort Pin/Net Optimization"), std::string::npos);
}

TEST_F(EndToEndTest, PointPicksAreInTheDesignFilesUnitAndTranscribedAsGiven) {
    const fs::path output = dir_ / "out.json", transcript = dir_ / "t.jsonl";

    // U1-1 sits at (0,0) and U1-2 at (2,0), 1 mm square: the second pick is inside U1-2.
    Outcome r = Run({"run", "RunManualTessaro", design_.string(), "--pick", "0,0", "--pick",
                     "2.2,-0.3", "--output", output.string(), "--transcript", transcript.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    std::vector<std::string> picks;
    std::istringstream lines(ReadText(transcript));
    for (std::string line; std::getline(lines, line);) {
        auto event = nlohmann::json::parse(line);
        if (event.at("event") == "pick") picks.push_back(event.at("answer"));
    }
    // The two picks are transcribed exactly as typed, followed by a "cancel" that ends the
    // picking.
    EXPECT_EQ(picks, (std::vector<std::string>{"0,0", "2.2,-0.3", "cancel"}));
    auto written = nlohmann::json::parse(ReadText(output));
    const auto& pads = written.at("board").at("components").at(0).at("pads");
    // Picking U1-1 and then U1-2 swaps their nets, so the pads read B and A.
    EXPECT_EQ(pads.at(0).at("net"), "B");
    EXPECT_EQ(pads.at(1).at("net"), "A");
}

TEST_F(EndToEndTest, GenerateWritesADesignThatRenders) {
    const fs::path generated = dir_ / "gen.json";
    // A single connector and no memory give a small design for this check.
    Outcome g = Run({"generate", "--seed", "3", "--banks", "1", "--pins-per-bank", "4",
                     "--memories", "0", "--connectors", "1", "--resistor-networks", "0",
                     "--differential-pairs", "0", "--output", generated.string()});
    ASSERT_EQ(g.exitCode, 0) << g.err;
    Outcome r = Run({"render", generated.string(), "--output", (dir_ / "gen.svg").string()});
    EXPECT_EQ(r.exitCode, 0) << r.err;
    // Only the presence of an svg element is checked, not the drawing.
    EXPECT_NE(ReadText(dir_ / "gen.svg").find("<svg"), std::string::npos);
}

}  // namespace

}  // namespace tessaro::test
