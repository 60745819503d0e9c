#include "plugin/optimizers/LinearAssignment.h"

#include <algorithm>
#include <limits>

namespace tessaro {

namespace {

constexpr double Unreached = std::numeric_limits<double>::infinity();

// rows <= cols. Potentials u (rows) and v (cols) keep every reduced cost c - u - v >= 0 on
// the columns searched, which makes each search a Dijkstra over columns.
std::vector<int> SolveWide(const std::vector<double>& cost, std::size_t rows, std::size_t cols) {
    std::vector<double> u(rows, 0), v(cols, 0), shortest(cols);
    std::vector<int> columnOfRow(rows, -1), rowOfColumn(cols, -1), pathRow(cols);
    std::vector<std::size_t> remaining(cols);
    std::vector<char> rowSeen(rows), columnSeen(cols);
    for (std::size_t start = 0; start < rows; ++start) {
        std::fill(shortest.begin(), shortest.end(), Unreached);
        std::fill(pathRow.begin(), pathRow.end(), -1);
        std::fill(rowSeen.begin(), rowSeen.end(), 0);
        std::fill(columnSeen.begin(), columnSeen.end(), 0);
        // Unvisited columns, in reverse so that ties go to the lowest column.
        for (std::size_t j = 0; j < cols; ++j) remaining[j] = cols - 1 - j;
        std::size_t left = cols;
        double reach = 0;
        std::size_t row = start;
        int sink = -1;
        while (sink < 0) {
            rowSeen[row] = 1;
            std::size_t pick = left;
            double lowest = Unreached;
            const double* line = &cost[row * cols];
            for (std::size_t k = 0; k < left; ++k) {
                const std::size_t j = remaining[k];
                const double r = reach + line[j] - u[row] - v[j];
                if (r < shortest[j]) {
                    pathRow[j] = static_cast<int>(row);
                    shortest[j] = r;
                }
                // A free column at the same distance ends the search sooner.
                if (shortest[j] < lowest || (shortest[j] == lowest && rowOfColumn[j] < 0)) {
                    lowest = shortest[j];
                    pick = k;
                }
            }
            if (pick == left) return {};  // not reachable with finite costs
            reach = lowest;
            const std::size_t j = remaining[pick];
            columnSeen[j] = 1;
            remaining[pick] = remaining[--left];
            if (rowOfColumn[j] < 0)
                sink = static_cast<int>(j);
            else
                row = static_cast<std::size_t>(rowOfColumn[j]);
        }
        u[start] += reach;
        for (std::size_t i = 0; i < rows; ++i)
            if (rowSeen[i] && i != start)
                u[i] += reach - shortest[static_cast<std::size_t>(columnOfRow[i])];
        for (std::size_t j = 0; j < cols; ++j)
            if (columnSeen[j]) v[j] -= reach - shortest[j];
        // Flip the alternating path back to the starting row.
        auto j = static_cast<std::size_t>(sink);
        while (true) {
            const auto i = static_cast<std::size_t>(pathRow[j]);
            rowOfColumn[j] = static_cast<int>(i);
            const int previous = columnOfRow[i];
            columnOfRow[i] = static_cast<int>(j);
            if (i == start) break;
            j = static_cast<std::size_t>(previous);
        }
    }
    return columnOfRow;
}

}  // namespace

std::vector<int> SolveLinearAssignment(const std::vector<double>& cost, std::size_t rows,
                                       std::size_t cols) {
    if (rows == 0 || cols == 0) return std::vector<int>(rows, -1);
    if (rows <= cols) return SolveWide(cost, rows, cols);
    // More rows than columns: solve the transposed matrix and read it back.
    std::vector<double> transposed(rows * cols);
    for (std::size_t i = 0; i < rows; ++i)
        for (std::size_t j = 0; j < cols; ++j) transposed[j * rows + i] = cost[i * cols + j];
    const std::vector<int> rowOfColumn = SolveWide(transposed, cols, rows);
    std::vector<int> columnOfRow(rows, -1);
    for (std::size_t j = 0; j < rowOfColumn.size(); ++j)
        columnOfRow[static_cast<std::size_t>(rowOfColumn[j])] = static_cast<int>(j);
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
