// Iterating a board: by kinds and layers, by area through the spatial index, and over one
// component's pads.
#include <gtest/gtest.h>

#include "support/BoardInspect.h"
#include "support/DesignBuilder.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

using Names = std::vector<std::string>;

// Nothing carries a net, so no connection lines join the objects listed.
hostapp::design::BoardData Sample() {
    // An empty net list keeps every object off any net, so the walks below list only the objects
    // themselves and never connection lines.
    auto data = Board({});
    // U1's pads sit at (0, 0) and (2, 0) mm and are named by the component, as "Pad U1-1" and "Pad
    // U1-2".
    data.components = {Component("U1", "ID1", {Pad("1", 0, 0, ""), Pad("2", 2, 0, "")})};
    // The free pad H lies far from everything else and sits on layer 74, the layer the via is
    // found on in the multi-layer case.
    data.pads = {Pad("H", 10, 10, "", 74, hostapp::design::PadShape::Round, 1.5, 1.5)};
    // Track#0 runs under U1's two pads. Track#1 is on layer 32, and it alone is on that layer
    // among the tracks.
    data.tracks = {Track(0, 0, 2, 0, ""), Track(5, 5, 8, 5, "", 32)};
    data.vias = {Via(10, 0, "")};
    // The arc sweeps 0 to 180 degrees about (20, 20) with radius 1, so only the half above its
    // centre exists; the two arc cases probe just below and just above that centre.
    data.arcs = {Arc(20, 20, 1, 0, 180, "")};
    data.fills = {{At(30, 0), At(32, 2), 32, ""}};
    return data;
}

// Collects each object's name in the iterator's order, starting again from FirstPCBObject, so one
// iterator can be walked twice, as the edge test does after changing its area.
Names Walk(hostapp::Board& board, host::IPCB_Iterator& it) {
    Names out;
    for (auto* p = it.FirstPCBObject(); p; p = it.NextPCBObject()) out.push_back(NameOf(board, p));
    return out;
}

// The corners are in millimetres and converted by the test. `what` names the case, and PrintTo
// makes gtest print that name instead of the raw fields.
struct AreaCase {
    const char* what;
    double x1, y1, x2, y2;
    host::ObjectSet kinds;
    host::LayerSet layers;
    Names expected;
    friend void PrintTo(const AreaCase& c, std::ostream* os) { *os << c.what; }
};

class SpatialIterator : public ::testing::TestWithParam<AreaCase> {};

TEST_P(SpatialIterator, FindsWhatMeetsTheAreaOfTheKindsAndLayers) {
    const AreaCase& c = GetParam();
    hostapp::Board board(Sample(), "/x/test.pcb", nullptr);
    auto it = board.SpatialIterator_Create();
    it->AddFilter_ObjectSet(c.kinds);
    it->AddFilter_LayerSet(c.layers);
    // The kind, layer and area filters all apply together: "pads only" uses the same area as
    // "around U1" and loses Track#0.
    it->AddFilter_Area(Mm(c.x1), Mm(c.y1), Mm(c.x2), Mm(c.y2));
    EXPECT_EQ(Walk(board, *it), c.expected) << c.what;
}

const host::LayerSet kAll = host::LayerSet::AllLayers();

INSTANTIATE_TEST_SUITE_P(
    Cases, SpatialIterator,
    ::testing::Values(
        AreaCase{
            "around U1", -1, -1, 3, 1, host::AllObjects, kAll, {"Pad U1-1", "Pad U1-2", "Track#0"}},
        AreaCase{"corners given in any order",
                 3,
                 1,
                 -1,
                 -1,
                 host::AllObjects,
                 kAll,
                 {"Pad U1-1", "Pad U1-2", "Track#0"}},
        AreaCase{"pads only",
                 -1,
                 -1,
                 3,
                 1,
                 host::MkSet(host::ePadObject),
                 kAll,
                 {"Pad U1-1", "Pad U1-2"}},
        AreaCase{"bottom tracks",
                 -5,
                 -5,
                 40,
                 40,
                 host::MkSet(host::eTrackObject),
                 host::LayerSet::Of({32}),
                 {"Track#1"}},
        AreaCase{"multi-layer",
                 -5,
                 -5,
                 40,
                 40,
                 host::AllObjects,
                 host::LayerSet::Of({74}),
                 {"Pad H", "Via#0"}},
        AreaCase{"the arc's bounding rectangle reaches only above its centre",
                 18,
                 18.5,
                 22,
                 19.5,
                 host::AllObjects,
                 kAll,
                 {}},
        AreaCase{"inside the arc's bounding rectangle",
                 19.5,
                 20.5,
                 20.5,
                 20.6,
                 host::AllObjects,
                 kAll,
                 {"Arc#0"}},
        AreaCase{"bottom fills",
                 31,
                 1,
                 31.5,
                 1.5,
                 host::MkSet(host::eFillObject),
                 host::LayerSet::Of({32}),
                 {"Fill#0"}},
        AreaCase{"empty", 50, 50, 60, 60, host::AllObjects, kAll, {}}),
    ByPrinted());

// The first area shares only the pad's top-right corner, and it still finds the pad, so touching
// counts. Moving that corner out by one internal unit on each axis finds nothing.
TEST(SpatialIteratorEdge, AnAreaTouchingABoundingRectangleMeetsIt) {
    hostapp::Board board(Sample(), "/x/test.pcb", nullptr);
    const host::Rect r = board.FindPadByRef("U1-1")->BoundingRectangle();
    auto it = board.SpatialIterator_Create();
    it->AddFilter_ObjectSet(host::MkSet(host::ePadObject));
    it->AddFilter_Area(r.right, r.top, r.right + 10, r.top + 10);
    EXPECT_EQ(Walk(board, *it), Names{"Pad U1-1"});
    it->AddFilter_Area(r.right + 1, r.top + 1, r.right + 10, r.top + 10);
    EXPECT_EQ(Walk(board, *it), Names{});
}

