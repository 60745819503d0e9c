// The minimum-cost linear assignment of rows to columns: shortest augmenting paths with dual
// potentials (the Jonker-Volgenant scheme without its initialisation heuristics). One row is
// added at a time along the cheapest alternating path, so the whole solve is O(rows² · cols)
// and the answer is the same for the same matrix on every run.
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
