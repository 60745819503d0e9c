// The lines of the swappable sub-nets, kept in flat arrays while a scan session is open, and
// the scan that tests one line against all of them.
//
// The arrays are sorted by sub-net address. Crosses puts the line of the lower address first,
// so for the scanned line every line before it in the arrays comes first and every line after
// it second: two plain loops, each with one fixed order, do the same arithmetic as Crosses.
#include "plugin/model/CostScan.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <numeric>
#include <unordered_map>

#include "plugin/model/CommittedLines.h"
#include "plugin/model/Geometry.h"
#include "plugin/model/LineGrid.h"
#include "plugin/model/LineValues.h"

namespace tessaro {
namespace {

constexpr std::size_t Lanes = 4;

using cost_detail::LineValues;
using cost_detail::ValuesOf;

// Lines in structure-of-arrays form, in address order, padded to whole vectors with
// unusable entries.
struct Lines : cost_detail::LineColumns {
    std::vector<const TSwapSubNet*> sorted;  // the sub-nets in address order
    std::vector<std::uint32_t> subNetIndex;  // position in SwapSubNets
    std::vector<std::uint8_t> inGroup;       // a sub-net of the group being optimised
    std::unordered_map<const TSwapSubNet*, std::size_t> position;  // in `sorted`

    // Keeps `subNets` (positions in SwapSubNets) in address order.
    void Fill(const std::vector<TSwapSubNet*>& swapSubNets, std::vector<std::uint32_t> indices) {
        std::sort(indices.begin(), indices.end(), [&swapSubNets](std::uint32_t x, std::uint32_t y) {
            return std::less<const TSwapSubNet*>()(swapSubNets[x], swapSubNets[y]);
        });
        const std::size_t n = indices.size();
        Clear((n + Lanes - 1) / Lanes * Lanes);
        sorted.assign(n, nullptr);
        inGroup.assign(n, 0);
        subNetIndex = indices;
        position.clear();
        position.reserve(n);
        for (std::size_t k = 0; k < n; ++k) {
            sorted[k] = swapSubNets[indices[k]];
            position.emplace(sorted[k], k);
            Set(k, ValuesOf(sorted[k]));
        }
    }
    static constexpr std::size_t Absent = static_cast<std::size_t>(-1);
    // Where the sub-net's line stands, or Absent.
    std::size_t Find(const TSwapSubNet* s) const {
        auto it = position.find(s);
        return it == position.end() ? Absent : it->second;
    }
};

// What the lines outside the group being optimised contribute to one sub-net's crossings,
// for each of the group's nets it may carry: their number. While a group is searched only its
// own sub-nets change, so these numbers stay valid until a line outside the group changes; a
// tried exchange then tests its two lines against the group's own lines only.
struct GroupCache {
    const TSwapGroup* group = nullptr;
    std::size_t slots = 0;
    struct Entry {
        const THotSpot* from = nullptr;
        const THotSpot* to = nullptr;
        std::size_t count = 0;
        std::uint64_t generation = 0;  // known when equal to the cache's generation
        // The crossings with the group's committed lines as of log position insideAt - 1
        // (insideAt 0: not counted yet).
        std::size_t inside = 0;
        std::uint64_t insideAt = 0;
    };
    std::vector<Entry> entries;  // by (position in the group's SubNets, slot)
    std::unordered_map<const TSwapSubNet*, std::size_t> member;
    std::uint64_t generation = 1;

