/*
 * Counts named host operations and makes Check throw host::HostError once a rule set by FailOn
 * comes due. Each failure it throws is kept as LastFailure. Only calls that pass are counted, and
 * Clear resets rules, counts and the last failure together.
 */
#include "hostapp/FaultInjector.h"

#include <algorithm>

namespace hostapp {

void FaultInjector::FailOn(const std::string& operation, int onCall, bool repeat,
                           host::Status status) {
    // An onCall below 1 is raised to 1, so 0 or a negative number fails the very next call.
    rules_.push_back(Rule{operation, std::max(onCall, 1), repeat, status});
}

void FaultInjector::Clear() {
    rules_.clear();
    calls_.clear();
    lastFailure_.reset();
}

void FaultInjector::Check(const char* operation) {
    std::string_view name(operation);
    for (auto& rule : rules_) {
        if (rule.operation != name) continue;
        ++rule.seen;
        // With onCall 2 and repeat, call 1 passes and calls 2, 3 and later throw. The first rule
        // that throws ends the loop, so later rules for the same operation do not see that call.
        if (rule.seen == rule.onCall || (rule.repeat && rule.seen > rule.onCall)) {
            lastFailure_ = Failure{rule.operation, rule.status};
            throw host::HostError(rule.status, "injected fault in " + rule.operation);
        }
    }
    auto it = calls_.find(name);
    if (it == calls_.end()) it = calls_.emplace(std::string(name), 0).first;
    ++it->second;
}

int FaultInjector::Calls(const std::string& operation) const {
    auto it = calls_.find(operation);
    return it == calls_.end() ? 0 : it->second;
}

}  // namespace hostapp
