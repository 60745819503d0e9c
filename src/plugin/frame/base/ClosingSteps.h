// The closing steps of a command: every step runs, also after an earlier step (or the
// command's own work) failed, and the first failure is the one passed on. The process ending
// is not a failure to collect: it passes at once, because nothing may run after it.
#pragma once

#include <exception>
#include <utility>

#include "platform/Platform.h"

namespace tessaro {

class ClosingSteps {
  public:
    template <class Step>
    void Run(Step&& step) {
        try {
            step();
        } catch (const platform::ProcessExit&) {
            throw;
        } catch (...) {
            if (!failure_) failure_ = std::current_exception();
        }
    }

    // The first failure so far, or none.
    const std::exception_ptr& Failure() const { return failure_; }

    // Raises the first failure, if there was one.
    void Finish() {
        if (failure_) std::rethrow_exception(std::exchange(failure_, nullptr));
    }

  private:
    std::exception_ptr failure_;
};

}  // namespace tessaro
