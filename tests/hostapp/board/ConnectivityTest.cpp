// A net's connected pieces: copper grouped by touching on a layer the objects share.
#include <gtest/gtest.h>

#include "support/BoardInspect.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using Pieces = std::vector<std::vector<std::string>>;

// Pieces are listed by the board order of their first member, and pads come before tracks, so lone
// pad 3 comes before the lone second track.
TEST(ConnectedPieces, TracksJoinPadsAndPiecesFollowBoardOrder) {
    auto data = Board({"N"});
    data.pads = {Pad("1", 0, 0, "N"), Pad("2", 10, 0, "N"), Pad("3", 20, 0, "N")};
    // The second track touches nothing; the first joins pads 1 and 2.
    data.tracks = {Track(0, 0, 10, 0, "N"), Track(30, 5, 40, 5, "N")};
    hostapp::Board board(data, "/x/test.pcb", nullptr);

    EXPECT_EQ(PieceNames(board, "N"),
              (Pieces{{"Pad 1", "Pad 2", "Track#0"}, {"Pad 3"}, {"Track#1"}}));
}

TEST(ConnectedPieces, ArcsAndFillsJoinTheCopperTheyTouch) {
    auto data = Board({"N"});
    data.pads = {Pad("1", 3, 0, "N"), Pad("2", 0, 3, "N"), Pad("3", 20, 0, "N"),
                 Pad("4", 24, 0, "N")};
    // Radius 3 about the origin, from 0 to 90 degrees: the arc's ends are (3, 0) and (0, 3), the
    // two pad centres.
    data.arcs = {Arc(0, 0, 3, 0, 90, "N")};  // from pad 1 to pad 2, counter-clockwise
    // The fill covers x from 19 to 25, so it reaches both pad 3 at x 20 and pad 4 at x 24.
    data.fills = {{At(19, -1), At(25, 1), 1, "N"}};
    hostapp::Board board(data, "/x/test.pcb", nullptr);

    EXPECT_EQ(PieceNames(board, "N"),
              (Pieces{{"Pad 1", "Pad 2", "Arc#0"}, {"Pad 3", "Pad 4", "Fill#0"}}));
}

// A via joins copper only on the layers of its span; a mid-layer 2 track (layer 3) tests the
// inner end of the span.
struct ViaSpanCase {
    // The first and last layers of the via's span.
    int from, to;
    Pieces expected;
    friend void PrintTo(const ViaSpanCase& c, std::ostream* os) {
        *os << "layers " << c.from << " to " << c.to;
    }
};

class ViaSpan : public ::testing::TestWithParam<ViaSpanCase> {};

// Pad T and the first track are on layer 1, pad B and the second track on layer 32, and the third
// track runs on layer 3 from the via at (5, 0). The via joins only those of these layers that fall
// within its span.
TEST_P(ViaSpan, JoinsOnlyTheLayersItSpans) {
    const ViaSpanCase& c = GetParam();
    auto data = Board({"N"});
    data.pads = {Pad("T", 0, 0, "N", 1), Pad("B", 10, 0, "N", 32)};
    data.tracks = {Track(0, 0, 5, 0, "N", 1), Track(5, 0, 10, 0, "N", 32),
                   Track(5, 0, 5, 5, "N", 3)};
    data.vias = {Via(5, 0, "N", c.from, c.to)};
    hostapp::Board board(data, "/x/test.pcb", nullptr);

    EXPECT_EQ(PieceNames(board, "N"), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Spans, ViaSpan,
    ::testing::Values(
        ViaSpanCase{1, 32, {{"Pad T", "Pad B", "Track#0", "Track#1", "Track#2", "Via#0"}}},
        ViaSpanCase{1, 3, {{"Pad T", "Track#0", "Track#2", "Via#0"}, {"Pad B", "Track#1"}}},
        ViaSpanCase{3, 32, {{"Pad T", "Track#0"}, {"Pad B", "Track#1", "Track#2", "Via#0"}}},
        ViaSpanCase{2, 2, {{"Pad T", "Track#0"}, {"Pad B", "Track#1"}, {"Track#2"}, {"Via#0"}}}),
    ByPrinted());

TEST(ConnectedPieces, MultiLayerPadsJoinEverySignalLayerButSmdPadsOnlyTheirOwn) {
    // The centre pad is first on the multi-layer, 74, and then on the top layer, 1; only on 74
    // does it reach the bottom track.
    for (int centreLayer : {74, 1}) {
        SCOPED_TRACE("centre pad on layer " + std::to_string(centreLayer));
        auto data = Board({"N"});
        data.pads = {Pad("H", 0, 0, "N", centreLayer, hostapp::design::PadShape::Round, 1.5, 1.5),
                     Pad("T", 5, 0, "N", 1), Pad("B", -5, 0, "N", 32)};
        // Both tracks end inside the centre pad: one on top, one on the bottom.
        data.tracks = {Track(0, 0, 5, 0, "N", 1), Track(0.3, 0, -5, 0, "N", 32)};
        hostapp::Board board(data, "/x/test.pcb", nullptr);

        const Pieces expected = centreLayer == 74
                                    ? Pieces{{"Pad H", "Pad T", "Pad B", "Track#0", "Track#1"}}
                                    : Pieces{{"Pad H", "Pad T", "Track#0"}, {"Pad B", "Track#1"}};
        EXPECT_EQ(PieceNames(board, "N"), expected);
    }
}

// Either flag takes the track out of the net's copper; the pads are 10 apart and do not touch
// without it.
TEST(ConnectedPieces, CopperThatDoesNotConductJoinsNothing) {
    auto data = Board({"N"});
    data.pads = {Pad("1", 0, 0, "N"), Pad("2", 10, 0, "N")};
    data.tracks = {Track(0, 0, 10, 0, "N")};
    hostapp::Board board(data, "/x/test.pcb", nullptr);
    hostapp::Primitive* track = hostapp::HostPrimitive(FirstOfKind(board, host::eTrackObject));

    track->SetExcludedFromConnectivity(true);
    EXPECT_EQ(PieceNames(board, "N"), (Pieces{{"Pad 1"}, {"Pad 2"}}));
    track->SetExcludedFromConnectivity(false);
    track->SetKeepout(true);
    EXPECT_EQ(PieceNames(board, "N"), (Pieces{{"Pad 1"}, {"Pad 2"}}));
    track->SetKeepout(false);
    EXPECT_EQ(PieceNames(board, "N"), (Pieces{{"Pad 1", "Pad 2", "Track#0"}}));
}

// The M track lies right across the two N pads, but the N pads stay two separate pieces.
TEST(ConnectedPieces, CopperOfOtherNetsDoesNotBridge) {
    auto data = Board({"N", "M"});
    data.pads = {Pad("1", 0, 0, "N"), Pad("2", 10, 0, "N")};
    data.tracks = {Track(0, 0, 10, 0, "M")};
    hostapp::Board board(data, "/x/test.pcb", nullptr);

    EXPECT_EQ(PieceNames(board, "N"), (Pieces{{"Pad 1"}, {"Pad 2"}}));
    EXPECT_EQ(PieceNames(board, "M"), (Pieces{{"Track#0"}}));
}

}  // namespace

}  // namespace tessaro::test
