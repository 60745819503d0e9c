// The minimum-cost linear assignment of rows to columns by the Jonker-Volgenant method: column
// reduction, reduction transfer and two rounds of augmenting row reduction give most rows a
// column cheaply, and shortest augmenting paths over the columns place the rest. The worst case
// stays O(n³), but the cheap first rounds leave few rows to the paths on the dense distance
// tables of a pin swap group. The answer is the same for the same matrix on every run.
#pragma once

#include <cstddef>
#include <vector>

namespace tessaro {

// `cost` holds rows × cols finite values, row by row. With rows <= cols every row gets a
// distinct column; with rows > cols every column gets a distinct row and the surplus rows
// get -1. Returns the column of each row.
std::vector<int> SolveLinearAssignment(const std::vector<double>& cost, std::size_t rows,
                                       std::size_t cols);

// The total cost of an assignment as SolveLinearAssignment returns it.
double AssignmentCost(const std::vector<double>& cost, std::size_t cols,
                      const std::vector<int>& columnOfRow);

}  // namespace tessaro
