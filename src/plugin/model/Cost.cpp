// The cost of an assignment: hot spots of nets, connection lengths, crossings, and the
// exchange operations that keep XOvers and ConnectionCost current while optimisers move nets
// between sub-nets. Also the display of connection lines and the measurement of a board.
#include <algorithm>
#include <functional>
#include <limits>
#include <unordered_map>
#include <utility>

#include "plugin/frame/base/Brackets.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/CostScan.h"
#include "plugin/model/Geometry.h"
#include "plugin/model/Optimizer_Data.h"
#include "plugin/model/PairCrossings.h"

namespace tessaro {

using cost_detail::LineEnd;

namespace {

// The sub-net whose neighbours are being sorted: the comparison reads it from here.
const TSwapSubNet* neighbourSortSubject = nullptr;

constexpr std::uint32_t Unlinked = 0xffffffffu;

// The crossing lists are kept linked: beside each entry of a sub-net's Crossings stands, in
// CrossingBacks, where the sub-net itself stands in that entry's list. An entry is then taken
// out in constant time, the last entry moving into its place. Only the lengths of the lists
// enter the totals, so their order is free.
void Unlink(TSwapSubNet* s, std::size_t i) {
    const std::size_t last = s->Crossings.size() - 1;
    if (i != last) {
        TSwapSubNet* moved = s->Crossings[last];
        const std::uint32_t back = s->CrossingBacks[last];
        s->Crossings[i] = moved;
        s->CrossingBacks[i] = back;
        if (back != Unlinked) moved->CrossingBacks[back] = static_cast<std::uint32_t>(i);
    }
    s->Crossings.pop_back();
    s->CrossingBacks.pop_back();
}

// Takes s out of the list of every line it crosses, and empties its own list.
void UnlinkAll(TSwapSubNet* s) {
    for (std::size_t i = 0; i < s->Crossings.size(); ++i) {
        TSwapSubNet* p = s->Crossings[i];
        std::size_t at = s->CrossingBacks[i];
        if (at == Unlinked)
            at = cost_detail::FindFirst(p->Crossings.data(), p->Crossings.size(), s);
        if (at < p->Crossings.size()) Unlink(p, at);
    }
    s->Crossings.clear();
    s->CrossingBacks.clear();
}

void Link(TSwapSubNet* s, TSwapSubNet* p) {
    s->Crossings.push_back(p);
    p->Crossings.push_back(s);
    s->CrossingBacks.push_back(static_cast<std::uint32_t>(p->Crossings.size() - 1));
    p->CrossingBacks.push_back(static_cast<std::uint32_t>(s->Crossings.size() - 1));
}

// Fills `out` with the swappable sub-nets whose lines cross s's, in SwapSubNets order.
void ListCrossings(const TSwapDataSet& d, const TSwapSubNet* s, std::vector<TSwapSubNet*>& out) {
    if (cost_detail::ScanCrossings(d, s, out)) return;
    out.clear();
    for (TSwapSubNet* other : d.SwapSubNets)
        if (other != s && d.Crosses(s, other)) out.push_back(other);
}

// The new lists of a commit, kept between calls so that a commit allocates nothing once they
// have grown.
std::vector<TSwapSubNet*> newCrossingsA;
std::vector<TSwapSubNet*> newCrossingsB;

}  // namespace

// ---- Hot spots of nets ------------------------------------------------------------------------

void TSwapDataSet::BuildNetHotSpots(TSwapNet* net, TSwapGroup* group) {
    net->HotSpots.clear();
    for (TSwapSubNet* s : net->SubNets) {
        if (s->PinGroup() == group) continue;
        const std::vector<THotSpot*> spots = s->HotSpots.InOrder();
        net->HotSpots.insert(net->HotSpots.end(), spots.begin(), spots.end());
    }
}

void TSwapDataSet::PrepareGroup(TSwapGroup* group) {
    for (TSwapNet* net : group->Nets)
        if (net) BuildNetHotSpots(net, group);
    for (TSwapSubNet* s : group->SubNets) UpdateNetHotSpots(s);
    // The group's nets may have been reset behind the kept lines' back (ResetGroupNets), and
    // the group is the one to be optimised next.
    cost_detail::FocusOnGroup(*this, group);
}

THotSpot* TSwapDataSet::NearestNetHotSpot(TSwapSubNet* subNet, TSwapNet* net) const {
    const THotSpot* best = subNet->BestHotSpot;
    if (!best) return nullptr;
    THotSpot* nearest = nullptr;
    double nearestCost = MinimumSearchStart;
    for (THotSpot* h : net->HotSpots) {
        if (!h || h->SubNet == subNet) continue;
        double c = Euclid(h, best);
        if (h->Layer != best->Layer) c += LayerPenalty;
        if (c < nearestCost) {
            nearestCost = c;
            nearest = h;
        }
    }
    return nearest;
}

void TSwapDataSet::UpdateNetHotSpots(TSwapSubNet* subNet) {
    TSwapGroup* group = subNet->PinGroup();
    if (!group) return;
    subNet->NetHotSpots.assign(group->Nets.size(), nullptr);
    if (subNet->BestHotSpot) {
        for (std::size_t i = 0; i < group->Nets.size(); ++i)
            if (group->Nets[i]) subNet->NetHotSpots[i] = NearestNetHotSpot(subNet, group->Nets[i]);
    }
    cost_detail::RefreshLine(*this, subNet);
}

// ---- Lengths -----------------------------------------------------------------------------------

double TSwapDataSet::ConnectionLength(const TSwapSubNet* subNet) const {
    const THotSpot* best = subNet->BestHotSpot;
    const THotSpot* end = LineEnd(subNet);
    if (!best || !end || !subNet->CurrentNet()) return 0;
    double length = Manhattan(best, end);
    if (best->Layer != end->Layer) length += LayerPenalty;
    return length;
}

double TSwapDataSet::EuclideanLength(const TSwapSubNet* subNet) const {
    const THotSpot* best = subNet->BestHotSpot;
    const THotSpot* end = LineEnd(subNet);
    if (!best || !end || !subNet->CurrentNet()) return 0;
    return Euclid(best, end);
}

// ---- Crossings ---------------------------------------------------------------------------------

bool TSwapDataSet::Crosses(const TSwapSubNet* a, const TSwapSubNet* b) const {
    // Always the same order of the two lines, so that a/b and b/a round alike.
    if (std::less<const TSwapSubNet*>()(b, a)) std::swap(a, b);
    return LinesCross(a->BestHotSpot, LineEnd(a), b->BestHotSpot, LineEnd(b));
}

void TSwapDataSet::BuildCrossings(TSwapSubNet* subNet) {
    ListCrossings(*this, subNet, subNet->Crossings);
    subNet->CrossingBacks.assign(subNet->Crossings.size(), Unlinked);
}

void TSwapDataSet::LinkCrossings() {
    // Each list is in SwapSubNets order, so the sub-nets crossing p are met in the order of
    // p's list: where s stands in p's list is how many of p's entries were met before.
    std::unordered_map<const TSwapSubNet*, std::uint32_t> met;
    met.reserve(SwapSubNets.size());
    for (TSwapSubNet* s : SwapSubNets) {
        for (std::size_t i = 0; i < s->Crossings.size(); ++i) {
            TSwapSubNet* p = s->Crossings[i];
            std::uint32_t& next = met[p];
            std::size_t at = next;
            if (at >= p->Crossings.size() || p->Crossings[at] != s)
                at = cost_detail::FindFirst(p->Crossings.data(), p->Crossings.size(), s);
            else
                ++next;
            if (at < p->Crossings.size()) s->CrossingBacks[i] = static_cast<std::uint32_t>(at);
        }
    }
}

void TSwapDataSet::BuildNeighbours(TSwapSubNet* subNet) {
    TSwapGroup* group = subNet->PinGroup();
    subNet->Neighbours.clear();
    if (!group) return;
    neighbourSortSubject = subNet;
    struct ClearSubject {
        ~ClearSubject() { neighbourSortSubject = nullptr; }
    } clearSubject;
    // Each distance is taken once, beside its sub-net; the sort compares the distances only,
    // so it makes the same comparisons and moves as sorting the sub-nets by distance.
    std::vector<std::pair<double, TSwapSubNet*>> byDistance;
    byDistance.reserve(group->SubNets.size());
    for (TSwapSubNet* other : group->SubNets)
        if (other != subNet)
            byDistance.emplace_back(Euclid(neighbourSortSubject->BestHotSpot, other->BestHotSpot),
                                    other);
    std::sort(byDistance.begin(), byDistance.end(),
              [](const auto& x, const auto& y) { return x.first < y.first; });
    subNet->Neighbours.reserve(byDistance.size());
    for (const auto& entry : byDistance) subNet->Neighbours.push_back(entry.second);
}

std::int32_t TSwapDataSet::CountCrossings() const {
    // Every pair of lines; the boxes of the lines spare the full test for pairs far apart.
    struct Line {
        const TSwapSubNet* subNet;
        std::int32_t minX, maxX, minY, maxY;
    };
    std::vector<Line> lines;
    lines.reserve(SwapSubNets.size());
    for (const TSwapSubNet* s : SwapSubNets) {
        const THotSpot* a = s->BestHotSpot;
        const THotSpot* b = LineEnd(s);
        if (!a || !b || SamePosition(a, b)) {
            lines.push_back({s, 1, 0, 1, 0});  // crosses nothing: skipped below
            continue;
        }
        lines.push_back({s, std::min(a->X, b->X), std::max(a->X, b->X), std::min(a->Y, b->Y),
                         std::max(a->Y, b->Y)});
    }
    std::int32_t count = 0;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const Line& p = lines[i];
        if (p.minX > p.maxX) continue;
        for (std::size_t j = i + 1; j < lines.size(); ++j) {
            const Line& q = lines[j];
            if (q.minX > q.maxX) continue;
            if ((q.minX <= p.maxX) & (p.minX <= q.maxX) & (q.minY <= p.maxY) & (p.minY <= q.maxY)) {
                if (Crosses(p.subNet, q.subNet)) ++count;
            }
        }
    }
    return count;
}

