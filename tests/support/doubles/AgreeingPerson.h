// A person who answers Yes or OK to every question and cancels every pick: for runs nobody
// watches, such as the benchmarks.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/Person.h"

namespace tessaro::test {

class AgreeingPerson : public platform::Person {
  public:
    platform::Button Answer(const platform::Dialog& dialog) override {
        for (platform::Button b : dialog.buttons)
            if (b == platform::Button::Yes || b == platform::Button::OK) return b;
        return dialog.buttons.empty() ? platform::Button::OK : dialog.buttons.front();
    }
    std::optional<platform::BoardPoint> PickPoint(const std::string&) override {
        return std::nullopt;
    }
    int Choose(const std::string&, const std::vector<std::string>&) override { return -1; }
};

}  // namespace tessaro::test
