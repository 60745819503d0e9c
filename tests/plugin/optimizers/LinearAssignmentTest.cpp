// The assignment solver against every assignment on small random matrices of many shapes, and
// against the measure's independent Hungarian method on tables of a pin swap group's size.
#include "plugin/optimizers/LinearAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>
#include <random>
#include <set>

#include "hostapp/measure/RatsnestMeasure.h"
#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// The cheapest total over every way of giving min(rows, cols) rows distinct columns.
double BruteForce(const std::vector<double>& cost, std::size_t rows, std::size_t cols) {
    // Permutes indices of the longer side and reads the first `small` of each order as the
    // assignment. For a 2x3 table, pick runs through the 6 orders of {0,1,2}, and pick[0], pick[1]
    // are the columns of rows 0 and 1, so each ordered pair of distinct columns is seen.
    const bool wide = rows <= cols;
    const std::size_t small = wide ? rows : cols, large = wide ? cols : rows;
    // Starting from sorted order lets next_permutation visit all large! orders before it returns
    // false.
    std::vector<std::size_t> pick(large);
    std::iota(pick.begin(), pick.end(), std::size_t{0});
    double best = std::numeric_limits<double>::infinity();
    do {
        double total = 0;
        // When wide, row i takes column pick[i]; when tall, column i takes row pick[i], so the
        // same loop serves both shapes.
        for (std::size_t i = 0; i < small; ++i)
            total += wide ? cost[i * cols + pick[i]] : cost[pick[i] * cols + i];
        best = std::min(best, total);
    } while (std::next_permutation(pick.begin(), pick.end()));
    return best;
}

// One matrix shape: its size and how many distinct cost values are drawn.
struct Shape {
    std::size_t rows, cols;
    int distinctValues;  // few values: many ties
    // gtest calls PrintTo to show the parameter in test names and failure messages.
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << s.rows << "x" << s.cols << " of " << s.distinctValues << " values";
    }
};

class LinearAssignmentTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LinearAssignmentTest, MatchesBruteForceAndIsAProperAssignment) {
    const Shape s = GetParam();
    // The seed comes from the shape, so each shape has its own repeatable sequence, e.g. 3x6 of 50
    // gives 93 + 42 + 50 = 185.
    std::mt19937 random(static_cast<unsigned>(s.rows * 31 + s.cols * 7 + s.distinctValues));
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<double> cost(s.rows * s.cols);
        for (double& c : cost)
            c = static_cast<double>(random() % static_cast<unsigned>(s.distinctValues)) * 1.5;
        const std::vector<int> column = SolveLinearAssignment(cost, s.rows, s.cols);
        ASSERT_EQ(column.size(), s.rows);
        std::set<int> used;
        std::size_t assigned = 0;
        for (int c : column) {
            // A negative entry marks a row left without a column, as happens in a tall matrix.
            if (c < 0) continue;
            ASSERT_LT(static_cast<std::size_t>(c), s.cols);
            EXPECT_TRUE(used.insert(c).second) << "column " << c << " given twice";
            ++assigned;
        }
        // For 7x2, exactly 2 rows get columns and the other 5 stay negative.
        EXPECT_EQ(assigned, std::min(s.rows, s.cols));
        // Totals are compared, not columns, because ties can make several assignments equally
        // cheap.
        EXPECT_DOUBLE_EQ(AssignmentCost(cost, s.cols, column), BruteForce(cost, s.rows, s.cols));
        // Solving the same matrix again must give the same columns, so ties break the same way
        // every time.
        EXPECT_EQ(SolveLinearAssignment(cost, s.rows, s.cols), column) << "not repeatable";
    }
}

// Square, wide and tall shapes, with many values and with few. 8x8 is the largest, at 8! = 40320
// permutations for the brute force.
INSTANTIATE_TEST_SUITE_P(Shapes, LinearAssignmentTest,
                         ::testing::Values(Shape{1, 1, 5}, Shape{2, 2, 100}, Shape{3, 3, 2},
                                           Shape{5, 5, 1000}, Shape{7, 7, 3}, Shape{8, 8, 1000},
                                           Shape{3, 6, 50}, Shape{1, 5, 9}, Shape{6, 3, 50},
                                           Shape{7, 2, 4}, Shape{4, 4, 1}),
                         ByPrinted());