double TSwapDataSet::TotalCost() const {
    // In double: thousands of crossings times the crossing weight leave 32 bits behind.
    return static_cast<double>(XOvers) * CrossingWeight + ConnectionCost;
}

std::int32_t TSwapDataSet::CountFixedSubNets() const {
    return static_cast<std::int32_t>(std::count_if(SwapSubNets.begin(), SwapSubNets.end(),
                                                   [](const TSwapSubNet* s) { return s->Fixed; }));
}

void TSwapDataSet::InitialiseCost() {
    for (const auto& entry : Nets) BuildNetHotSpots(entry.second, nullptr);
    for (TSwapSubNet* s : SwapSubNets) UpdateNetHotSpots(s);
    for (TSwapSubNet* s : SwapSubNets)
        if (s->NetIndex >= 0) SetEnds(s->Line, s->BestHotSpot, s->CurrentNetHotSpot());
    TCrossingScan scan(*this);
    std::int64_t listed = 0;
    for (TSwapSubNet* s : SwapSubNets) {
        if (s->NetIndex < 0) continue;
        if (NeedsNeighbours) BuildNeighbours(s);
        BuildCrossings(s);
        listed += static_cast<std::int64_t>(s->Crossings.size());
    }
    // Every crossing pair now stands in both of its lists (a sub-net without a net slot has
    // no line and crosses nothing), so half the listed entries is CountCrossings without
    // testing every pair again.
    XOvers = static_cast<std::int32_t>(listed / 2);
    LinkCrossings();
    ConnectionCost = 0;
    for (const TSwapSubNet* s : SwapSubNets) ConnectionCost += ConnectionLength(s);
}

