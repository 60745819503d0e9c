#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "host/HostTypes.h"

namespace hostapp {

// Makes chosen host operations fail, for tests of failure paths. Host operations name
// themselves as "Interface.Operation" (for example "IPCB_Net.AddPCBObject") and call Check.
class FaultInjector {
  public:
    // The operation fails (raises host::HostError with the status) on its call number
    // `onCall` (1 = the next call) and, with `repeat`, on every call after it.
    void FailOn(const std::string& operation, int onCall = 1, bool repeat = false,
                host::Status status = host::E_FAIL);
    void Clear();
    // Raises when the operation is due to fail; counts the call otherwise.
    void Check(const char* operation);
    int Calls(const std::string& operation) const;
    // Every operation called so far with its count, to learn where a failure can be injected.
    const std::map<std::string, int, std::less<>>& AllCalls() const { return calls_; }

    // The operation that failed last and its status, for whoever reports the failure.
    struct Failure {
        std::string operation;
        host::Status status;
    };
    const std::optional<Failure>& LastFailure() const { return lastFailure_; }

  private:
    struct Rule {
        std::string operation;
        int onCall;
        bool repeat;
        host::Status status;
        int seen = 0;  // calls of the operation since the rule was set
    };
    std::vector<Rule> rules_;
    std::map<std::string, int, std::less<>> calls_;  // calls that went through
    std::optional<Failure> lastFailure_;
};

}  // namespace hostapp
