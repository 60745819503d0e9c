#include "cli/CommandLinePerson.h"

#include <algorithm>
#include <cctype>
#include <sstream>

#include "cli/FormText.h"
#include "hostapp/text/Printable.h"
#include "platform/Platform.h"

namespace cli {
namespace {

using platform::Button;

bool Offers(const platform::Dialog& dialog, Button button) {
    return std::find(dialog.buttons.begin(), dialog.buttons.end(), button) != dialog.buttons.end();
}

// "Yes" and "OK" both mean go on, "No" and "Cancel" both mean stop: an answer given for one
// kind of confirmation box also fits the other.
std::optional<Button> Fit(const platform::Dialog& dialog, Button wanted) {
    if (Offers(dialog, wanted)) return wanted;
    Button twin = wanted;
    switch (wanted) {
        case Button::Yes:
            twin = Button::OK;
            break;
        case Button::OK:
            twin = Button::Yes;
            break;
        case Button::No:
            twin = Button::Cancel;
            break;
        case Button::Cancel:
            twin = Button::No;
            break;
    }
    if (Offers(dialog, twin)) return twin;
    return std::nullopt;
}

// The dialogs break lines with a bare carriage return, which a terminal takes as "back to the
// start of this line" and would overwrite the text with itself.
std::string TerminalLines(const std::string& text) {
    std::string lines;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lines += text[i];
        } else if (i + 1 >= text.size() || text[i + 1] != '\n') {
            lines += '\n';
        }
    }
    return lines;
}

std::string Trimmed(const std::string& text) {
    auto first = text.find_first_not_of(" \t\r");
    if (first == std::string::npos) return "";
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

}  // namespace

CommandLinePerson::CommandLinePerson(std::vector<AnswerRule> answers, DefaultAnswer defaultAnswer,
                                     std::vector<Pick> picks, PadLocator pads, Terminal terminal)
    : answers_(std::move(answers)),
      used_(answers_.size(), false),
      defaultAnswer_(defaultAnswer),
      picks_(std::move(picks)),
      pads_(std::move(pads)),
      terminal_(terminal) {}

void CommandLinePerson::NoAnswerFor(platform::Interaction asked, const std::string& caption) {
    asked.answered = false;
    Record(asked);
    if (!unanswered_) unanswered_ = caption;
    throw platform::NoAnswer(caption);
}

std::optional<Button> CommandLinePerson::FromFlags(const platform::Dialog& dialog) {
    for (std::size_t i = 0; i < answers_.size(); ++i) {
        if (used_[i] || answers_[i].caption != dialog.caption) continue;
        // The answer is spent on this dialog whether or not it fits, so the next dialog of
        // the caption takes the next answer, as the user counted them.
        used_[i] = true;
        return Fit(dialog, answers_[i].button);
    }
    if (defaultAnswer_ == DefaultAnswer::Yes) return Fit(dialog, Button::Yes);
    if (defaultAnswer_ == DefaultAnswer::No) return Fit(dialog, Button::No);
    return std::nullopt;
}

std::optional<Button> CommandLinePerson::FromTerminal(const platform::Dialog& dialog) {
    if (!terminal_.in || !terminal_.out || dialog.buttons.empty()) return std::nullopt;
    if (terminal_.beforeAsking) terminal_.beforeAsking();
    std::ostream& out = *terminal_.out;
    out << dialog.caption << ": " << TerminalLines(dialog.text) << "\n";
    for (;;) {
        out << "[";
        for (std::size_t i = 0; i < dialog.buttons.size(); ++i)
            out << (i ? "/" : "") << platform::ButtonName(dialog.buttons[i]);
        out << "]? " << std::flush;
        std::string line;
        if (!std::getline(*terminal_.in, line)) return std::nullopt;
        std::string word = Trimmed(line);
        if (word.empty()) continue;
        for (Button b : dialog.buttons) {
            std::string name = platform::ButtonName(b);
            // The whole name, or its first letter (the four buttons' initials differ).
            if (platform::SameText(word, name) ||
                (word.size() == 1 && std::toupper(static_cast<unsigned char>(word[0])) == name[0]))
                return b;
        }
    }
}

Button CommandLinePerson::Answer(const platform::Dialog& dialog) {
    std::optional<Button> answer;
    if (dialog.kind != platform::DialogKind::Confirmation) {
        // Notices only inform: whoever sits there closes them.
        answer = Offers(dialog, Button::OK) || dialog.buttons.empty() ? Button::OK
                                                                      : dialog.buttons.front();
        if (terminal_.in && terminal_.out) {
            // Someone is watching: they read the notice, as they would read the box.
            if (terminal_.beforeAsking) terminal_.beforeAsking();
            *terminal_.out << dialog.caption << ": " << TerminalLines(dialog.text) << "\n"
                           << std::flush;
        } else if (terminal_.notices) {
            // Nobody watches, yet a notice is how the command says why it did nothing.
            std::istringstream lines(TerminalLines(dialog.text));
            *terminal_.notices << platform::DialogKindName(dialog.kind) << ": "
                               << hostapp::text::Printable(dialog.caption) << ":";
            for (std::string line; std::getline(lines, line);)
                *terminal_.notices << " " << hostapp::text::Printable(line) << "\n";
            *terminal_.notices << std::flush;
        }
    } else {
        answer = FromFlags(dialog);
        if (!answer) answer = FromTerminal(dialog);
    }
    platform::Interaction i;
    i.kind = platform::Interaction::Kind::Dialog;
    i.dialog = dialog;
    if (!answer) NoAnswerFor(i, dialog.caption);
    i.answer = *answer;
    Record(i);
    return *answer;
}