// ---- Exchanges ---------------------------------------------------------------------------------

namespace {

// What a pair adds to the totals besides its crossing lists: the lengths of its two lines and
// whether they cross each other. A try finds it for the lines a and b had when it began and
// for their tried lines; its rollback takes the same lines out again and would find the same.
// Each holds only for the pair, the net slots and the ends it was found for.
struct PairShare {
    const TSwapSubNet* a = nullptr;
    const TSwapSubNet* b = nullptr;
    std::int32_t slots[2] = {};
    const THotSpot* ends[4] = {};
    double lengthA = 0, lengthB = 0;
    bool crosses = false;

    bool For(const TSwapSubNet* x, const TSwapSubNet* y) const {
        return x == a && y == b && slots[0] == x->NetIndex && slots[1] == y->NetIndex &&
               ends[0] == x->BestHotSpot && ends[1] == LineEnd(x) && ends[2] == y->BestHotSpot &&
               ends[3] == LineEnd(y);
    }
};
PairShare listedShare, triedShare;

PairShare FindShare(const TSwapDataSet& d, const TSwapSubNet* a, const TSwapSubNet* b) {
    return PairShare{a,
                     b,
                     {a->NetIndex, b->NetIndex},
                     {a->BestHotSpot, LineEnd(a), b->BestHotSpot, LineEnd(b)},
                     d.ConnectionLength(a),
                     d.ConnectionLength(b),
                     d.Crosses(a, b)};
}

// The pair's share as `known` holds it, or found afresh where it was found for other lines;
// `known` is used up.
PairShare ShareAsKnown(const TSwapDataSet& d, const TSwapSubNet* a, const TSwapSubNet* b,
                       PairShare& known) {
    const PairShare kept = std::exchange(known, PairShare{});
    return kept.For(a, b) ? kept : FindShare(d, a, b);
}

// What a and b add to the totals with their present lines, given the lengths of their
// crossing lists.
void AddContributions(TSwapDataSet& d, const PairShare& share, std::size_t crossingsA,
                      std::size_t crossingsB, int sign) {
    d.ConnectionCost += sign * (share.lengthA + share.lengthB);
    d.XOvers += sign * static_cast<std::int32_t>(crossingsA + crossingsB);
    // A crossing of a with b stands in both lists but is one crossing.
    if (share.crosses) d.XOvers -= sign;
}

void AddListedContributions(TSwapDataSet& d, TSwapSubNet* a, TSwapSubNet* b, int sign,
                            const PairShare& share) {
    AddContributions(d, share, a->Crossings.size(), b->Crossings.size(), sign);
}

void AddListedContributions(TSwapDataSet& d, TSwapSubNet* a, TSwapSubNet* b, int sign) {
    AddListedContributions(d, a, b, sign, FindShare(d, a, b));
}

void AddTrialContributions(TSwapDataSet& d, TSwapSubNet* a, TSwapSubNet* b, int sign,
                           const PairShare& share) {
    AddContributions(d, share, a->TrialCrossingCount, b->TrialCrossingCount, sign);
}

// The length of the list BuildCrossings would make, without making it.
std::size_t CrossingCount(const TSwapDataSet& d, const TSwapSubNet* s) {
    std::size_t count = 0;
    if (cost_detail::CountLineCrossings(d, s, count)) return count;
    for (const TSwapSubNet* other : d.SwapSubNets)
        if (other != s && d.Crosses(s, other)) ++count;
    return count;
}

void SetNetIndex(const TSwapDataSet& d, TSwapSubNet* s, std::int32_t index) {
    s->NetIndex = index;
    cost_detail::RefreshLine(d, s);
}

void ExchangeNetIndices(const TSwapDataSet& d, TSwapSubNet* a, TSwapSubNet* b) {
    const std::int32_t ia = a->NetIndex;
    SetNetIndex(d, a, b->NetIndex);
    SetNetIndex(d, b, ia);
}

}  // namespace