// A line gets its ends one at a time; the board may put off re-indexing it until its
// modification ends, but a search of an area in between must still find it where it is.
TEST(SpatialIteratorEdge, FindsAReshapedLineWhereItIsDuringAndAfterItsModification) {
    hostapp::PcbServer server;
    hostapp::Board& board = server.OpenBoard(Sample(), "/x/test.pcb");
    // The connection comes from the server's factory and is then placed on the board, so it is
    // indexed like any other object.
    host::IPCB_Connection* line = server.CreateConnection();
    line->SetX2(Mm(1));
    line->SetY2(Mm(1));
    board.AddPCBObject(line);
    // Counts connection objects meeting a 1 mm square whose lower-left corner is (x, y) mm.
    const auto find = [&](double x, double y) {
        auto it = board.SpatialIterator_Create();
        it->AddFilter_ObjectSet(host::MkSet(host::eConnectionObject));
        it->AddFilter_Area(Mm(x), Mm(y), Mm(x + 1), Mm(y + 1));
        return Walk(board, *it).size();
    };
    ASSERT_EQ(find(0, 0), 1u);

    line->BeginModify();
    line->SetX1(Mm(40));
    line->SetY1(Mm(40));
    line->SetX2(Mm(45));
    line->SetY2(Mm(45));
    // All four ends have moved before EndModify, yet the old place is already empty and the new
    // one already holds the line.
    EXPECT_EQ(find(0, 0), 0u) << "during the modification";
    EXPECT_EQ(find(41, 41), 1u) << "during the modification";
    // With the start at (60, 60) and the end still at (45, 45), the line spans 45 to 60 mm on both
    // axes, so the square at 41 misses it and the one at 50 lies on its diagonal.
    line->SetX1(Mm(60));
    line->SetY1(Mm(60));
    line->EndModify();
    EXPECT_EQ(find(41, 41), 0u) << "after the modification";
    EXPECT_EQ(find(50, 50), 1u) << "after the modification";

    // Taken off the board while its re-indexing waits: gone from every search.
    line->BeginModify();
    line->SetX1(Mm(0));
    line->SetY1(Mm(0));
    // Removed between BeginModify and EndModify: the pending re-index on EndModify must not put
    // the line back at either its old or its new place.
    board.RemovePCBObject(line);
    line->EndModify();
    EXPECT_EQ(find(0, 0), 0u);
    EXPECT_EQ(find(50, 50), 0u);
}

// The board's order is the component pads, then the free pads, tracks, arcs, vias and fills.
TEST(BoardIterator, ListsTheBoardInOrderAndDropsRemovedObjects) {
    hostapp::Board board(Sample(), "/x/test.pcb", nullptr);
    auto it = board.BoardIterator_Create();
    EXPECT_EQ(Walk(board, *it), (Names{"Pad U1-1", "Pad U1-2", "Pad H", "Track#0", "Track#1",
                                       "Arc#0", "Via#0", "Fill#0"}));

    // Index 6 is the via in the order checked just above: three pads, two tracks, one arc, then
    // the via.
    host::IPCB_Primitive* via = board.Objects()[6]->Interface();
    board.RemovePCBObject(via);
    auto after = board.BoardIterator_Create();
    after->AddFilter_ObjectSet(host::MkSet(host::eViaObject, host::eTrackObject));
    after->AddFilter_LayerSet(host::LayerSet::Of({1, 74}));
    // The via is gone, and Track#1 sits on layer 32, outside {1, 74}, so only Track#0 remains.
    EXPECT_EQ(Walk(board, *after), Names{"Track#0"});
    // The board drops the object from its lists but does not destroy it, so it can still be
    // queried and added back.
    EXPECT_EQ(via->ObjectId(), host::eViaObject);  // removed, still alive
    EXPECT_EQ(via->GetLayer(), host::eMultiLayer);

    board.AddPCBObject(via);  // comes back at the end of the board's order
    EXPECT_EQ(NameOf(board, board.Objects().back()), "Via#0");
}

TEST(GroupIterator, ListsAComponentsPadsInTheFilesOrder) {
    auto data = Sample();
    // Pad 10 goes first in the component's list and on layer 32, so the group's order follows the
    // list rather than the pad numbers.
    data.components[0].pads.insert(data.components[0].pads.begin(), Pad("10", 4, 0, "", 32));
    hostapp::Board board(data, "/x/test.pcb", nullptr);
    host::IPCB_Component* u1 = board.ComponentByUniqueId(u"ID1");
    ASSERT_NE(u1, nullptr);

    auto all = u1->GroupIterator_Create();
    all->AddFilter_ObjectSet(host::MkSet(host::ePadObject));
    EXPECT_EQ(Walk(board, *all), (Names{"Pad U1-10", "Pad U1-1", "Pad U1-2"}));
    auto top = u1->GroupIterator_Create();
    top->AddFilter_LayerSet(host::LayerSet::Of({1}));
    // The layer-1 filter drops U1-10, which sits on layer 32.
    EXPECT_EQ(Walk(board, *top), (Names{"Pad U1-1", "Pad U1-2"}));
    auto tracks = u1->GroupIterator_Create();
    tracks->AddFilter_ObjectSet(host::MkSet(host::eTrackObject));
    // The group holds only pads here, so a track filter yields nothing.
    EXPECT_EQ(Walk(board, *tracks), Names{});
}

}  // namespace

}  // namespace tessaro::test
