/*
 * Covers the export-kicad and import-kicad commands on one copied KiCad board. SetUp copies the
 * fixture board into the test folder, keeps its text and imports it to design.json, so every test
 * starts from a design that matches the board on disk. The tests then export it back and check the
 * exit code, the error text and which files exist afterwards.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "support/CommandFolder.h"

namespace tessaro::test {
namespace {

class KicadCommands : public CommandFolder {
  protected:
    void SetUp() override {
        CommandFolder::SetUp();
        board_ = dir_ / "board.kicad_pcb";
        // The board is copied so tests can alter or overwrite it without touching the fixture.
        fs::copy_file(FixturePath("kicad/board-v8.kicad_pcb"), board_);
        original_ = ReadText(board_.string());
        const Outcome imported =
            Run({"import-kicad", board_.string(), "--output", In("design.json")});
        ASSERT_EQ(imported.exitCode, 0) << imported.err;
    }

    std::string In(const std::string& name) const { return (dir_ / name).string(); }

    fs::path board_;
    std::string original_;
};

TEST_F(KicadCommands, RefusesAChangedBoardAndWritesNothing) {
    // One appended newline is enough for export to see the board as changed since import, and
    // neither output file may appear.
    std::ofstream(board_, std::ios::app) << "\n";
    const Outcome outcome = Run({"export-kicad", In("design.json"), "--board", board_.string(),
                                 "--output", In("new.kicad_pcb"), "--changes", In("changes.csv")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("changed since the design was imported"), std::string::npos)
        << outcome.err;
    EXPECT_FALSE(fs::exists(In("new.kicad_pcb")));
    EXPECT_FALSE(fs::exists(In("changes.csv")));
}

// An unedited design writes the board back byte for byte, with a change list that holds only its
// header.
TEST_F(KicadCommands, WritesTheBoardAndTheChangeList) {
    const Outcome outcome = Run({"export-kicad", In("design.json"), "--board", board_.string(),
                                 "--output", In("new.kicad_pcb"), "--changes", In("changes.csv")});
    ASSERT_EQ(outcome.exitCode, 0) << outcome.err;
    EXPECT_EQ(ReadText(In("new.kicad_pcb")), original_);
    EXPECT_EQ(ReadText(In("changes.csv")), "reference,pad,old_net,new_net\n");
}

// Writing over the input board is refused whether it is named directly or through a symlink to it;
// only --in-place allows it, and the result still equals the original text.
TEST_F(KicadCommands, OverwritesTheBoardOnlyWhenAskedInPlace) {
    fs::create_symlink(board_, dir_ / "link.kicad_pcb");
    for (const std::string& target : {board_.string(), In("link.kicad_pcb")}) {
        const Outcome refused = Run(
            {"export-kicad", In("design.json"), "--board", board_.string(), "--output", target});
        EXPECT_EQ(refused.exitCode, 2) << target;
        EXPECT_NE(refused.err.find("is an input of this run"), std::string::npos) << refused.err;
    }
    const Outcome allowed = Run({"export-kicad", In("design.json"), "--board", board_.string(),
                                 "--output", board_.string(), "--in-place"});
    EXPECT_EQ(allowed.exitCode, 0) << allowed.err;
    EXPECT_EQ(ReadText(board_.string()), original_);
}

TEST_F(KicadCommands, RefusesWhatIsNotABoard) {
    // The net form is opened but the outer one is never closed.
    std::ofstream(In("broken.kicad_pcb")) << "(kicad_pcb (net 1 \"A\")";
    const Outcome outcome =
        Run({"import-kicad", In("broken.kicad_pcb"), "--output", In("broken.json")});
    EXPECT_EQ(outcome.exitCode, 2);
    EXPECT_NE(outcome.err.find("never closed"), std::string::npos) << outcome.err;
    EXPECT_FALSE(fs::exists(In("broken.json")));
}

}  // namespace
}  // namespace tessaro::test