// Most tries are rolled back, and the totals need only the lengths of the two new crossing
// lists: a try counts the crossings and leaves the lists alone, and a commit builds the new
// lists. The totals go through the same additions in the same order as with lists built at
// every try, so they come out the same to the last bit.
void TSwapDataSet::TryExchange(TSwapSubNet* a, TSwapSubNet* b) {
    cost_detail::ExpectTrial(*this, a, b);
    listedShare = FindShare(*this, a, b);
    AddListedContributions(*this, a, b, -1, listedShare);
    a->SavedNetIndex = a->NetIndex;
    b->SavedNetIndex = b->NetIndex;
    ExchangeNetIndices(*this, a, b);
    if (!cost_detail::CountTrialCrossings(*this, a, b, a->TrialCrossingCount,
                                          b->TrialCrossingCount)) {
        a->TrialCrossingCount = CrossingCount(*this, a);
        b->TrialCrossingCount = b != a ? CrossingCount(*this, b) : a->TrialCrossingCount;
    }
    triedShare = FindShare(*this, a, b);
    AddTrialContributions(*this, a, b, +1, triedShare);
}

void TSwapDataSet::RollbackExchange(TSwapSubNet* a, TSwapSubNet* b) {
    AddTrialContributions(*this, a, b, -1, ShareAsKnown(*this, a, b, triedShare));
    SetNetIndex(*this, a, a->SavedNetIndex);
    SetNetIndex(*this, b, b->SavedNetIndex);
    AddListedContributions(*this, a, b, +1, ShareAsKnown(*this, a, b, listedShare));
}

void TSwapDataSet::CommitExchange(TSwapSubNet* a, TSwapSubNet* b) {
    RollbackExchange(a, b);
    AddListedContributions(*this, a, b, -1);
    // Take a and b out of the lists of the lines they crossed before...
    UnlinkAll(a);
    UnlinkAll(b);
    ExchangeNetIndices(*this, a, b);
    cost_detail::CommitLines(*this, a, b);
    ListCrossings(*this, a, newCrossingsA);
    ListCrossings(*this, b, newCrossingsB);
    // ...and put them into the lists of the lines they cross now, once each (a crossing of a
    // with b stands in both new lists).
    for (TSwapSubNet* p : newCrossingsA) Link(a, p);
    for (TSwapSubNet* p : newCrossingsB)
        if (p != a) Link(b, p);
    AddListedContributions(*this, a, b, +1);
    SetEnds(a->Line, a->BestHotSpot, a->CurrentNetHotSpot());
    SetEnds(b->Line, b->BestHotSpot, b->CurrentNetHotSpot());
}

