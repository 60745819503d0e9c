#include "plugin/optimizers/LinearAssignment.h"

#include <algorithm>
#include <limits>

namespace tessaro {

namespace {

constexpr double Unreached = std::numeric_limits<double>::infinity();

// One n × n solve. Column prices v keep c[i][x[i]] - v[x[i]] the least reduced cost of every
// assigned row i, which is what lets the path search treat reduced costs as distances.
class SquareSolver {
  public:
    SquareSolver(const std::vector<double>& cost, std::size_t n)
        : c_(cost), n_(n), v_(n), columnOfRow_(n, -1), rowOfColumn_(n, -1) {}

    std::vector<int> Solve() {
        ReduceColumns();
        for (int round = 0; round < 2 && !free_.empty(); ++round) ReduceRows();
        for (std::size_t k = 0; k < free_.size(); ++k) Augment(free_[k]);
        return columnOfRow_;
    }

  private:
    double At(std::size_t i, std::size_t j) const { return c_[i * n_ + j]; }

    // Each column goes to its cheapest row (the last column first, so that a row cheapest for
    // several keeps the first); a row that got exactly one passes its slack to that column's
    // price, so the row is indifferent between it and its next best.
    void ReduceColumns() {
        std::vector<int> matches(n_, 0);
        for (std::size_t j = n_; j-- > 0;) {
            std::size_t best = 0;
            for (std::size_t i = 1; i < n_; ++i)
                if (At(i, j) < At(best, j)) best = i;
            v_[j] = At(best, j);
            if (++matches[best] == 1) {
                columnOfRow_[best] = static_cast<int>(j);
                rowOfColumn_[j] = static_cast<int>(best);
            }
        }
        for (std::size_t i = 0; i < n_; ++i) {
            if (matches[i] == 0) {
                free_.push_back(i);
            } else if (matches[i] == 1) {
                const auto own = static_cast<std::size_t>(columnOfRow_[i]);
                double slack = Unreached;
                for (std::size_t j = 0; j < n_; ++j)
                    if (j != own) slack = std::min(slack, At(i, j) - v_[j]);
                if (slack != Unreached) v_[own] -= slack;
            }
        }
    }

    // Each free row takes its cheapest column at a price just below its second cheapest, and
    // the row it displaces tries again at once while it can still lower a price. In floating
    // point the lowering can shrink without end, so the round stops after a fixed amount of work
    // and leaves the rest to the path search.
    void ReduceRows() {
        const std::size_t pending = free_.size();
        const std::size_t maxSteps = 4 * n_ + pending;
        std::size_t next = 0, kept = 0, steps = 0;
        while (next < pending) {
            if (++steps > maxSteps) {
                while (next < pending) free_[kept++] = free_[next++];
                break;
            }
            const std::size_t i = free_[next++];
            double lowest = At(i, 0) - v_[0], second = Unreached;
            std::size_t j1 = 0, j2 = 0;
            for (std::size_t j = 1; j < n_; ++j) {
                const double h = At(i, j) - v_[j];
                if (h >= second) continue;
                if (h >= lowest) {
                    second = h;
                    j2 = j;
                } else {
                    second = lowest;
                    lowest = h;
                    j2 = j1;
                    j1 = j;
                }
            }
            int displaced = rowOfColumn_[j1];
            const bool lowers = lowest < second;
            if (lowers) {
                v_[j1] -= second - lowest;
            } else if (displaced >= 0) {
                // A tie: the second column costs the same and may be free.
                j1 = j2;
                displaced = rowOfColumn_[j2];
            }
            columnOfRow_[i] = static_cast<int>(j1);
            rowOfColumn_[j1] = static_cast<int>(i);
            if (displaced < 0) continue;
            columnOfRow_[static_cast<std::size_t>(displaced)] = -1;
            if (lowers)
                free_[--next] = static_cast<std::size_t>(displaced);
            else
                free_[kept++] = static_cast<std::size_t>(displaced);
        }
        free_.resize(kept);
    }

