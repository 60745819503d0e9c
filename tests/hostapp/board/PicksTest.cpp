// The person's picks on the board: a location, and the object at one.
#include <gtest/gtest.h>

#include "platform/Person.h"
#include "support/BoardInspect.h"
#include "support/DesignBuilder.h"

namespace tessaro::test {
namespace {

using platform::BoardPoint;

class Picks : public ::testing::Test {
  protected:
    // person_ is declared before board_, so it exists before the board. It is installed as the
    // current person in the constructor body, and the destructor clears the global pointer before
    // person_ is destroyed.
    Picks() : board_(Data(), "/x/test.pcb", nullptr) { platform::SetCurrentPerson(&person_); }
    ~Picks() override { platform::SetCurrentPerson(nullptr); }

    static hostapp::design::BoardData Data() {
        auto data = Board({"A"});
        // U1's pad 5 is a 2 by 1 mm rectangle at the origin on net A. It reaches (0.5, 0), where
        // Track#0 also lies.
        data.components = {Component(
            "U1", "ID1", {Pad("5", 0, 0, "A", 1, hostapp::design::PadShape::Rectangular, 2, 1)})};
        data.pads = {Pad("7", 10, 0, "")};
        data.tracks = {Track(0, 0, 5, 0, "A")};
        data.vias = {Via(5, 0, "A")};
        return data;
    }

    host::IPCB_Primitive* At(double x, double y, host::ObjectSet kinds = host::AllObjects,
                             host::LayerSet layers = host::LayerSet::AllLayers()) {
        // Takes millimetres and passes internal units. Kinds and layers default to everything.
        return board_.GetObjectAtXYAskUserIfAmbiguous(Mm(x), Mm(y), kinds, layers);
    }

    // Scans the history from newest to oldest and returns the options of the latest Choice, or an
    // empty list if no question was ever asked.
    std::vector<std::string> LastOptions() const {
        for (auto it = person_.History().rbegin(); it != person_.History().rend(); ++it)
            if (it->kind == platform::Interaction::Kind::Choice) return it->options;
        return {};
    }

    platform::ScriptedPerson person_;
    hostapp::Board board_;
};

TEST_F(Picks, ChooseLocationAnswersThePersonsPointOrCancel) {
    // Two scripted answers for the same prompt: a point, then a cancel given as nullopt.
    person_.ExpectPick("Choose Sub-Net to move", BoardPoint{120, -340})
        .ExpectPick("Choose Sub-Net to move", std::nullopt);
    std::int32_t x = 0, y = 0;
    EXPECT_TRUE(board_.ChooseLocation(x, y, u"Choose Sub-Net to move"));
    // The picked point is given straight through in internal units, with no scaling.
    EXPECT_EQ(std::make_pair(x, y), std::make_pair(120, -340));
    EXPECT_FALSE(board_.ChooseLocation(x, y, u"Choose Sub-Net to move"));
    // Zero remaining shows that both scripted answers were used, one per call.
    EXPECT_EQ(person_.Remaining(), 0u);
}

TEST_F(Picks, OneObjectAtThePointIsTakenWithoutAsking) {
    EXPECT_EQ(NameOf(board_, At(10, 0)), "Pad 7");
    // At (3, 0) the track is the only copper, and with the layer-1 filter it is taken without a
    // question.
    EXPECT_EQ(NameOf(board_, At(3, 0, host::AllObjects, host::LayerSet::Of({1}))), "Track#0");
    // Track#0 ends at (5, 0) inside the via, but the layer-74 filter leaves only the via.
    EXPECT_EQ(NameOf(board_, At(5, 0, host::AllObjects, host::LayerSet::Of({74}))), "Via#0");
    EXPECT_EQ(At(5, 0, host::MkSet(host::ePadObject)), nullptr);
    EXPECT_EQ(At(7, 3), nullptr);  // no copper there
    // None of the single-object or empty lookups asked the person anything.
    EXPECT_TRUE(person_.History().empty());
}

TEST_F(Picks, SeveralObjectsAreOfferedPadsFirst) {
    // The pad goes to the end of the board's order: it is offered first all the same.
    host::IPCB_Primitive* pad = board_.FindPadByRef("u1-5");
    ASSERT_NE(pad, nullptr);
    board_.RemovePCBObject(pad);
    board_.AddPCBObject(pad);

    // The three answers go to the three lookups below in order; an index of -1 means none was
    // chosen.
    person_.ExpectChoice(1).ExpectChoice(0).ExpectChoice(-1);
    const host::ObjectSet copper =
        host::MkSet(host::ePadObject, host::eTrackObject, host::eViaObject);
    // Index 1 gives the track, because the pad takes index 0 even though it is now last in the
    // board's order.
    EXPECT_EQ(NameOf(board_, At(0.5, 0, copper)), "Track#0");
    const auto options = LastOptions();
    ASSERT_EQ(options.size(), 2u);
    // rfind(prefix, 0) == 0 is a starts-with check; the rest of each option's text is left
    // unchecked.
    EXPECT_EQ(options[0].rfind("Pad U1-5 ", 0), 0u) << options[0];
    EXPECT_EQ(options[1].rfind("Track ", 0), 0u) << options[1];

    // Pad U1-5 does not reach (5, 0), so the options are the track and the via, with the track
    // first, and index 0 picks it.
    EXPECT_EQ(NameOf(board_, At(5, 0, copper)), "Track#0");  // the track ends inside the via
    EXPECT_EQ(LastOptions().size(), 2u);
    EXPECT_EQ(LastOptions()[1].rfind("Via ", 0), 0u) << LastOptions()[1];

    EXPECT_EQ(At(0.5, 0, copper), nullptr);  // the person chose none
    EXPECT_EQ(person_.Remaining(), 0u);
}

}  // namespace

}  // namespace tessaro::test