// ---- Connection lines on the board ------------------------------------------------------------

namespace {

void SetShape(host::IPCB_Connection* c, std::int32_t x1, std::int32_t y1, host::Layer l1,
              std::int32_t x2, std::int32_t y2, host::Layer l2) {
    c->SetX1(x1);
    c->SetY1(y1);
    c->SetLayer1(l1);
    c->SetX2(x2);
    c->SetY2(y2);
    c->SetLayer2(l2);
}

}  // namespace

void TSwapDataSet::SetEnds(TConnectionLine* line, THotSpot* end1, THotSpot* end2) {
    line->End1 = end1;
    line->End2 = end2;
    host::IPCB_Board* board = Board();
    if (!board) return;
    if (!line->Connection) {
        host::IPCB_ServerInterface* server = PCBServer();
        if (!server) return;
        host::IPCB_Connection* connection = server->CreateConnection();
        connection->SetLayer(host::eConnectLayer);
        SetShape(connection, 0, 0, host::eTopLayer, 100000, 100000, host::eTopLayer);
        board->AddPCBObject(connection);
        board->Notify(connection, host::eNoticeObjectRegistered);
        line->Connection = connection;
        if (!PinSwapNet) {
            host::IPCB_Net* net = server->CreateNet();
            net->SetName(W("PinSwapNet"));
            board->AddNet(net);
            board->Notify(net, host::eNoticeObjectRegistered);
            PinSwapNet = net;
        }
        connection->SetNet(PinSwapNet);
    }
    host::IPCB_Connection* c = line->Connection;
    PrimitiveModification bracket(c, board);
    if (end1 && end2)
        SetShape(c, end1->X, end1->Y, end1->Layer, end2->X, end2->Y, end2->Layer);
    else
        SetShape(c, 0, 0, c->Layer1(), 100, 100, c->Layer2());
    bracket.Close();
}

void TSwapDataSet::RemoveConnection(TConnectionLine* line) {
    host::IPCB_Connection* connection = line->Connection;
    if (!connection) return;
    if (host::IPCB_Board* board = Board()) board->RemovePCBObject(connection);
    connection->SetNet(nullptr);
    line->Connection = nullptr;
}

void TSwapDataSet::RemoveConnectionLines() {
    for (TSwapSubNet* s : SwapSubNets) RemoveConnection(s->Line);
}

// ---- Measuring a board
// ---------------------------------------------------------------------------

void TSwapDataSet::MeasureBoard(double& length, std::int32_t& count) {
    length = 0;
    count = 0;
    host::IPCB_Board* board = Board();
    if (!board) return;
    std::vector<TConnectionLine*> lines;
    auto it = board->BoardIterator_Create();
    it->AddFilter_ObjectSet(host::MkSet(host::eConnectionObject));
    it->AddFilter_LayerSet(host::LayerSet::Range(host::eTopLayer, host::eConnectLayer));
    for (host::IPCB_Primitive* prim = it->FirstPCBObject(); prim; prim = it->NextPCBObject()) {
        auto* connection = dynamic_cast<host::IPCB_Connection*>(prim);
        if (!connection) continue;
        // The data set's own display lines (placeholders among them) are not the user's
        // connections: counting them would credit the run with crossings it never removed.
        if (PinSwapNet && connection->Net() == PinSwapNet) continue;
        TConnectionLine* line = Make<TConnectionLine>(this);
        line->End1 = MakeHotSpot(connection->X1(), connection->Y1(), connection->Layer1(), nullptr);
        line->End2 = MakeHotSpot(connection->X2(), connection->Y2(), connection->Layer2(), nullptr);
        lines.push_back(line);
    }
    for (const TConnectionLine* line : lines) length += Euclid(line->End1, line->End2);

    std::vector<TMeasuredLine> measured;
    measured.reserve(lines.size());
    for (const TConnectionLine* line : lines) {
        const THotSpot* a = line->End1;
        const THotSpot* b = line->End2;
        measured.push_back({a->X, a->Y, b->X, b->Y, a->Layer, b->Layer});
    }
    // More crossings than the count holds are reported as the most it holds, not wrapped.
    const std::int64_t crossings = CountCrossingPairs(measured);
    count = static_cast<std::int32_t>(
        std::min<std::int64_t>(crossings, std::numeric_limits<std::int32_t>::max()));
}

}  // namespace tessaro