    void Forget() { ++generation; }
};

constexpr std::uint32_t NotListed = 0xffffffffu;

// Still lines whose ends lie on one pair of layers (low <= high). The layer rule lets a line
// meet only lines with an end on a layer of one of its own ends, so a scan needs only the
// shelves whose pair shares a layer with the scanned line: every line on them passes the
// rule, and no line elsewhere does.
struct LayerShelf {
    host::Layer low = 0, high = 0;
    Lines lines;
    bool Meets(const LineValues& a) const {
        return low == a.l1 || low == a.l2 || high == a.l1 || high == a.l2;
    }
};

// A shelved line by its box and the diagonal of it it runs along, which together give its
// ends: the lines that share a scanned line's ends, which a shelf's count includes, are found
// here.
struct ShelvedEnds {
    std::array<double, 5> key{};
    std::uint32_t shelf = 0, k = 0;  // the shelf and the position on it
};

std::array<double, 5> EndsKey(const LineValues& v) {
    return {v.minX, v.maxX, v.minY, v.maxY, cost_detail::Diagonal(v)};
}

// The one open session (everything runs on the user-interface thread).
struct Session {
    const TSwapDataSet* owner = nullptr;
    // Every swappable sub-net; the entries of the group being optimised stand as they were
    // when it was named (its present lines are in groupLines).
    Lines lines;
    Lines groupLines;                        // the group being optimised, if any
    cost_detail::TCommittedLines committed;  // the group's lines, by position in groupLines
    GroupCache cache;
    // By position in `lines`: the position in groupLines and in the group's SubNets, or
    // NotListed.
    std::vector<std::uint32_t> groupPosition, memberIndex;
    std::vector<std::uint32_t> candidates;
    std::vector<std::uint64_t> found;  // a bit per SwapSubNets position
    // The lines that do not move while the group is searched (all lines when no group is
    // named), by position in `lines`; built at the first scan after any of them changed.
    cost_detail::TLineGrid still;
    // The lines that stand still while the group is searched (all lines when no group is
    // named), for the plain scan; and by position in `lines`, where each stands in it.
    Lines outside;
    std::vector<std::uint32_t> outsidePosition;
    bool stillStale = true;
    // The usable still lines again, shelved by the layers of their ends (built at the first
    // plain scan after any of them changed).
    std::vector<LayerShelf> shelves;
    std::vector<ShelvedEnds> shelvedEnds;  // in key order
    bool shelvesStale = true;
};
Session session;

// The lanes set in each pattern of four answers, and how many there are.
constexpr std::uint8_t SetBits[16][4] = {{0, 0, 0, 0}, {0, 0, 0, 0}, {1, 0, 0, 0}, {0, 1, 0, 0},
                                         {2, 0, 0, 0}, {0, 2, 0, 0}, {1, 2, 0, 0}, {0, 1, 2, 0},
                                         {3, 0, 0, 0}, {0, 3, 0, 0}, {1, 3, 0, 0}, {0, 1, 3, 0},
                                         {2, 3, 0, 0}, {0, 2, 3, 0}, {1, 2, 3, 0}, {0, 1, 2, 3}};
constexpr std::uint8_t BitCount[16] = {0, 1, 1, 2, 1, 2, 2, 3, 1, 2, 2, 3, 2, 3, 3, 4};

}  // namespace

namespace cost_detail {

// The geometric part of the crossing test (the boxes, then SegmentsIntersect's parametric
// test) of line a against the kept lines at positions begin .. end-1, four at a time and
// without branches. With `keptFirst` the kept line is the first segment, else line a is;
// the arithmetic is SegmentsIntersect's, operation for operation. Writes the positions that
// pass to `out` (room for end - begin + 4 entries) and returns their number; without `out`
// only counts them, with no store for the next step to wait on. The layer and same-ends
// rules are applied too (a line meets itself by the same-ends rule, so it never passes),
// unless the kept lines are `shelved`: all known to pass the layer rule with line a, the
// same-ends rule left to the caller (few lines share their ends with another). The
// layer rule is LayersMayMeet's: a line whose ends share one layer has that layer at both
// ends, so "an end of one on the layer of an end of the other" is the whole rule, single-layer
// lines included. The same-ends rule is asked as "the same box and the same diagonal of it"
// (Diagonal), which reuses the box and takes fewer comparisons.
TESSARO_UNFUSED_BEGIN
__attribute__((target_clones("avx2", "default"))) std::size_t CrossingKernel(
    const double* const* columns, std::size_t begin, std::size_t end, const double* a,
    bool keptFirst, bool shelved, std::uint32_t* out) {
    typedef double V __attribute__((vector_size(32)));
    typedef std::int64_t M __attribute__((vector_size(32)));
    const double *x1 = columns[0], *y1 = columns[1], *x2 = columns[2], *y2 = columns[3];
    const double *minX = columns[4], *maxX = columns[5], *minY = columns[6], *maxY = columns[7];
    const double *l1 = columns[8], *l2 = columns[9], *diagonal = columns[10];
    const V al1 = V{} + a[8], al2 = V{} + a[9], aDiagonal = V{} + a[10];
    const V ax1 = V{} + a[0], ay1 = V{} + a[1], ax2 = V{} + a[2], ay2 = V{} + a[3];
    const V aMinX = V{} + a[4], aMaxX = V{} + a[5], aMinY = V{} + a[6], aMaxY = V{} + a[7];
    const V zero = V{};
    const M lane = M{0, 1, 2, 3};
    const M all = M{} - 1;
    const auto first = static_cast<std::int64_t>(begin), last = static_cast<std::int64_t>(end);

    // Loads by copying: the columns need no particular alignment. (Macros, not helper
    // functions: a vector passed by value outside the AVX clone changes the calling
    // convention.)
#define TESSARO_LOAD(name, column) \
    V name;                        \
    std::memcpy(&name, (column) + i, sizeof name)

    // The parametric test with segment (px1,py1)-(px2,py2) first and (px3,py3)-(px4,py4)
    // second. The accepted range of d and e, [0, f] for f > 0 and [f, 0] otherwise, is
    // [min(f, 0), max(f, 0)].
#define TESSARO_INTERSECT(px1, py1, px2, py2, px3, py3, px4, py4)                           \
    const V Ax = (px2) - (px1), Bx = (px3) - (px4), Ay = (py2) - (py1), By = (py3) - (py4); \
    const V Cx = (px1) - (px3), Cy = (py1) - (py3);                                         \
    const V d = By * Cx - Bx * Cy;                                                          \
    const V f = Ay * Bx - Ax * By;                                                          \
    const V e = Ax * Cy - Ay * Cx;                                                          \
    const V low = f < zero ? f : zero;                                                      \
    const V high = f > zero ? f : zero;                                                     \
    const M inside = (d >= low) & (d <= high) & (e >= low) & (e <= high)

#define TESSARO_STEP(checkRules, px1, py1, px2, py2, px3, py3, px4, py4)                         \
    for (std::size_t i = begin / Lanes * Lanes; i < end; i += Lanes) {                           \
        TESSARO_LOAD(bx1, x1);                                                                   \
        TESSARO_LOAD(by1, y1);                                                                   \
        TESSARO_LOAD(bx2, x2);                                                                   \
        TESSARO_LOAD(by2, y2);                                                                   \
        TESSARO_LOAD(bMinX, minX);                                                               \
        TESSARO_LOAD(bMaxX, maxX);                                                               \
        TESSARO_LOAD(bMinY, minY);                                                               \
        TESSARO_LOAD(bMaxY, maxY);                                                               \
        M range = all;                                                                           \
        if (i < begin || i + Lanes > end) {                                                      \
            const M index = lane + static_cast<std::int64_t>(i);                                 \
            range = (index >= first) & (index < last);                                           \
        }                                                                                        \
        const M box = (bMinX <= aMaxX) & (aMinX <= bMaxX) & (bMinY <= aMaxY) & (aMinY <= bMaxY); \
        TESSARO_INTERSECT(px1, py1, px2, py2, px3, py3, px4, py4);                               \
        M pass = range & box & inside;                                                           \
        if (checkRules) {                                                                        \
            TESSARO_LOAD(bl1, l1);                                                               \
            TESSARO_LOAD(bl2, l2);                                                               \
            TESSARO_LOAD(bDiagonal, diagonal);                                                   \
            const M layers = (al1 == bl1) | (al1 == bl2) | (al2 == bl1) | (al2 == bl2);          \
            const M sameEnds = (bMinX == aMinX) & (bMaxX == aMaxX) & (bMinY == aMinY) &          \
                               (bMaxY == aMaxY) & (bDiagonal == aDiagonal);                      \
            pass = pass & layers & ~sameEnds;                                                    \
        }                                                                                        \
        if (!out) {                                                                              \
            tally -= pass;                                                                       \
            continue;                                                                            \
        }                                                                                        \
        const M bits = pass & M{1, 2, 4, 8};                                                     \
        M folded = bits | __builtin_shufflevector(bits, bits, 2, 3, 0, 1);                       \
        folded = folded | __builtin_shufflevector(folded, folded, 1, 0, 3, 2);                   \
        const auto pattern = static_cast<std::size_t>(folded[0]);                                \
        const auto base = static_cast<std::uint32_t>(i);                                         \
        for (std::size_t k = 0; k < Lanes; ++k) out[count + k] = base + SetBits[pattern][k];     \
        count += BitCount[pattern];                                                              \
    }

    std::size_t count = 0;
    M tally = M{};  // without `out`: the passing lines of each lane
    // Each combination of order and rules is a loop of its own, with nothing decided inside
    // it.
    if (keptFirst && shelved) {
        TESSARO_STEP(false, bx1, by1, bx2, by2, ax1, ay1, ax2, ay2)
    } else if (keptFirst) {
        TESSARO_STEP(true, bx1, by1, bx2, by2, ax1, ay1, ax2, ay2)
    } else if (shelved) {
        TESSARO_STEP(false, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2)
    } else {
        TESSARO_STEP(true, ax1, ay1, ax2, ay2, bx1, by1, bx2, by2)
    }
    if (!out) count = static_cast<std::size_t>(tally[0] + tally[1] + tally[2] + tally[3]);
    return count;
#undef TESSARO_STEP
}

// As CrossingKernel, for logged changes of the group's lines: each change has its owner, and
// the test puts the line of the lower owner address first, lane by lane, as Crosses would
// (each lane picks its two segments in that order). A change of line a's own sub-net
// never counts. Returns how many of the lines `after` cross line a less how many of the
// lines `before` do, over the changes begin .. end-1.
__attribute__((target_clones("avx2", "default"))) std::int64_t ReplayKernel(
    const double* const* before, const double* const* after, const std::uint64_t* owners,
    std::size_t begin, std::size_t end, const double* a, std::uint64_t self) {
    typedef double V __attribute__((vector_size(32)));
    typedef std::int64_t M __attribute__((vector_size(32)));
    typedef std::uint64_t U __attribute__((vector_size(32)));
    const V al1 = V{} + a[8], al2 = V{} + a[9];
    const V ax1 = V{} + a[0], ay1 = V{} + a[1], ax2 = V{} + a[2], ay2 = V{} + a[3];
    const V aMinX = V{} + a[4], aMaxX = V{} + a[5], aMinY = V{} + a[6], aMaxY = V{} + a[7];
    const V zero = V{};
    const U selfLanes = U{} + self;
    const M lane = M{0, 1, 2, 3};
    const auto first = static_cast<std::int64_t>(begin), last = static_cast<std::int64_t>(end);

#define TESSARO_MEETS(result, columns)                                                           \
    M result;                                                                                    \
    {                                                                                            \
        const double* const* c = (columns);                                                      \
        TESSARO_LOAD(bx1, c[0]);                                                                 \
        TESSARO_LOAD(by1, c[1]);                                                                 \
        TESSARO_LOAD(bx2, c[2]);                                                                 \
        TESSARO_LOAD(by2, c[3]);                                                                 \
        TESSARO_LOAD(bMinX, c[4]);                                                               \
        TESSARO_LOAD(bMaxX, c[5]);                                                               \
        TESSARO_LOAD(bMinY, c[6]);                                                               \
        TESSARO_LOAD(bMaxY, c[7]);                                                               \
        const M box = (bMinX <= aMaxX) & (aMinX <= bMaxX) & (bMinY <= aMaxY) & (aMinY <= bMaxY); \
        /* Each lane's first and second segment, in the order Crosses takes them. */             \
        const V fx1 = keptFirst ? bx1 : ax1, fy1 = keptFirst ? by1 : ay1;                        \
        const V fx2 = keptFirst ? bx2 : ax2, fy2 = keptFirst ? by2 : ay2;                        \
        const V sx1 = keptFirst ? ax1 : bx1, sy1 = keptFirst ? ay1 : by1;                        \
        const V sx2 = keptFirst ? ax2 : bx2, sy2 = keptFirst ? ay2 : by2;                        \
        M ordered;                                                                               \
        {                                                                                        \
            TESSARO_INTERSECT(fx1, fy1, fx2, fy2, sx1, sy1, sx2, sy2);                           \
            ordered = inside;                                                                    \
        }                                                                                        \
        TESSARO_LOAD(bl1, c[8]);                                                                 \
        TESSARO_LOAD(bl2, c[9]);                                                                 \
        const M layers = (al1 == bl1) | (al1 == bl2) | (al2 == bl1) | (al2 == bl2);              \
        const M sameEnds = ((ax1 == bx1) & (ay1 == by1) & (ax2 == bx2) & (ay2 == by2)) |         \
                           ((ax1 == bx2) & (ay1 == by2) & (ax2 == bx1) & (ay2 == by1));          \
        result = box & ordered & layers & ~sameEnds & wanted;                                    \
    }

    M tally = M{};
    for (std::size_t i = begin / Lanes * Lanes; i < end; i += Lanes) {
        U owner;
        std::memcpy(&owner, owners + i, sizeof owner);
        const M index = lane + static_cast<std::int64_t>(i);
        const M keptFirst = reinterpret_cast<M>(owner < selfLanes);
        const M wanted =
            reinterpret_cast<M>(owner != selfLanes) & (index >= first) & (index < last);
        TESSARO_MEETS(was, before);
        TESSARO_MEETS(now, after);
        tally += was - now;  // masks are -1 where set
    }
    return tally[0] + tally[1] + tally[2] + tally[3];
#undef TESSARO_MEETS
#undef TESSARO_INTERSECT
#undef TESSARO_LOAD
}
TESSARO_UNFUSED_END

__attribute__((target_clones("avx2", "default"))) std::size_t FindFirst(TSwapSubNet* const* list,
                                                                        std::size_t count,
                                                                        const TSwapSubNet* item) {
    typedef std::uint64_t U __attribute__((vector_size(32)));
    const auto key = reinterpret_cast<std::uintptr_t>(item);
    const U keys = U{} + key;
    std::size_t i = 0;
    for (; i + Lanes <= count; i += Lanes) {
        U values;
        std::memcpy(&values, list + i, sizeof values);
        const auto equal = values == keys;
        if ((equal[0] | equal[1] | equal[2] | equal[3]) != 0) break;
    }
    for (; i < count; ++i)
        if (list[i] == item) return i;
    return count;
}

}  // namespace cost_detail

TCrossingScan::TCrossingScan(TSwapDataSet& dataSet) {
    if (session.owner) return;  // borrowed (or another data set's session: plain scans)
    session.owner = &dataSet;
    owner_ = true;
    cost_detail::RefreshAllLines(dataSet);
}

TCrossingScan::~TCrossingScan() {
    if (!owner_) return;
    session = Session{};
}

bool TCrossingScan::IsOpenFor(const TSwapDataSet& dataSet) {
    return session.owner == &dataSet;
}

namespace {

// Where the sub-net's line stands in session.lines (Lines::Absent: nowhere). The sub-net
// carries the position as a hint; a hash look-up for every try and commit is what it spares.
std::size_t LinePosition(const TSwapSubNet* s) {
    const Lines& lines = session.lines;
    const std::size_t hint = s->ScanPosition;
    if (hint < lines.sorted.size() && lines.sorted[hint] == s) return hint;
    return lines.Find(s);
}

// Where the line at k of session.lines stands in a list kept by that position (Absent where
// it is not listed).
std::size_t PositionIn(const std::vector<std::uint32_t>& byLine, std::size_t k) {
    if (k == Lines::Absent || byLine[k] == NotListed) return Lines::Absent;
    return byLine[k];
}

// The lines at `indices` (positions in SwapSubNets) are the ones that stand still.
void FillOutside(const TSwapDataSet& dataSet, std::vector<std::uint32_t> indices) {
    session.outside.Fill(dataSet.SwapSubNets, std::move(indices));
    session.outsidePosition.assign(session.lines.sorted.size(), NotListed);
    const Lines& outside = session.outside;
    for (std::size_t o = 0; o < outside.sorted.size(); ++o)
        session.outsidePosition[LinePosition(outside.sorted[o])] = static_cast<std::uint32_t>(o);
}

}  // namespace

namespace cost_detail {

void RefreshAllLines(const TSwapDataSet& dataSet) {
    if (session.owner != &dataSet) return;
    const std::size_t n = dataSet.SwapSubNets.size();
    std::vector<std::uint32_t> all(n);
    std::iota(all.begin(), all.end(), 0u);
    session.lines.Fill(dataSet.SwapSubNets, all);
    for (std::size_t k = 0; k < n; ++k)
        session.lines.sorted[k]->ScanPosition = static_cast<std::uint32_t>(k);
    FillOutside(dataSet, std::move(all));
    session.groupPosition.assign(n, NotListed);
    session.memberIndex.assign(n, NotListed);
    session.groupLines.Fill(dataSet.SwapSubNets, {});
    session.cache = GroupCache{};
    session.candidates.assign(session.lines.x1.size() + 2 * Lanes, 0);
    session.found.assign((n + 63) / 64, 0);
    session.stillStale = true;
    session.shelvesStale = true;
}

void FocusOnGroup(const TSwapDataSet& dataSet, const TSwapGroup* group) {
    if (session.owner != &dataSet) return;
    RefreshAllLines(dataSet);
    std::vector<std::uint32_t> members, others;
    GroupCache& cache = session.cache;
    cache.group = group;
    cache.slots = group->Nets.size();
    for (std::size_t i = 0; i < group->SubNets.size(); ++i)
        cache.member.emplace(group->SubNets[i], i);
    for (std::uint32_t k = 0; k < dataSet.SwapSubNets.size(); ++k)
        (cache.member.count(dataSet.SwapSubNets[k]) ? members : others).push_back(k);
    for (std::size_t k = 0; k < session.lines.sorted.size(); ++k)
        session.lines.inGroup[k] = cache.member.count(session.lines.sorted[k]) ? 1 : 0;
    FillOutside(dataSet, std::move(others));
    session.groupLines.Fill(dataSet.SwapSubNets, std::move(members));
    const Lines& moving = session.groupLines;
    for (std::size_t g = 0; g < moving.sorted.size(); ++g) {
        const std::size_t k = LinePosition(moving.sorted[g]);
        session.groupPosition[k] = static_cast<std::uint32_t>(g);
        session.memberIndex[k] = static_cast<std::uint32_t>(cache.member.at(moving.sorted[g]));
    }
    const auto lineCount = static_cast<std::ptrdiff_t>(moving.sorted.size());
    session.committed.Reset(
        moving.sorted,
        std::vector<LineValues>(moving.values.begin(), moving.values.begin() + lineCount));
    session.stillStale = true;
    session.shelvesStale = true;
    cache.entries.assign(group->SubNets.size() * cache.slots, GroupCache::Entry{});
}

void RefreshLine(const TSwapDataSet& dataSet, const TSwapSubNet* subNet) {
    if (session.owner != &dataSet) return;
    const std::size_t k = LinePosition(subNet);
    if (k == Lines::Absent) return;
    const LineValues values = ValuesOf(subNet);
    // A line of the group moves within the group's own lines; any other line changing
    // makes the kept crossing counts stale. The group's entries in `lines` are read by no
    // scan while it is the group (the still lines are those outside it), and the next
    // FocusOnGroup refills them all, so a try spares writing them.
    const std::size_t g = PositionIn(session.groupPosition, k);
    if (g != Lines::Absent) {
        session.groupLines.Set(g, values);
        session.committed.Refresh(g, values);
    } else {
        session.lines.Set(k, values);
        const std::size_t o = PositionIn(session.outsidePosition, k);
        if (o != Lines::Absent) session.outside.Set(o, values);
        session.cache.Forget();
        session.stillStale = true;
        session.shelvesStale = true;
    }
}

namespace {

// The kernel's inputs for line a against `lines`: the columns, a's values, and `split`, the
// first kept line whose address is not below `subNet`'s (those before it are the first
// segment of their test).
struct ScanInputs {
    ScanInputs(const Lines& lines, const TSwapSubNet* subNet, const LineValues& a);
    const double* columns[11];
    double values[cost_detail::KernelValueCount + 1];
    std::size_t split;
};

ScanInputs::ScanInputs(const Lines& lines, const TSwapSubNet* subNet, const LineValues& a)
    : columns{lines.x1.data(),   lines.y1.data(),   lines.x2.data(),      lines.y2.data(),
              lines.minX.data(), lines.maxX.data(), lines.minY.data(),    lines.maxY.data(),
              lines.l1.data(),   lines.l2.data(),   lines.diagonal.data()},
      split(static_cast<std::size_t>(std::lower_bound(lines.sorted.begin(), lines.sorted.end(),
                                                      subNet, std::less<const TSwapSubNet*>()) -
                                     lines.sorted.begin())) {
    cost_detail::KernelValues(a, values);
    values[cost_detail::KernelValueCount] = cost_detail::Diagonal(a);
}

// How many lines of `lines` cross line a of `subNet`; the sub-net's own entry is left out.
// With `shelved` the kernel leaves out the layer and same-ends rules (CrossingKernel): lines
// with line a's ends are counted too.
std::size_t CountScan(const Lines& lines, const TSwapSubNet* subNet, const LineValues& a,
                      bool shelved = false) {
    const std::size_t n = lines.sorted.size();
    if (n == 0) return 0;
    const ScanInputs in(lines, subNet, a);
    const std::size_t after =
        in.split < n && lines.sorted[in.split] == subNet ? in.split + 1 : in.split;
    return CrossingKernel(in.columns, 0, in.split, in.values, true, shelved, nullptr) +
           CrossingKernel(in.columns, after, n, in.values, false, shelved, nullptr);
}

// Tests line a (of `subNet`) against every line of `lines` and calls `hit` with the position
// in SwapSubNets of each crossing line. With `shelved` every line of `lines` is known to pass
// the layer rule with line a; the same-ends rule is applied here, to the kernel's few hits.
template <class Hit>
void Scan(const Lines& lines, const TSwapSubNet* subNet, const LineValues& a, Hit hit,
          bool shelved = false) {
    const std::size_t n = lines.sorted.size();
    if (n == 0) return;
    const ScanInputs in(lines, subNet, a);
    const std::size_t split = in.split;
    const double* const* columns = in.columns;
    const double* values = in.values;
    std::uint32_t* candidates = session.candidates.data();
    std::size_t count = CrossingKernel(columns, 0, split, values, true, shelved, candidates);
    count += CrossingKernel(columns, split, n, values, false, shelved, candidates + count);
    for (std::size_t c = 0; c < count; ++c) {
        const std::uint32_t k = candidates[c];
        if (lines.sorted[k] == subNet) continue;
        if (shelved && cost_detail::SameEnds(a, lines.values[k])) continue;
        hit(lines.subNetIndex[k]);
    }
}

TSegment SegmentOf(const LineValues& v) {
    return TSegment{v.x1, v.y1, v.x2, v.y2};
}

TLineGrid& StillLines() {
    if (session.stillStale) {
        const Lines& lines = session.lines;
        std::vector<TSegment> segments(lines.sorted.size());
        std::vector<std::uint32_t> members;
        members.reserve(segments.size());
        for (std::uint32_t k = 0; k < segments.size(); ++k) {
            const LineValues& v = lines.values[k];
            segments[k] = SegmentOf(v);
            if (v.usable && !lines.inGroup[k]) members.push_back(k);
        }
        session.still.Build(segments, members, segments.size());
        session.stillStale = false;
    }
    return session.still;
}

// A look-up in the grid goes through the entries one at a time, each a scattered read and a
// branchy scalar test, the plain scan through all lines four at a time without branches; on a
// crowded board a long line passes cells that together hold more entries than there are
// lines. Measured on boards of 2,000 and 4,000 pins, taking the grid below a third of the
// lines made the whole run 7 to 9 % slower than never taking it; below a sixty-fourth it is
// as quick as the plain scan alone, and keeps the grid for the shortest lines of larger boards.
constexpr std::size_t EntryCostInLines = 64;

// Whether line a passes cells of the still lines' grid that hold so many entries that the
// plain scan over all lines is the quicker.
bool PlainScanQuicker(const LineValues& a) {
    return StillLines().MoreEntriesNear(SegmentOf(a),
                                        session.lines.sorted.size() / EntryCostInLines);
}

// The still lines in the cells line a passes that cross it.
template <class Hit>
void GridScan(const TSwapSubNet* subNet, const LineValues& a, Hit hit) {
    const Lines& lines = session.lines;
    StillLines().ForEachNear(SegmentOf(a), [&](std::uint32_t k) {
        if (cost_detail::LinesMeet(subNet, a, lines.sorted[k], lines.values[k]))
            hit(lines.subNetIndex[k]);
    });
}

// A board has a handful of layer pairs; with many, the shelves would be small and their
// scans' fixed costs would outweigh the lines they spare.
constexpr std::size_t MostShelves = 16;

bool Finite(const LineValues& v) {
    return std::isfinite(v.x1) && std::isfinite(v.y1) && std::isfinite(v.x2) && std::isfinite(v.y2);
}

// The still lines' shelves, or nothing when there are too many of them or a line's ends are
// not finite numbers (then the plain scans go through all still lines with every rule).
const std::vector<LayerShelf>& StillShelves() {
    if (!session.shelvesStale) return session.shelves;
    session.shelvesStale = false;
    session.shelves.clear();
    session.shelvedEnds.clear();
    const Lines& outside = session.outside;
    std::vector<std::pair<std::pair<host::Layer, host::Layer>, std::vector<std::uint32_t>>> byPair;
    for (std::size_t o = 0; o < outside.sorted.size(); ++o) {
        const LineValues& v = outside.values[o];
        if (!v.usable) continue;  // crosses nothing
        if (!Finite(v)) return session.shelves;
        const std::pair<host::Layer, host::Layer> pair{std::min(v.l1, v.l2), std::max(v.l1, v.l2)};
        auto it = std::find_if(byPair.begin(), byPair.end(),
                               [&pair](const auto& entry) { return entry.first == pair; });
        if (it == byPair.end()) {
            if (byPair.size() == MostShelves) return session.shelves;
            it = byPair.insert(byPair.end(), {pair, {}});
        }
        it->second.push_back(outside.subNetIndex[o]);
    }
    session.shelves.resize(byPair.size());
    for (std::size_t i = 0; i < byPair.size(); ++i) {
        LayerShelf& shelf = session.shelves[i];
        shelf.low = byPair[i].first.first;
        shelf.high = byPair[i].first.second;
        shelf.lines.Fill(session.owner->SwapSubNets, std::move(byPair[i].second));
        for (std::size_t k = 0; k < shelf.lines.sorted.size(); ++k)
            session.shelvedEnds.push_back(ShelvedEnds{EndsKey(shelf.lines.values[k]),
                                                      static_cast<std::uint32_t>(i),
                                                      static_cast<std::uint32_t>(k)});
    }
    std::sort(session.shelvedEnds.begin(), session.shelvedEnds.end(),
              [](const ShelvedEnds& x, const ShelvedEnds& y) { return x.key < y.key; });
    return session.shelves;
}

// Whether the scans of line a may go shelf by shelf.
bool Shelved(const LineValues& a) {
    return !StillShelves().empty() && Finite(a);
}

// Scan over the still lines, shelf by shelf where they are shelved.
template <class Hit>
void ScanShelves(const TSwapSubNet* subNet, const LineValues& a, Hit hit) {
    if (!Shelved(a)) return Scan(session.outside, subNet, a, hit);
    for (const LayerShelf& shelf : session.shelves)
        if (shelf.Meets(a)) Scan(shelf.lines, subNet, a, hit, true);
}

// CountScan over the still lines, shelf by shelf where they are shelved. The shelves' counts
// include the lines with a's ends that pass the geometric test; those are taken out again.
std::size_t CountShelves(const TSwapSubNet* subNet, const LineValues& a) {
    if (!Shelved(a)) return CountScan(session.outside, subNet, a);
    std::size_t count = 0;
    for (const LayerShelf& shelf : session.shelves)
        if (shelf.Meets(a)) count += CountScan(shelf.lines, subNet, a, true);
    const std::array<double, 5> key = EndsKey(a);
    const auto same =
        std::equal_range(session.shelvedEnds.begin(), session.shelvedEnds.end(), ShelvedEnds{key},
                         [](const ShelvedEnds& x, const ShelvedEnds& y) { return x.key < y.key; });
    for (auto it = same.first; it != same.second; ++it) {
        const LayerShelf& shelf = session.shelves[it->shelf];
        const TSwapSubNet* other = shelf.lines.sorted[it->k];
        if (other != subNet && shelf.Meets(a) &&
            cost_detail::SegmentsMeet(subNet, a, other, shelf.lines.values[it->k]))
            --count;
    }
    return count;
}

// As Scan, over the lines that stand still: through the grid when line a passes few of
// them, else over all of them. Each is tested as Crosses tests it:
// the line of the lower address first.
template <class Hit>
void ScanStill(const TSwapSubNet* subNet, const LineValues& a, Hit hit) {
    if (PlainScanQuicker(a))
        ScanShelves(subNet, a, hit);
    else
        GridScan(subNet, a, hit);
}

// How many lines ScanStill would hand out.
std::size_t CountStill(const TSwapSubNet* subNet, const LineValues& a) {
    if (PlainScanQuicker(a)) return CountShelves(subNet, a);
    std::size_t count = 0;
    GridScan(subNet, a, [&](std::uint32_t) { ++count; });
    return count;
}

void Mark(std::uint64_t* bits, std::uint32_t index) {
    bits[index / 64] |= std::uint64_t{1} << (index % 64);
}

// What is kept for the sub-net's present line (its net slot), or nullptr when the slot is
// not one of the group's or the sub-net is not one of its members. An entry kept for other
// ends (new hot spots since) starts over.
GroupCache::Entry* KeptEntry(const TSwapSubNet* subNet) {
    GroupCache& cache = session.cache;
    const std::size_t member = PositionIn(session.memberIndex, LinePosition(subNet));
    if (member == Lines::Absent) return nullptr;
    const auto slot = static_cast<std::size_t>(subNet->NetIndex);
    if (slot >= cache.slots) return nullptr;
    GroupCache::Entry& entry = cache.entries[member * cache.slots + slot];
    const THotSpot* from = subNet->BestHotSpot;
    const THotSpot* to = LineEnd(subNet);
    if (entry.from != from || entry.to != to) entry = GroupCache::Entry{from, to};
    return &entry;
}

// The number of lines outside the group being optimised that cross `subNet`'s line a.
std::size_t OutsideCount(GroupCache::Entry& entry, const TSwapSubNet* subNet, const LineValues& a) {
    if (entry.generation != session.cache.generation) {
        entry.count = CountStill(subNet, a);
        entry.generation = session.cache.generation;
    }
    return entry.count;
}

// The crossings of the tried line of `subNet` (at k in the group's lines) while its partner
// (at pk) is tried too and every other line of the group stands as committed: those kept
// with the committed lines, brought up to date, with the partner's tried line in place of its
// committed one.
std::size_t TrialCount(const TSwapSubNet* subNet, std::size_t k, const TSwapSubNet* partner,
                       std::size_t pk) {
    const cost_detail::TCommittedLines& committed = session.committed;
    const LineValues& a = committed.Current(k);
    if (!a.usable) return 0;
    GroupCache::Entry* entry = KeptEntry(subNet);
    if (!entry) {
        return CountStill(subNet, a) + CountScan(session.groupLines, subNet, a);
    }
    const std::size_t partnerWas =
        cost_detail::LinesMeet(subNet, a, partner, committed.Committed(pk)) ? 1 : 0;
    const std::size_t partnerNow =
        cost_detail::LinesMeet(subNet, a, partner, committed.Current(pk)) ? 1 : 0;
    if (entry->insideAt == 0 || !committed.Replay(subNet, a, entry->insideAt - 1, entry->inside)) {
        // The group's lines as they stand now are the committed ones but the partner's.
        const std::size_t now = CountScan(session.groupLines, subNet, a);
        entry->inside = now - partnerNow + partnerWas;
    }
    entry->insideAt = committed.End() + 1;
    return OutsideCount(*entry, subNet, a) + entry->inside - partnerWas + partnerNow;
}

// Lines of all sub-nets, or nullptr without a session for the data set.
const Lines* OpenLines(const TSwapDataSet& dataSet) {
    if (session.owner != &dataSet) return nullptr;
    if (session.lines.sorted.size() != dataSet.SwapSubNets.size()) RefreshAllLines(dataSet);
    return &session.lines;
}

}  // namespace

bool ScanCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* subNet,
                   std::vector<TSwapSubNet*>& out) {
    const Lines* lines = OpenLines(dataSet);
    if (!lines) return false;
    out.clear();
    const LineValues a = ValuesOf(subNet);
    if (!a.usable) return true;  // a line of no length, or with a missing end, crosses nothing

    std::uint64_t* found = session.found.data();
    const std::size_t words = session.found.size();
    ScanStill(subNet, a, [&](std::uint32_t index) { Mark(found, index); });
    Scan(session.groupLines, subNet, a, [&](std::uint32_t index) { Mark(found, index); });
    // In SwapSubNets order.
    TSwapSubNet* const* subNets = dataSet.SwapSubNets.data();
    for (std::size_t word = 0; word < words; ++word) {
        for (std::uint64_t bits = found[word]; bits != 0; bits &= bits - 1)
            out.push_back(subNets[word * 64 + static_cast<std::size_t>(std::countr_zero(bits))]);
        found[word] = 0;
    }
    return true;
}

bool CountLineCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* subNet,
                        std::size_t& count) {
    const Lines* lines = OpenLines(dataSet);
    if (!lines) return false;
    count = 0;
    const LineValues a = ValuesOf(subNet);
    if (!a.usable) return true;
    GroupCache::Entry* entry = KeptEntry(subNet);
    count = entry ? OutsideCount(*entry, subNet, a) : CountStill(subNet, a);
    count += CountScan(session.groupLines, subNet, a);
    return true;
}