    // Dijkstra over the columns from a free row on reduced costs: columns are finished in
    // batches of equal distance, and the search ends at the first free column reached.
    void Augment(std::size_t start) {
        distance_.resize(n_);
        pathRow_.resize(n_);
        order_.resize(n_);
        for (std::size_t j = 0; j < n_; ++j) {
            distance_[j] = At(start, j) - v_[j];
            pathRow_[j] = start;
            order_[j] = j;
        }
        // order_[0, low) finished; [low, up) at the current least distance; [up, n) the rest.
        std::size_t low = 0, up = 0, finished = 0;
        double least = 0;
        std::size_t end = n_;
        while (end == n_) {
            if (up == low) {
                finished = low;
                least = distance_[order_[up++]];
                for (std::size_t k = up; k < n_; ++k) {
                    const std::size_t j = order_[k];
                    const double h = distance_[j];
                    if (h > least) continue;
                    if (h < least) {
                        up = low;
                        least = h;
                    }
                    order_[k] = order_[up];
                    order_[up++] = j;
                }
                for (std::size_t k = low; k < up; ++k)
                    if (rowOfColumn_[order_[k]] < 0) {
                        end = order_[k];
                        break;
                    }
                if (end != n_) break;
            }
            const std::size_t j1 = order_[low++];
            const auto i = static_cast<std::size_t>(rowOfColumn_[j1]);
            const double base = At(i, j1) - v_[j1] - least;
            for (std::size_t k = up; k < n_; ++k) {
                const std::size_t j = order_[k];
                double h = At(i, j) - v_[j] - base;
                if (h >= distance_[j]) continue;
                pathRow_[j] = i;
                // Rounding can put a column a hair below the batch; it joins the batch.
                if (h <= least) {
                    h = least;
                    if (rowOfColumn_[j] < 0) {
                        distance_[j] = h;
                        end = j;
                        break;
                    }
                    order_[k] = order_[up];
                    order_[up++] = j;
                }
                distance_[j] = h;
            }
        }
        for (std::size_t k = 0; k < finished; ++k) {
            const std::size_t j = order_[k];
            v_[j] += distance_[j] - least;
        }
        // Flip the alternating path back to the starting row.
        std::size_t j = end;
        while (true) {
            const std::size_t i = pathRow_[j];
            rowOfColumn_[j] = static_cast<int>(i);
            const int previous = columnOfRow_[i];
            columnOfRow_[i] = static_cast<int>(j);
            if (i == start) break;
            j = static_cast<std::size_t>(previous);
        }
    }

    const std::vector<double>& c_;
    std::size_t n_;
    std::vector<double> v_;
    std::vector<int> columnOfRow_, rowOfColumn_;
    std::vector<std::size_t> free_;
    std::vector<double> distance_;
    std::vector<std::size_t> pathRow_, order_;
};

}  // namespace

std::vector<int> SolveLinearAssignment(const std::vector<double>& cost, std::size_t rows,
                                       std::size_t cols) {
    if (rows == 0 || cols == 0) return std::vector<int>(rows, -1);
    if (rows == cols) return SquareSolver(cost, rows).Solve();
    // Otherwise square up with rows (or columns) of zeros: every real row or column is then
    // placed, and what falls to a padding line is left out.
    const std::size_t n = std::max(rows, cols);
    std::vector<double> square(n * n, 0.0);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) square[i * n + j] = cost[i * cols + j];
    std::vector<int> columnOfRow = SquareSolver(square, n).Solve();
    columnOfRow.resize(rows);
    for (int& j : columnOfRow)
        if (j >= static_cast<int>(cols)) j = -1;
    return columnOfRow;
}

double AssignmentCost(const std::vector<double>& cost, std::size_t cols,
                      const std::vector<int>& columnOfRow) {
    double total = 0;
    for (std::size_t i = 0; i < columnOfRow.size(); ++i)
        if (columnOfRow[i] >= 0) total += cost[i * cols + static_cast<std::size_t>(columnOfRow[i])];
    return total;
}

}  // namespace tessaro
