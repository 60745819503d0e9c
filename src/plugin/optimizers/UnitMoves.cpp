/*
 * Moves whole sub-parts of part swap and pair swap groups onto one another's nets, beside a pin
 * swap model that moves single pins. Collect maps every sub-net of the pin model and of the
 * companion data sets onto shared copper pieces keyed by primitive. It then groups the free
 * sub-parts of each group by their sequence-id shape into classes of two or more units.
 * AssignLengths solves a linear assignment per class over the units-by-slots length table that
 * Measure fills. RemoveCrossings instead builds ratsnest lines for the fixed copper and the unit
 * pins, and Search exchanges pairs of units that lower crossings within a length budget. Both
 * first refresh the pin model's pieces, so they see the nets the pin model holds at the time of
 * the call.
 */
#include "plugin/optimizers/UnitMoves.h"

#include <algorithm>
#include <utility>

#include "plugin/model/Analyze.h"
#include "plugin/optimizers/KeptCrossings.h"
#include "plugin/optimizers/LinearAssignment.h"
#include "plugin/optimizers/Optimizer_Assignment.h"

namespace tessaro {

namespace {

// Upper bound on the shuffled passes in Search; a pass with no accepted exchange ends it sooner.
constexpr int MaxPasses = 8;

// A sub-net without a model net yields no host net, and later code treats that as a piece carrying
// nothing.
host::IPCB_Net* HostNetOf(const TSwapNet* net) {
    return net ? net->IPCBNet : nullptr;
}

}  // namespace

TUnitMoves::TUnitMoves(TSwapDataSet& pinModel) : pinModel_(pinModel) {
    // Pairs first: a pin that is in a pair and in a gate moves with its pair.
    for (const TSwapMode mode : {smPairSwap, smPartSwap}) {
        // Each companion is a separate data set of the same document in the given mode. One that
        // BuildSilently rejects is left out, so companions_ may hold zero, one or two sets.
        auto companion = std::make_unique<TSwapDataSet>(pinModel.FileName, mode);
        if (BuildSilently(*companion)) companions_.push_back(std::move(companion));
    }
    Collect();
}

TUnitMoves::TUnitMoves(TSwapDataSet& pinModel,
                       std::vector<std::unique_ptr<TSwapDataSet>> companions)
    : pinModel_(pinModel), companions_(std::move(companions)) {
    Collect();
}

// The first sub-net that touches any known primitive gets that piece back and its net argument is
// ignored, so a piece's net is set by whichever model registered it first.
std::uint32_t TUnitMoves::PieceOf(const TSwapSubNet* s, host::IPCB_Net* net) {
    for (const host::IPCB_Primitive* prim : s->Prims)
        if (auto found = pieceOfPrim_.find(prim); found != pieceOfPrim_.end()) return found->second;
    // No primitive is known yet, so a new piece is made; its index is the current count, e.g. the
    // fourth piece gets 3.
    const auto piece = static_cast<std::uint32_t>(pieces_.size());
    pieces_.push_back({PointsOf(s), net});
    for (const host::IPCB_Primitive* prim : s->Prims) pieceOfPrim_.emplace(prim, piece);
    return piece;
}

void TUnitMoves::Collect() {
    for (const TSwapSubNet* s : pinModel_.SubNets) {
        const bool moves = s->PinGroup() != nullptr;
        // Pin model sub-nets are registered before the companions, so shared copper takes the pin
        // model's current net and its InPinGroup flag, while copper outside a pin group keeps its
        // original net.
        const std::uint32_t piece = PieceOf(s, HostNetOf(moves ? s->CurrentNet() : s->OriginalNet));
        if (moves) pieces_[piece].InPinGroup = true;
    }
    // Copper known only to the companions gets a piece with its original net here, before any unit
    // is checked.
    for (const auto& companion : companions_)
        for (const TSwapSubNet* s : companion->SubNets) PieceOf(s, HostNetOf(s->OriginalNet));

    for (const auto& companion : companions_) {
        for (TSwapGroup* group : companion->PartSwapGroups) {
            const std::size_t first = classes_.size();
            std::vector<std::string> shapes;
            for (const auto& [id, subPart] : group->SubParts) {
                std::vector<TSwapSubNet*> subNets;
                std::vector<std::uint32_t> pieces;
                std::string shape;
                bool free = true;
                for (const auto& [key, s] : subPart->SubNets) {
                    const std::uint32_t piece = PieceOf(s, HostNetOf(s->OriginalNet));
                    // Copper the pin model moves, or another unit holds, or two of this
                    // unit's pins share, would be moved twice.
                    if (pieces_[piece].InPinGroup || pieces_[piece].InUnit ||
                        std::find(pieces.begin(), pieces.end(), piece) != pieces.end())
                        free = false;
                    subNets.push_back(s);
                    pieces.push_back(piece);
                    // The shape is the sequence keys in order joined by newlines, e.g. keys "1"
                    // and "2" give "1\n2\n". Only sub-parts of the same group with an equal shape
                    // can exchange.
                    shape += key;
                    shape += '\n';
                }
                // A sub-part that is not free is skipped whole and its pieces stay unmarked, so a
                // later unit may still claim them.
                if (!free || subNets.empty()) continue;
                // This group's classes start at first, with one shapes entry per class, so the
                // shape's index selects classes_[first + index].
                const auto index = static_cast<std::size_t>(
                    std::find(shapes.begin(), shapes.end(), shape) - shapes.begin());
                if (index == shapes.size()) {
                    shapes.push_back(shape);
                    TUnitClass c;
                    c.Group = group;
                    c.Width = subNets.size();
                    classes_.push_back(std::move(c));
                }
                TUnitClass& c = classes_[first + index];
                for (const std::uint32_t piece : pieces) pieces_[piece].InUnit = true;
                std::vector<TSwapNet*> nets;
                for (const TSwapSubNet* s : subNets) nets.push_back(s->OriginalNet);
                // Slot k is the nets unit k carried at the start, so each unit begins with SlotOf
                // equal to its own index.
                c.SlotOf.push_back(c.SubNets.size());
                c.SlotNets.push_back(std::move(nets));
                c.SubNets.push_back(std::move(subNets));
                c.Pieces.push_back(std::move(pieces));
            }
        }
    }
    // A unit without a partner of its shape stays where it is: its copper is fixed.
    std::vector<TUnitClass> movable;
    for (TUnitClass& c : classes_) {
        // Lone units are dropped and their pieces released, so RemoveCrossings treats that copper
        // as fixed.
        if (c.Units() >= 2) {
            movable.push_back(std::move(c));
            continue;
        }
        for (const auto& pieces : c.Pieces)
            for (const std::uint32_t piece : pieces) pieces_[piece].InUnit = false;
    }
    classes_ = std::move(movable);
}

void TUnitMoves::RefreshPinNets() {
    // PieceOf finds the pieces Collect already made for these sub-nets, so the nullptr is never
    // stored; only the Net of existing pieces changes.
    for (const TSwapSubNet* s : pinModel_.SubNets)
        if (s->PinGroup()) pieces_[PieceOf(s, nullptr)].Net = HostNetOf(s->CurrentNet());
}

// Own pieces are kept out of reach, so exchanges within the class leave its table valid, and
// Search keeps using it after each Take.
void TUnitMoves::Measure(TUnitClass& c) const {
    const std::size_t n = c.Units();
    std::vector<bool> own(pieces_.size(), false);
    for (const auto& pieces : c.Pieces)
        for (const std::uint32_t piece : pieces) own[piece] = true;
    // Where each slot's nets can be reached outside the class.
    std::unordered_map<host::IPCB_Net*, std::vector<TPoint>> reach;
    for (const auto& nets : c.SlotNets)
        for (const TSwapNet* net : nets)
            if (HostNetOf(net)) reach.emplace(net->IPCBNet, std::vector<TPoint>{});
    // Pieces outside the class that carry one of the slot nets contribute their points as targets
    // for that net.
    for (std::size_t p = 0; p < pieces_.size(); ++p) {
        if (own[p] || !pieces_[p].Net) continue;
        if (auto at = reach.find(pieces_[p].Net); at != reach.end())
            at->second.insert(at->second.end(), pieces_[p].Points.begin(), pieces_[p].Points.end());
    }
    const std::vector<TPoint> nowhere;
    // For example, 3 units of width 2 give 9 lengths and 18 segments. Length[u×n+k] sums the
    // nearest distances from unit u's pins to slot k's nets.
    c.Length.assign(n * n, 0);
    c.Segment.assign(n * n * c.Width, TSegment{});
    for (std::size_t u = 0; u < n; ++u)
        for (std::size_t k = 0; k < n; ++k)
            for (std::size_t i = 0; i < c.Width; ++i) {
                host::IPCB_Net* net = HostNetOf(c.SlotNets[k][i]);
                double length = 0;
                // A slot net without a host net is measured against an empty point list.
                c.Segment[(u * n + k) * c.Width + i] =
                    Nearest(pieces_[c.Pieces[u][i]].Points, net ? reach.at(net) : nowhere, length);
                c.Length[u * n + k] += length;
            }
}

// Each of the unit's pieces takes the host net at the same sequence position of the slot, and
// Measure calls for later classes see this.
void TUnitMoves::Take(TUnitClass& c, std::size_t unit, std::size_t slot) {
    c.SlotOf[unit] = slot;
    for (std::size_t i = 0; i < c.Width; ++i)
        pieces_[c.Pieces[unit][i]].Net = HostNetOf(c.SlotNets[slot][i]);
}

void TUnitMoves::AssignLengths() {
    RefreshPinNets();
    for (TUnitClass& c : classes_) {
        if (AbortRequested) return;
        Measure(c);
        // The cost matrix is n by n; a negative result entry leaves that unit on its current slot.
        const std::vector<int> slot = SolveLinearAssignment(c.Length, c.Units(), c.Units());
        for (std::size_t u = 0; u < slot.size(); ++u)
            if (slot[u] >= 0) Take(c, u, static_cast<std::size_t>(slot[u]));
        CheckAbort();
    }
}

void TUnitMoves::RemoveCrossings(TRandomGenerator& random) {
    // With no classes, no lines are built and the companions' net display is left as it is.
    if (classes_.empty()) return;
    RefreshPinNets();
    // From here the companions' nets are drawn by these lines, not by the board.
    for (const auto& companion : companions_) companion->HideNetConnections();
    TRatsnestLines lines;
    lines.AddBoardLines(pinModel_.Board(), pinModel_.PinSwapNet);
    // The nets vector keeps first-seen order, so spanning trees are added in the order of pieces_
    // rather than in the hash map's order.
    std::vector<host::IPCB_Net*> nets;
    std::unordered_map<host::IPCB_Net*, std::vector<std::vector<TPoint>>> fixed;
    for (const TCopperPiece& piece : pieces_) {
        if (piece.InUnit || !piece.Net || piece.Points.empty()) continue;
        auto [at, added] = fixed.try_emplace(piece.Net);
        if (added) nets.push_back(piece.Net);
        at->second.push_back(piece.Points);
    }
    // Each fixed net's pieces are joined by a spanning tree; these are the lines that unit lines
    // may cross.
    for (host::IPCB_Net* net : nets) lines.AddSpanningTree(fixed[net]);
    for (TUnitClass& c : classes_) {
        Measure(c);
        // One line is made per unit pin for the slot it holds now, stored at u × Width + i.
        c.Line.clear();
        for (std::size_t u = 0; u < c.Units(); ++u)
            for (std::size_t i = 0; i < c.Width; ++i)
                c.Line.push_back(lines.Add(c.SegmentOf(u, c.SlotOf[u], i)));
    }
    // Index runs once, after every line is added; from here on, lines are only moved.
    lines.Index();
    for (TUnitClass& c : classes_) {
        if (AbortRequested) return;
        // Classes before this one may have moved nets it reaches.
        Measure(c);
        for (std::size_t u = 0; u < c.Units(); ++u)
            for (std::size_t i = 0; i < c.Width; ++i)
                lines.Move(c.Line[u * c.Width + i], c.SegmentOf(u, c.SlotOf[u], i));
        Search(c, lines, random);
        CheckAbort();
    }
}

void TUnitMoves::Search(TUnitClass& c, TRatsnestLines& lines, TRandomGenerator& random) {
    const std::size_t n = c.Units(), w = c.Width;
    double optimum = 0;
    std::size_t present = 0;
    for (std::size_t u = 0; u < n; ++u) {
        optimum += c.LengthOf(u, c.SlotOf[u]);
        for (std::size_t i = 0; i < w; ++i) present += c.SegmentOf(u, c.SlotOf[u], i).Present;
    }
    // No pin of the class has a present segment, so no crossing can change and the class is left
    // as it is.
    if (present == 0) return;
    double budget = TSwapOptimizer_Uncross::LengthAllowance * optimum;
    // The budget is a share of the current total length and accepted exchanges draw on it. For
    // example, an optimum of 100 over 20 present segments makes one crossing worth CrossingWorth ×
    // 5.
    const double worth =
        TSwapOptimizer_Uncross::CrossingWorth * optimum / static_cast<double>(present);

    // Kept-crossing counts are held per unit, slot and pin, at index (u × n + k) × w + i.
    TKeptCrossings kept(lines, n * n * w);
    // Unit u's pin i on slot k.
    auto keptOf = [&](std::size_t u, std::size_t k, std::size_t i) {
        return kept.Of((u * n + k) * w + i, c.SegmentOf(u, k, i), c.Line[u * w + i]);
    };
    std::vector<TSegment> before(2 * w), after(2 * w);
    std::vector<std::int32_t> keptBefore(2 * w), keptAfter(2 * w);
    std::vector<std::size_t> order(n);
    for (std::size_t u = 0; u < n; ++u) order[u] = u;
    for (int pass = 0; pass < MaxPasses && !AbortRequested; ++pass) {
        // A Fisher–Yates shuffle gives every pass a new random order of units.
        for (std::size_t i = n; i > 1; --i)
            std::swap(order[i - 1],
                      order[static_cast<std::size_t>(random.Below(static_cast<std::int32_t>(i)))]);
        bool improved = false;
        for (const std::size_t u : order) {
            std::size_t partner = n;
            double bestScore = 0, bestLength = 0;
            for (std::size_t v = 0; v < n; ++v) {
                if (v == u) continue;
                ++Trials;
                const std::size_t su = c.SlotOf[u], sv = c.SlotOf[v];
                // This is the length change if u and v exchange slots; a negative value means
                // shorter.
                const double length =
                    c.LengthOf(u, sv) + c.LengthOf(v, su) - c.LengthOf(u, su) - c.LengthOf(v, sv);
                if (length > budget) continue;
                for (std::size_t i = 0; i < w; ++i) {
                    before[i] = lines.Get(c.Line[u * w + i]);
                    before[w + i] = lines.Get(c.Line[v * w + i]);
                    after[i] = c.SegmentOf(u, sv, i);
                    after[w + i] = c.SegmentOf(v, su, i);
                    keptBefore[i] = keptOf(u, su, i);
                    keptBefore[w + i] = keptOf(v, sv, i);
                    keptAfter[i] = keptOf(u, sv, i);
                    keptAfter[w + i] = keptOf(v, su, i);
                }
                const std::int32_t change = CrossingChange(
                    before.data(), after.data(), keptBefore.data(), keptAfter.data(), 2 * w);
                const double score = length + worth * change;
                // bestScore starts at 0, so a partner is taken only if crossings do not rise and
                // the score is below zero. For example, +2 length with one crossing fewer worth 5
                // scores −3 and is accepted.
                if (change <= 0 && score < bestScore) {
                    bestScore = score;
                    bestLength = length;
                    partner = v;
                }
            }
            if (partner == n) continue;
            const std::size_t su = c.SlotOf[u], sv = c.SlotOf[partner];
            Take(c, u, sv);
            Take(c, partner, su);
            for (std::size_t i = 0; i < w; ++i) {
                lines.Move(c.Line[u * w + i], c.SegmentOf(u, sv, i));
                lines.Move(c.Line[partner * w + i], c.SegmentOf(partner, su, i));
            }
            // A shortening exchange has a negative length and so enlarges the budget left.
            budget -= bestLength;
            improved = true;
        }
        // A pass without an exchange ends the search; otherwise it stops after MaxPasses passes.
        if (!improved) break;
    }
}

std::vector<TNetMove> TUnitMoves::Moves() const {
    std::vector<TNetMove> moves;
    for (const TUnitClass& c : classes_)
        for (std::size_t u = 0; u < c.Units(); ++u)
            for (std::size_t i = 0; i < c.Width; ++i) {
                TSwapNet* target = c.SlotNets[c.SlotOf[u]][i];
                // Only pins whose target differs from the board net become moves, so a unit still
                // on its starting nets adds none.
                if (target != c.SubNets[u][i]->BoardNet) moves.push_back({c.SubNets[u][i], target});
            }
    return moves;
}

// RemoveCrossings hides every companion's net connections and does not show them again itself,
// even when it returns on abort; this shows them again.
void TUnitMoves::RestoreNetConnections() {
    for (const auto& companion : companions_) companion->RestoreNetConnections();
}

}  // namespace tessaro