void ExpectTrial(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b) {
    if (session.owner != &dataSet) return;
    const GroupCache& cache = session.cache;
    for (const auto& [s, partner] : {std::pair{a, b}, std::pair{b, a}}) {
        const std::size_t member = PositionIn(session.memberIndex, LinePosition(s));
        const auto slot = static_cast<std::size_t>(partner->NetIndex);
        if (member == Lines::Absent || slot >= cache.slots) continue;
        __builtin_prefetch(&cache.entries[member * cache.slots + slot]);
        if (slot < s->NetHotSpots.size()) __builtin_prefetch(s->NetHotSpots[slot]);
    }
}

bool CountTrialCrossings(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b,
                         std::size_t& countA, std::size_t& countB) {
    if (!OpenLines(dataSet)) return false;
    const std::size_t ka = PositionIn(session.groupPosition, LinePosition(a));
    const std::size_t kb = PositionIn(session.groupPosition, LinePosition(b));
    if (a == b || ka == Lines::Absent || kb == Lines::Absent ||
        !session.committed.OthersCommitted(ka, kb)) {
        CountLineCrossings(dataSet, a, countA);
        countB = countA;
        if (b != a) CountLineCrossings(dataSet, b, countB);
        return true;
    }
    countA = TrialCount(a, ka, b, kb);
    countB = TrialCount(b, kb, a, ka);
    return true;
}

void CommitLines(const TSwapDataSet& dataSet, const TSwapSubNet* a, const TSwapSubNet* b) {
    if (session.owner != &dataSet) return;
    for (const TSwapSubNet* s : {a, b}) {
        const std::size_t k = PositionIn(session.groupPosition, LinePosition(s));
        if (k != Lines::Absent) session.committed.Commit(k);
    }
}

}  // namespace cost_detail
}  // namespace tessaro
