// A scripted person who also keeps what the forms told it after each action and every
// context menu that opened, so tests can look at the form as it was after each step.
#pragma once

#include <string>
#include <vector>

#include "platform/Person.h"

namespace tessaro::test {

class WatchingPerson : public platform::ScriptedPerson {
  public:
    struct Taken {
        platform::FormView view;  // after the action
        std::string action;
        std::string refusal;
    };
    struct MenuSeen {
        std::string control;
        platform::Value items;
    };

    void FormActionTaken(const platform::FormView& form, const std::string& action,
                         const std::string& refusal) override {
        taken.push_back({form, action, refusal});
    }
    void MenuOpened(const platform::FormView&, const std::string& control,
                    const platform::Value& items) override {
        menus.push_back({control, items});
    }

    std::vector<Taken> taken;
    std::vector<MenuSeen> menus;
};

}  // namespace tessaro::test
