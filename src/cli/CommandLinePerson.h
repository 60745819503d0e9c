// The person at the screen when the plug-in runs from the command line: answers come from
// the flags, in order, then from the terminal when one is attached. A question nobody can
// answer stops the command; the plug-in swallows the exception at its entry, so the person
// remembers it and the command reports it after the launcher returns.
#pragma once

#include <cstddef>
#include <functional>
#include <istream>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include "cli/Arguments.h"
#include "cli/FormEvent.h"
#include "platform/Person.h"

namespace cli {

// A board pick as the command line gives it, resolved to board units where it can be.
struct Pick {
    PickRef ref;
    platform::BoardPoint point;  // Point picks: already in board units
};

// Where a pad is, by its reference ("U1-5"); nullopt when the board has no such pad.
using PadLocator = std::function<std::optional<platform::BoardPoint>(const std::string& ref)>;

// A terminal to ask on; without `in` there is none.
struct Terminal {
    std::istream* in = nullptr;
    std::ostream* out = nullptr;
    std::function<void()> beforeAsking;  // e.g. clears a live status line
    // Without a terminal, notices (error, warning, information) are still printed here.
    std::ostream* notices = nullptr;
};

class CommandLinePerson final : public platform::Person {
  public:
    CommandLinePerson(std::vector<AnswerRule> answers, DefaultAnswer defaultAnswer,
                      std::vector<Pick> picks, PadLocator pads, Terminal terminal = {});

    platform::Button Answer(const platform::Dialog& dialog) override;
    std::optional<platform::BoardPoint> PickPoint(const std::string& prompt) override;
    int Choose(const std::string& prompt, const std::vector<std::string>& options) override;

    // Forms: the actions given on the command line are taken in order; then, on a terminal,
    // the form is drawn as text and the next action read from the keyboard.
    void SetFormActions(std::vector<std::string> actions);
    void SetFormWatcher(FormWatcher watcher);
    void FormShown(const platform::FormView& form) override;
    std::optional<std::string> NextFormAction(const platform::FormView& form) override;
    void FormActionTaken(const platform::FormView& form, const std::string& action,
                         const std::string& refusal) override;
    void MenuOpened(const platform::FormView& form, const std::string& control,
                    const platform::Value& items) override;
    void FormClosed(const platform::FormView& form, const std::string& result) override;

    // The first question that had no answer (its caption or prompt), if any.
    const std::optional<std::string>& Unanswered() const { return unanswered_; }

    // The first action a form refused; it ended the command.
    struct Refusal {
        std::string action;
        std::string reason;
    };
    const std::optional<Refusal>& Refused() const { return refused_; }
    // A refusal that reached the command without the form telling the person first.
    void NoteRefusal(const std::string& action, const std::string& reason);

  private:
    // Records the question as unanswered and stops the command.
    [[noreturn]] void NoAnswerFor(platform::Interaction asked, const std::string& caption);
    std::optional<platform::Button> FromFlags(const platform::Dialog& dialog);
    std::optional<platform::Button> FromTerminal(const platform::Dialog& dialog);
    std::optional<std::string> FromKeyboard(const platform::FormView& form);
    void Tell(const FormEvent& event) const;

    std::vector<AnswerRule> answers_;
    std::vector<bool> used_;
    DefaultAnswer defaultAnswer_;
    std::vector<Pick> picks_;
    std::size_t nextPick_ = 0;
    std::optional<std::string> lastPadRef_;  // the latest pick, when it named a pad
    PadLocator pads_;
    Terminal terminal_;
    std::optional<std::string> unanswered_;
    std::vector<std::string> formActions_;
    std::size_t nextFormAction_ = 0;
    FormWatcher formWatcher_;
    std::optional<Refusal> refused_;
};

}  // namespace cli
