// What the person at the command line saw of a modal form: shown, an action taken (or
// refused), a context menu opened, closed. The transcript and the pictures are told of each.
#pragma once

#include <functional>
#include <string>

#include "platform/Person.h"

namespace cli {

struct FormEvent {
    enum class Kind { Shown, Action, Menu, Closed };
    Kind kind = Kind::Shown;
    const platform::FormView* form = nullptr;  // never null once told
    std::string result;                        // Closed: "OK", "Cancel", ...
    std::string action;                        // Action: as the person gave it
    std::string refusal;                       // Action: why it was refused, "" when done
    std::string control;                       // Menu: whose menu opened
    const platform::Value* items = nullptr;    // Menu: its items
};

using FormWatcher = std::function<void(const FormEvent&)>;

}  // namespace cli
