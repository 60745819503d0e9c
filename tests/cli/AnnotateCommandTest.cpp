// Back-annotation through the built program: `tessaro annotate` after a swap, and
// `tessaro run ... --annotate`, leave a design whose schematic agrees with its board, from
// which the next run starts where the last one left off.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <regex>
#include <string>
#include <vector>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

using AnnotateCommand = CrossedDesignFolder;

// Every schematic pin whose net is not its pad's ("U1-1: pin A, pad B"), matching schematic
// and board components by unique id (the board's may carry the sheet's path before it) and
// pins by designator. A pin without a pad is no disagreement.
std::vector<std::string> Disagreements(const nlohmann::json& design) {
    std::vector<std::string> found;
    // Counts every pin that met a pad, so an empty result cannot come merely from ids or
    // designators that never matched.
    int pinsCompared = 0;
    for (const auto& sheet : design.at("schematics"))
        for (const auto& component : sheet.at("components")) {
            const std::string id = component.at("uniqueId");
            for (const auto& part : design.at("board").at("components")) {
                const std::string boardId = part.at("uniqueId");
                if (boardId != id && !boardId.ends_with("\\" + id)) continue;
                for (const auto& pin : component.at("pins"))
                    for (const auto& pad : part.at("pads")) {
                        if (pad.at("name") != pin.at("designator")) continue;
                        ++pinsCompared;
                        // A pad without a "net" key reads as "", which disagrees with any pin
                        // whose net is not empty; a pin without "net" makes `at` throw.
                        const std::string padNet = pad.value("net", ""), pinNet = pin.at("net");
                        if (padNet != pinNet)
                            found.push_back(component.at("designator").get<std::string>() + "-" +
                                            pin.at("designator").get<std::string>() + ": pin " +
                                            pinNet + ", pad " + padNet);
                    }
            }
        }
    // Without this check, a design whose ids never matched would pass as fully agreeing.
    EXPECT_GT(pinsCompared, 0) << "no schematic pin met its pad";
    return found;
}

// Parsing throws on text that is not JSON, which fails the test that called it.
nlohmann::json ReadDesign(const fs::path& path) {
    return nlohmann::json::parse(ReadText(path));
}

// The seeded run swaps U1's pads on the board only; annotate must then copy each pad's net onto
// its schematic pin, print one line per change and leave the board as it was.
TEST_F(AnnotateCommand, GivesEverySchematicPinItsPadsNetAndPrintsEachChange) {
    const fs::path swapped = dir_ / "swapped.json", annotated = dir_ / "annotated.json";
    ASSERT_EQ(Run({"run", "RunAutoTessaro", design_.string(), "--yes", "--seed", "1", "--output",
                   swapped.string()})
                  .exitCode,
              0);
    // Pin 1 still carries A while its pad now has B, and pin 2 the reverse: the schematic lags the
    // board.
    ASSERT_EQ(Disagreements(ReadDesign(swapped)),
              (std::vector<std::string>{"U1-1: pin A, pad B", "U1-2: pin B, pad A"}))
        << "the run swaps the pads only";

    const Outcome r = Run({"annotate", swapped.string(), "--output", annotated.string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    // Each line reads "<component> pin <pin>: <old net> -> <new net>"; pin 1 was A and its pad
    // holds B, hence "A -> B".
    EXPECT_EQ(Lines(r.out), (std::vector<std::string>{"U1 pin 1: A -> B", "U1 pin 2: B -> A"}));
    const nlohmann::json result = ReadDesign(annotated);
    EXPECT_TRUE(Disagreements(result).empty());
    // The same pad nets before and after show that annotate edited only the schematic side.
    EXPECT_EQ(PadNets(result, {"U1-1", "U1-2", "J1-1", "J1-2"}),
              PadNets(ReadDesign(swapped), {"U1-1", "U1-2", "J1-1", "J1-2"}))
        << "the board is left as it is";

    // Writes over swapped.json, which is no longer read; an empty standard output shows a second
    // pass finds no pin to change.
    const Outcome again = Run({"annotate", annotated.string(), "--output", swapped.string()});
    EXPECT_EQ(again.exitCode, 0) << again.err;
    EXPECT_EQ(again.out, "") << "an annotated design has nothing left to change";
}

// Refusal means exit code 2, a message naming the missing option, and the folder's file list
// unchanged.
TEST_F(AnnotateCommand, WithoutOutputIsRefusedAndWritesNothing) {
    const std::vector<std::string> before = FilesLeft();

    const Outcome r = Run({"annotate", design_.string()});

    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find("--output"), std::string::npos) << r.err;
    EXPECT_EQ(FilesLeft(), before);
}

TEST_F(AnnotateCommand, ARunThatAnnotatesLeavesADesignTheNextRunStartsFrom) {
    const fs::path generated = dir_ / "generated.json", first = dir_ / "first.json",
                   second = dir_ / "second.json";
    ASSERT_EQ(Run({"generate", "--seed", "2", "--banks", "2", "--pins-per-bank", "12", "--memories",
                   "1", "--output", generated.string()})
                  .exitCode,
              0);

    const Outcome r =
        Run({"run", "RunAutoTessaro", generated.string(), "--yes", "--seed", "1", "--annotate",
             "--output", first.string(), "--transcript", (dir_ / "first.jsonl").string()});

    ASSERT_EQ(r.exitCode, 0) << r.err;
    const nlohmann::json result = ReadDesign(first);
    EXPECT_TRUE(Disagreements(result).empty());
    // With --annotate the run prints the schematic changes it made, each in the same one-line form
    // annotate uses.
    const std::vector<std::string> changes = Lines(r.out);
    EXPECT_FALSE(changes.empty()) << "the run moved nets and the schematic followed";
    for (const std::string& line : changes)
        EXPECT_TRUE(std::regex_match(line, std::regex(R"(\S+ pin \S+: \S+ -> \S+)"))) << line;

    const Outcome next =
        Run({"run", "RunAutoTessaro", first.string(), "--yes", "--seed", "1", "--output",
             second.string(), "--transcript", (dir_ / "second.jsonl").string()});

    ASSERT_EQ(next.exitCode, 0) << next.err;
    const Figures was = ReportFigures(dir_ / "first.jsonl");
    const Figures is = ReportFigures(dir_ / "second.jsonl");
    // Guards the two checks below: if the first run had left the board as it was, they would hold
    // trivially.
    EXPECT_NE(was.crossingsFrom, was.crossingsTo) << "the first run changed the board";
    // The second run's starting figures equal the first run's final ones, so the annotated file
    // carries the board the first run left.
    EXPECT_EQ(is.lengthFrom, was.lengthTo);
    EXPECT_EQ(is.crossingsFrom, was.crossingsTo);
}

}  // namespace
}  // namespace tessaro::test
