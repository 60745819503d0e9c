// The assignment solver against every assignment, on small random matrices of many shapes.
#include "plugin/optimizers/LinearAssignment.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <numeric>
#include <random>
#include <set>

#include "support/ParamNames.h"

namespace tessaro::test {
namespace {

// The cheapest total over every way of giving min(rows, cols) rows distinct columns.
double BruteForce(const std::vector<double>& cost, std::size_t rows, std::size_t cols) {
    const bool wide = rows <= cols;
    const std::size_t small = wide ? rows : cols, large = wide ? cols : rows;
    std::vector<std::size_t> pick(large);
    std::iota(pick.begin(), pick.end(), std::size_t{0});
    double best = std::numeric_limits<double>::infinity();
    do {
        double total = 0;
        for (std::size_t i = 0; i < small; ++i)
            total += wide ? cost[i * cols + pick[i]] : cost[pick[i] * cols + i];
        best = std::min(best, total);
    } while (std::next_permutation(pick.begin(), pick.end()));
    return best;
}

struct Shape {
    std::size_t rows, cols;
    int distinctValues;  // few values: many ties
    friend void PrintTo(const Shape& s, std::ostream* os) {
        *os << s.rows << "x" << s.cols << " of " << s.distinctValues << " values";
    }
};

class LinearAssignmentTest : public ::testing::TestWithParam<Shape> {};

TEST_P(LinearAssignmentTest, MatchesBruteForceAndIsAProperAssignment) {
    const Shape s = GetParam();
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
            if (c < 0) continue;
            ASSERT_LT(static_cast<std::size_t>(c), s.cols);
            EXPECT_TRUE(used.insert(c).second) << "column " << c << " given twice";
            ++assigned;
        }
        EXPECT_EQ(assigned, std::min(s.rows, s.cols));
        EXPECT_DOUBLE_EQ(AssignmentCost(cost, s.cols, column), BruteForce(cost, s.rows, s.cols));
        EXPECT_EQ(SolveLinearAssignment(cost, s.rows, s.cols), column) << "not repeatable";
    }
}

INSTANTIATE_TEST_SUITE_P(Shapes, LinearAssignmentTest,
                         ::testing::Values(Shape{1, 1, 5}, Shape{2, 2, 100}, Shape{3, 3, 2},
                                           Shape{5, 5, 1000}, Shape{7, 7, 3}, Shape{8, 8, 1000},
                                           Shape{3, 6, 50}, Shape{1, 5, 9}, Shape{6, 3, 50},
                                           Shape{7, 2, 4}, Shape{4, 4, 1}),
                         ByPrinted());

TEST(LinearAssignmentEdges, EmptyMatricesAssignNothing) {
    EXPECT_TRUE(SolveLinearAssignment({}, 0, 4).empty());
    EXPECT_EQ(SolveLinearAssignment({}, 3, 0), (std::vector<int>{-1, -1, -1}));
}

TEST(LinearAssignmentEdges, NegativeCostsAreAllowed) {
    // Rows 0 and 2 must take their negative entries, row 1 what is left.
    const std::vector<double> cost{0, -5, 1, -4, 0, 0, -6, 2, 0};
    EXPECT_EQ(SolveLinearAssignment(cost, 3, 3), (std::vector<int>{1, 2, 0}));
}

}  // namespace
}  // namespace tessaro::test