std::optional<platform::BoardPoint> CommandLinePerson::PickPoint(const std::string& prompt) {
    std::optional<platform::BoardPoint> point;
    std::string given = "cancel";
    lastPadRef_.reset();
    if (nextPick_ < picks_.size()) {
        const Pick& pick = picks_[nextPick_++];
        given = pick.ref.text;
        switch (pick.ref.kind) {
            case PickRef::Kind::Cancel:
                given = "cancel";
                break;
            case PickRef::Kind::Point:
                point = pick.point;
                break;
            case PickRef::Kind::Pad:
                point = pads_ ? pads_(pick.ref.text) : std::nullopt;
                // The pads were checked before the command ran; a pad gone since then leaves
                // the pick without an answer rather than silently picking nothing.
                if (!point) {
                    platform::Interaction asked;
                    asked.kind = platform::Interaction::Kind::Pick;
                    asked.prompt = prompt;
                    NoAnswerFor(asked, prompt);
                }
                lastPadRef_ = pick.ref.text;
                break;
        }
    }
    platform::Interaction i;
    i.kind = platform::Interaction::Kind::Pick;
    i.prompt = prompt;
    i.pickAnswer = given;
    Record(i);
    return point;
}

int CommandLinePerson::Choose(const std::string& prompt, const std::vector<std::string>& options) {
    int chosen = options.empty() ? -1 : 0;
    if (lastPadRef_) {
        // The option for the named pad: "Pad U1-5" followed by anything but more of a name,
        // so that U1-5 never takes U1-50.
        const std::string prefix = "Pad " + *lastPadRef_;
        for (std::size_t k = 0; k < options.size(); ++k) {
            const std::string& option = options[k];
            if (option.size() < prefix.size() ||
                !platform::SameText(std::string_view(option).substr(0, prefix.size()), prefix))
                continue;
            if (option.size() > prefix.size() &&
                std::isalnum(static_cast<unsigned char>(option[prefix.size()])))
                continue;
            chosen = static_cast<int>(k);
            break;
        }
    }
    platform::Interaction i;
    i.kind = platform::Interaction::Kind::Choice;
    i.prompt = prompt;
    i.options = options;
    i.chosen = chosen;
    Record(i);
    return chosen;
}

void CommandLinePerson::SetFormActions(std::vector<std::string> actions) {
    formActions_ = std::move(actions);
    nextFormAction_ = 0;
}

void CommandLinePerson::SetFormWatcher(FormWatcher watcher) {
    formWatcher_ = std::move(watcher);
}

void CommandLinePerson::Tell(const FormEvent& event) const {
    if (formWatcher_) formWatcher_(event);
}

void CommandLinePerson::FormShown(const platform::FormView& form) {
    FormEvent event;
    event.kind = FormEvent::Kind::Shown;
    event.form = &form;
    Tell(event);
}

std::optional<std::string> CommandLinePerson::NextFormAction(const platform::FormView& form) {
    if (nextFormAction_ < formActions_.size()) return formActions_[nextFormAction_++];
    return FromKeyboard(form);
}

std::optional<std::string> CommandLinePerson::FromKeyboard(const platform::FormView& form) {
    // Without anyone at the keyboard the form goes as its close box would take it.
    if (!terminal_.in || !terminal_.out) return std::nullopt;
    if (terminal_.beforeAsking) terminal_.beforeAsking();
    std::ostream& out = *terminal_.out;
    out << FormText(form);
    for (;;) {
        out << "action (help lists them, an empty line cancels)> " << std::flush;
        std::string line;
        if (!std::getline(*terminal_.in, line)) return std::nullopt;
        std::string action = Trimmed(line);
        if (action.empty()) return std::nullopt;
        if (action != "help") return action;
        out << FormActionHelp();
    }
}

void CommandLinePerson::FormActionTaken(const platform::FormView& form, const std::string& action,
                                        const std::string& refusal) {
    if (!refusal.empty()) NoteRefusal(action, refusal);
    FormEvent event;
    event.kind = FormEvent::Kind::Action;
    event.form = &form;
    event.action = action;
    event.refusal = refusal;
    Tell(event);
}

void CommandLinePerson::NoteRefusal(const std::string& action, const std::string& reason) {
    if (!refused_) refused_ = Refusal{action, reason};
}

void CommandLinePerson::MenuOpened(const platform::FormView& form, const std::string& control,
                                   const platform::Value& items) {
    FormEvent event;
    event.kind = FormEvent::Kind::Menu;
    event.form = &form;
    event.control = control;
    event.items = &items;
    Tell(event);
}

void CommandLinePerson::FormClosed(const platform::FormView& form, const std::string& result) {
    FormEvent event;
    event.kind = FormEvent::Kind::Closed;
    event.form = &form;
    event.result = result;
    Tell(event);
}

}  // namespace cli