// Larger tables: straight distances between random points (as a group's length table), and
// a handful of whole values (ties everywhere, where a careless price update goes wrong).
struct Table {
    std::size_t rows, cols;
    bool distances;
    friend void PrintTo(const Table& t, std::ostream* os) {
        *os << t.rows << "x" << t.cols << (t.distances ? " distances" : " ties");
    }
};

class LinearAssignmentLargeTest : public ::testing::TestWithParam<Table> {};

TEST_P(LinearAssignmentLargeTest, CostsAsLittleAsTheHungarianMethod) {
    const Table t = GetParam();
    // Adding the bool gives tables of the same size with and without distances different seeds.
    std::mt19937 random(static_cast<unsigned>(t.rows * 131 + t.cols + t.distances));
    std::uniform_real_distribution<double> place(0, 1e6);
    for (int trial = 0; trial < 3; ++trial) {
        std::vector<double> cost(t.rows * t.cols);
        // Points are drawn even for tie tables, so the random stream advances the same way in both
        // kinds.
        std::vector<std::pair<double, double>> from(t.rows), to(t.cols);
        for (auto& p : from) p = {place(random), place(random)};
        for (auto& p : to) p = {place(random), place(random)};
        for (std::size_t i = 0; i < t.rows; ++i)
            for (std::size_t j = 0; j < t.cols; ++j)
                cost[i * t.cols + j] = t.distances ? std::hypot(from[i].first - to[j].first,
                                                                from[i].second - to[j].second)
                                                   : static_cast<double>(random() % 4);
        const std::vector<int> column = SolveLinearAssignment(cost, t.rows, t.cols);
        std::set<int> used;
        for (int c : column) {
            if (c >= 0) {
                EXPECT_TRUE(used.insert(c).second) << "column " << c << " given twice";
            }
        }
        EXPECT_EQ(used.size(), std::min(t.rows, t.cols));
        // The reference takes rows <= cols: read a tall table by its columns.
        double best = 0;
        if (t.rows <= t.cols) {
            best = AssignmentCost(cost, t.cols, hostapp::HungarianAssignment(cost, t.rows, t.cols));
        } else {
            // Entry (i, j) moves to j * rows + i, so a 150x70 table becomes 70x150 rows of width
            // t.rows.
            std::vector<double> transposed(cost.size());
            for (std::size_t i = 0; i < t.rows; ++i)
                for (std::size_t j = 0; j < t.cols; ++j)
                    transposed[j * t.rows + i] = cost[i * t.cols + j];
            best = AssignmentCost(transposed, t.rows,
                                  hostapp::HungarianAssignment(transposed, t.cols, t.rows));
        }
        // The tolerance scales with the total, and is 1e-9 at least. A best of 2e7 allows a gap of
        // 0.02.
        EXPECT_NEAR(AssignmentCost(cost, t.cols, column), best, 1e-9 * std::max(1.0, best));
    }
}

INSTANTIATE_TEST_SUITE_P(Tables, LinearAssignmentLargeTest,
                         ::testing::Values(Table{120, 120, true}, Table{120, 120, false},
                                           Table{60, 150, true}, Table{60, 150, false},
                                           Table{150, 70, true}, Table{150, 70, false}),
                         ByPrinted());

// Zero rows give an empty vector. Three rows with no columns give three unassigned rows.
TEST(LinearAssignmentEdges, EmptyMatricesAssignNothing) {
    EXPECT_TRUE(SolveLinearAssignment({}, 0, 4).empty());
    EXPECT_EQ(SolveLinearAssignment({}, 3, 0), (std::vector<int>{-1, -1, -1}));
}

TEST(LinearAssignmentEdges, NegativeCostsAreAllowed) {
    // Rows 0 and 2 must take their negative entries, row 1 what is left.
    const std::vector<double> cost{0, -5, 1, -4, 0, 0, -6, 2, 0};
    // Row 0 takes column 1 (-5) and row 2 takes column 0 (-6), which leaves column 2 (0) to row 1,
    // a total of -11. Giving row 1 column 0 instead yields at best -9.
    EXPECT_EQ(SolveLinearAssignment(cost, 3, 3), (std::vector<int>{1, 2, 0}));
}

}  // namespace
}  // namespace tessaro::test
