// The scripted person of the tests: each interaction must be the next one the script
// expects, so a test fails at the first dialog or pick that the application shows out of
// turn, with a message that says what came and what was expected.
#include <sstream>

#include "platform/Person.h"

namespace platform {
namespace {

// Confirmation is the only kind that is not a notice, so AllowUnscriptedNotices can let error,
// information and warning dialogs pass, but never a question whose answer steers the command.
bool IsNotice(DialogKind kind) {
    return kind != DialogKind::Confirmation;
}

// Gives a dialog as failure messages show it: a warning captioned "Save" with text "Done?" reads:
// warning dialog "Save" saying "Done?".
std::string Describe(const Dialog& dialog) {
    std::ostringstream s;
    s << DialogKindName(dialog.kind) << " dialog \"" << dialog.caption << "\" saying \""
      << dialog.text << "\"";
    return s.str();
}

// Gives a pick answer as the history records it: nullopt is "cancel", and a point at x 100, y -20
// reads "100,-20".
std::string PointText(const std::optional<BoardPoint>& point) {
    if (!point) return "cancel";
    return std::to_string(point->x) + "," + std::to_string(point->y);
}

}  // namespace

// Expectations are queued in call order and must be met in that order; each Expect method returns
// the person so that a script can chain its calls.
ScriptedPerson& ScriptedPerson::ExpectDialog(std::string caption, Button answer,
                                             std::optional<std::string> text) {
    Expectation e;
    e.kind = Interaction::Kind::Dialog;
    e.captionOrPrompt = std::move(caption);
    e.text = std::move(text);
    e.button = answer;
    expected_.push_back(std::move(e));
    return *this;
}

ScriptedPerson& ScriptedPerson::ExpectPick(std::string prompt, std::optional<BoardPoint> answer) {
    Expectation e;
    e.kind = Interaction::Kind::Pick;
    e.captionOrPrompt = std::move(prompt);
    e.point = answer;
    expected_.push_back(std::move(e));
    return *this;
}

ScriptedPerson& ScriptedPerson::ExpectChoice(int index) {
    Expectation e;
    e.kind = Interaction::Kind::Choice;
    e.index = index;
    expected_.push_back(std::move(e));
    return *this;
}

ScriptedPerson& ScriptedPerson::AllowUnscriptedNotices(bool allow) {
    allowNotices_ = allow;
    return *this;
}

ScriptedPerson& ScriptedPerson::Act(std::string action) {
    actions_.push_back(std::move(action));
    return *this;
}

// Hands out one queued action per call, in the order Act queued them; once none are left, every
// form gets nullopt and closes as Cancel.
std::optional<std::string> ScriptedPerson::NextFormAction(const FormView&) {
    if (actions_.empty()) return std::nullopt;
    auto action = std::move(actions_.front());
    actions_.pop_front();
    return action;
}

void ScriptedPerson::FormShown(const FormView& form) {
    formsSeen_.push_back({form, "shown", ""});
}

void ScriptedPerson::FormClosed(const FormView& form, const std::string& result) {
    formsSeen_.push_back({form, "closed", result});
}

Button ScriptedPerson::Answer(const Dialog& dialog) {
    // A dialog matches only the front expectation: it must be a dialog with the same caption, and
    // with the same text when the script gave one.
    bool matches = !expected_.empty() && expected_.front().kind == Interaction::Kind::Dialog &&
                   expected_.front().captionOrPrompt == dialog.caption &&
                   (!expected_.front().text || *expected_.front().text == dialog.text);
    // A notice let through unscripted is answered OK, and nothing is popped, so the script's next
    // expectation still waits for its own dialog.
    Button answer = Button::OK;
    if (matches) {
        answer = expected_.front().button;
        // A scripted button the dialog does not have is a wrong script or a wrong dialog.
        bool offered = false;
        // The scripted button must be among the dialog's buttons, else the script and the dialog
        // disagree.
        for (Button b : dialog.buttons) offered = offered || b == answer;
        if (!offered)
            throw UnexpectedInteraction(Describe(dialog) + " has no button " + ButtonName(answer));
        // The expectation is consumed only after the button check, so a failed check leaves the
        // queue unchanged.
        expected_.pop_front();
    } else if (!(allowNotices_ && IsNotice(dialog.kind))) {
        throw UnexpectedInteraction("unexpected " + Describe(dialog) +
                                    (expected_.empty() ? std::string(", nothing more expected")
                                                       : ", expected " + NextExpected()));
    }
    // Matched dialogs and let-through notices alike are kept in the history and told to the
    // recorder.
    Interaction i;
    i.kind = Interaction::Kind::Dialog;
    i.dialog = dialog;
    i.answer = answer;
    history_.push_back(i);
    Record(i);
    return answer;
}

std::optional<BoardPoint> ScriptedPerson::PickPoint(const std::string& prompt) {
    // An empty scripted prompt accepts any prompt, but the kind must still be Pick.
    if (expected_.empty() || expected_.front().kind != Interaction::Kind::Pick ||
        (!expected_.front().captionOrPrompt.empty() && expected_.front().captionOrPrompt != prompt))
        throw UnexpectedInteraction("unexpected pick \"" + prompt + "\"" +
                                    (expected_.empty() ? std::string(", nothing more expected")
                                                       : ", expected " + NextExpected()));
    // A cancel (nullopt) answer still meets and consumes the expectation.
    auto answer = expected_.front().point;
    expected_.pop_front();
    Interaction i;
    i.kind = Interaction::Kind::Pick;
    i.prompt = prompt;
    i.pickAnswer = PointText(answer);
    history_.push_back(i);
    Record(i);
    return answer;
}

int ScriptedPerson::Choose(const std::string& prompt, const std::vector<std::string>& options) {
    if (expected_.empty() || expected_.front().kind != Interaction::Kind::Choice)
        throw UnexpectedInteraction("unexpected choice \"" + prompt + "\"" +
                                    (expected_.empty() ? std::string(", nothing more expected")
                                                       : ", expected " + NextExpected()));
    int index = expected_.front().index;
    // Index -1 is a valid scripted answer meaning none; any other index must name an option, e.g.
    // with three options 0 to 2 pass and 3 throws.
    if (index < -1 || index >= static_cast<int>(options.size()))
        throw UnexpectedInteraction("choice \"" + prompt + "\" has no option " +
                                    std::to_string(index));
    expected_.pop_front();
    Interaction i;
    i.kind = Interaction::Kind::Choice;
    i.prompt = prompt;
    i.options = options;
    i.chosen = index;
    history_.push_back(i);
    Record(i);
    return index;
}

// Reads front() without a check; the callers here call it only when the queue is not empty.
std::string ScriptedPerson::NextExpected() const {
    const auto& e = expected_.front();
    switch (e.kind) {
        case Interaction::Kind::Dialog:
            return "dialog \"" + e.captionOrPrompt + "\"";
        case Interaction::Kind::Pick:
            return "pick \"" + e.captionOrPrompt + "\"";
        case Interaction::Kind::Choice:
            return "choice";
    }
    return "";
}

}  // namespace platform
