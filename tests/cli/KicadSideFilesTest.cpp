/*
 * Exercises the KiCad side files on a small crossed board: a swap file read at import, pin
 * constraints rewritten at export, and a swap file written back. One test carries the board
 * through import, an automatic run and export, and checks that every constraint line follows its
 * net. A parameterised test feeds bad argument sets to the commands and expects exit 2, a given
 * message and no new files. The fixture class supplies the three input files, and In() builds
 * paths in the test's folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <map>
#include <ostream>

#include "kicad/constraints/ConstraintFile.h"
#include "kicad/swap/SwapFile.h"
#include "support/CommandFolder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// The small crossed KiCad board (U1's four pads against J1's, in the opposite order), its swap
// side file and its pin constraints, copied into the test's folder.
class KicadSideFiles : public CommandFolder {
  protected:
    void SetUp() override {
        CommandFolder::SetUp();
        // The fixtures sit under kicad-swap, so that subfolder is made first.
        fs::create_directories(dir_ / "kicad-swap");
        board_ = Fixture("kicad-swap/crossed.kicad_pcb");
        swap_ = Fixture("kicad-swap/crossed-swap.json");
        pcf_ = Fixture("kicad-swap/crossed.pcf");
    }

    std::string In(const std::string& name) const { return (dir_ / name).string(); }

    fs::path board_, swap_, pcf_;
};

nlohmann::json ReadJson(const std::string& path) {
    return nlohmann::json::parse(ReadText(path));
}

TEST_F(KicadSideFiles, ImportRunExportMovesTheConstraintsWithTheirNets) {
    const Outcome imported =
        Run({"import-kicad", board_.string(), "--swap", swap_.string(), "--output", In("d.json")});
    ASSERT_EQ(imported.exitCode, 0) << imported.err;
    const nlohmann::json before = ReadJson(In("d.json"));
    // The swap file marks U1 swappable and puts each of its pins in group IO.
    EXPECT_EQ(before["board"]["components"][0]["pinSwap"], true);
    for (const auto& pin : before["schematics"][0]["components"][0]["pins"])
        EXPECT_EQ(pin["pinSwap"], "IO");

    const Outcome ran = Run(
        {"run", "RunAutoTessaro", In("d.json"), "--yes", "--seed", "1", "--output", In("o.json")});
    ASSERT_EQ(ran.exitCode, 0) << ran.err;
    const Outcome exported =
        Run({"export-kicad", In("o.json"), "--board", board_.string(), "--output",
             In("new.kicad_pcb"), "--constraints", pcf_.string(), "--fpga", "U1",
             "--constraints-output", In("new.pcf"), "--swap-output", In("s.json")});
    ASSERT_EQ(exported.exitCode, 0) << exported.err;
    // Five constraint lines mention four U1 pins, so the summary counts pins and lines separately.
    EXPECT_NE(exported.out.find("new.pcf: 4 pins of U1 moved, 5 lines changed"), std::string::npos)
        << exported.out;

    // Every line's port sits on the pin that now carries the net its old pin carried.
    const nlohmann::json after = ReadJson(In("o.json"));
    const std::string oldText = ReadText(pcf_.string()), newText = ReadText(In("new.pcf"));
    const auto oldPins = kicad::FindPinMentions(oldText, kicad::ConstraintFormat::Pcf);
    const auto newPins = kicad::FindPinMentions(newText, kicad::ConstraintFormat::Pcf);
    ASSERT_EQ(oldPins.size(), 5u);
    ASSERT_EQ(newPins.size(), oldPins.size());
    int moved = 0;
    // Mentions are paired by position: a line that named pin 3 before and names pin 5 after needs
    // U1-5's net after the run to equal U1-3's net before it.
    for (std::size_t i = 0; i < oldPins.size(); ++i) {
        const std::string oldPin = oldText.substr(oldPins[i].offset, oldPins[i].length);
        const std::string newPin = newText.substr(newPins[i].offset, newPins[i].length);
        EXPECT_EQ(PadNet(after, "U1-" + newPin), PadNet(before, "U1-" + oldPin))
            << oldPin << " -> " << newPin;
        // All five lines must name another pin, because the crossed board untangles only if every
        // connection moves.
        moved += oldPin != newPin;
    }
    EXPECT_EQ(moved, 5) << "the run untangles every connection";
    EXPECT_EQ(Lines(newText)[0], Lines(oldText)[0]) << "the comment stays";

    // The side file written back says what the one read said, with the footprint's path.
    const kicad::SwapFile written = kicad::ReadSwapFile(In("s.json"));
    kicad::SwapFile expected = kicad::ReadSwapFile(swap_.string());
    // A written swap file carries the footprint's path, which the input file lacks; the expected
    // file gets it so the serialised forms compare equal.
    expected.components[0].path = "/6a1e0c2e-0000-4000-8000-000000000001";
    EXPECT_EQ(kicad::SerializeSwapFile(written), kicad::SerializeSwapFile(expected));
}

struct Refusal {
    std::string name;
    std::vector<std::string> args;  // "{board}", "{pcf}", "{design}" stand for the fixtures,
                                    // "@NAME" for a file in the folder
    std::string message;
    // PrintTo gives gtest the case name, used in failure output and by ByPrinted.
    friend void PrintTo(const Refusal& c, std::ostream* os) { *os << c.name; }
};

class KicadSideFilesRefuse : public KicadSideFiles,
                             public ::testing::WithParamInterface<Refusal> {};

TEST_P(KicadSideFilesRefuse, WithExitTwoAndNothingWritten) {
    // The import makes d.json for the export cases before the file list is taken.
    ASSERT_EQ(Run({"import-kicad", board_.string(), "--output", In("d.json")}).exitCode, 0);
    std::string side = ReadText(swap_.string());
    // Replacing the first "A4" with "A9" names a pad U1 lacks, which the import must refuse.
    side.replace(side.find("\"A4\""), 4, "\"A9\"");
    std::ofstream(In("bad-swap.json")) << side;
    std::ofstream(In("pins.ucf")) << "NET x LOC = A1;\n";
    // Listing the folder before and after shows that a refused command left no file behind,
    // partial or whole.
    const std::vector<std::string> before = FilesLeft();
    const std::map<std::string, std::string> names{
        {"{board}", board_.string()}, {"{pcf}", pcf_.string()}, {"{design}", In("d.json")}};
    std::vector<std::string> args;
    // Placeholders become fixture paths, "@name" becomes a path in the folder, and anything else
    // passes unchanged.
    for (const std::string& arg : GetParam().args)
        args.push_back(names.contains(arg)    ? names.at(arg)
                       : arg.starts_with("@") ? In(arg.substr(1))
                                              : arg);
    const Outcome r = Run(args);
    EXPECT_EQ(r.exitCode, 2);
    EXPECT_NE(r.err.find(GetParam().message), std::string::npos) << r.err;
    EXPECT_EQ(FilesLeft(), before);
}

const std::vector<std::string> kExport{"export-kicad", "{design}", "--board",
                                       "{board}",      "--output", "@new.kicad_pcb"};

// Appends the given options to the base export command line.
std::vector<std::string> Export(std::vector<std::string> more) {
    std::vector<std::string> args = kExport;
    args.insert(args.end(), more.begin(), more.end());
    return args;
}

// Each case gives an argument list and a piece of the expected error; the first case runs an
// import and the others run exports.
INSTANTIATE_TEST_SUITE_P(
    Commands, KicadSideFilesRefuse,
    ::testing::Values(
        Refusal{"SwapFileWithAPadTheFootprintLacks",
                {"import-kicad", "{board}", "--swap", "@bad-swap.json", "--output", "@d2.json"},
                "bad-swap.json: /components/U1/pinGroups/IO/3: U1 has no pad \"A9\""},
        Refusal{"ConstraintsWithoutFpga",
                Export({"--constraints", "{pcf}", "--constraints-output", "@n.pcf"}), "--fpga"},
        Refusal{"UnknownConstraintFormat",
                Export({"--constraints", "@pins.ucf", "--fpga", "U1", "--constraints-output",
                        "@n.ucf"}),
                "unknown constraint format"},
        Refusal{
            "FpgaTheBoardLacks",
            Export({"--constraints", "{pcf}", "--fpga", "U7", "--constraints-output", "@n.pcf"}),
            "--fpga U7: the design has no footprint of that reference"}),
    ByPrinted());

}  // namespace
}  // namespace tessaro::test
