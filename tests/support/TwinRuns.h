// Two runs of the same work from the same heap, for checks that a result is repeatable.
#pragma once

#include <functional>
#include <string>
#include <utility>

namespace tessaro::test {

// Runs `run` in two child processes forked from the same state and returns what each
// returned. The model keys nets by object address, so its orders are only repeatable from
// the same heap, as in two fresh runs of the command; a second run inside one process would
// start from a different heap.
std::pair<std::string, std::string> TwinRuns(const std::function<std::string()>& run);

}  // namespace tessaro::test
