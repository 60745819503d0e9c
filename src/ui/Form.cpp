// The modal loop and the dispatch of the person's actions. The form carries out the verbs
// that concern the form as a whole (page, press, wait, preview-select, menu) and hands every
// other verb to the control it names, after checking that the person can reach that control.
#include "ui/Form.h"

#include <string>

#include "ui/ActionParser.h"
#include "ui/Application.h"
#include "ui/Button.h"
#include "ui/PageControl.h"
#include "ui/Panel.h"

namespace ui {
namespace {

// Strips every '&', so a caption "&OK" also matches a press naming "OK"; Press tries the exact
// caption first.
std::string WithoutAmpersands(const std::string& caption) {
    std::string plain;
    for (char c : caption)
        if (c != '&') plain += c;
    return plain;
}

}  // namespace

Form::~Form() = default;

// Sets the owner before the control joins the lists; controls_ holds ownership, while order_ keeps
// the same pointers in making order for lookups and views.
void Form::Adopt(std::unique_ptr<Control> control) {
    control->owner_ = this;
    order_.push_back(control.get());
    controls_.push_back(std::move(control));
}

// Linear search in making order; Add relies on a null result to know the name is free.
Control* Form::FindControl(const std::string& name) const {
    for (Control* control : order_)
        if (control->Name() == name) return control;
    return nullptr;
}

PopupMenu& Form::AddPopupMenu() {
    menus_.push_back(std::make_unique<PopupMenu>());
    return *menus_.back();
}

Timer& Form::AddTimer() {
    timers_.push_back(std::make_unique<Timer>());
    return *timers_.back();
}

platform::FormView Form::View() const {
    platform::FormView view;
    view.formClass = className_;
    view.caption = caption_;
    view.controls = platform::Value::MakeObject();
    for (const Control* control : order_) view.controls[control->Name()] = control->View();
    return view;
}

bool Form::MayClose() {
    return !onCloseQuery || onCloseQuery();
}

std::string Form::ShowModal() {
    platform::Person& person = platform::CurrentPerson();
    // A result left over from an earlier showing would otherwise end this one before the person
    // acts.
    modalResult_.clear();
    if (onShow) onShow();
    person.FormShown(View());
    for (;;) {
        // What is pending (posted messages, due timers) happens before the person acts.
        Application::Instance().ProcessMessages();
        // A result set by a posted message, a timer or the last action closes the form here unless
        // onCloseQuery refuses; then the result is dropped and the loop goes on.
        if (!modalResult_.empty()) {
            if (MayClose()) break;
            modalResult_.clear();
        }
        std::optional<std::string> next = person.NextFormAction(View());
        if (!next) {
            // Nobody acts any more: the close box.
            if (MayClose()) {
                // The close box counts as Cancel, and onClose still runs below.
                modalResult_ = "Cancel";
                break;
            }
            // The form refuses to close and nobody is left to act on it: waiting would
            // never end.
            throw platform::NoAnswer(caption_);
        }
        // The person is told of every action, refused or not, before a refusal is thrown; the
        // exception then leaves without running onClose or FormClosed.
        std::string refusal = Perform(*next);
        person.FormActionTaken(View(), *next, refusal);
        if (!refusal.empty()) throw platform::ActionRefused(*next, refusal);
    }
    if (onClose) onClose();
    std::string result = modalResult_;
    person.FormClosed(View(), result);
    return result;
}

std::string Form::Perform(const std::string& text) {
    Action action;
    std::string refusal = ParseAction(text, action);
    return refusal.empty() ? Dispatch(action) : refusal;
}

// Checks in order: control hidden, its page control hidden, its page not shown, then disabled; the
// first failure is the refusal, so a hidden disabled control reads "is not visible".
std::string Form::Reachable(const Control& control) const {
    if (!control.Visible()) return control.Name() + " is not visible";
    if (const Page* page = control.OnPage()) {
        if (!page->Owner().Visible()) return control.Name() + " is not visible";
        if (!page->Shown())
            return control.Name() + " is on page " + page->Caption() + ", which is not shown";
    }
    if (!control.Enabled()) return control.Name() + " is disabled";
    return "";
}

// Form-wide verbs are handled before any lookup; every other verb needs a named, reachable
// control, which becomes the active one even if its action is refused.
std::string Form::Dispatch(const Action& action) {
    if (action.verb == "page") return ChoosePage(action.args.at(0));
    if (action.verb == "press") return Press(action.args.at(0));
    if (action.verb == "preview-select") return PreviewSelect(action.args.at(0));
    if (action.verb == "wait") {
        TimerList::Instance().LetTimePass(std::stoull(action.args.at(0)));
        Application::Instance().ProcessMessages();
        return "";
    }
    Control* control = FindControl(action.control);
    if (!control) return "no such control " + action.control;
    if (std::string unreachable = Reachable(*control); !unreachable.empty()) return unreachable;
    active_ = control;
    if (action.verb == "menu") return OpenMenu(action, *control);
    return control->Act(action);
}

std::string Form::OpenMenu(const Action& action, Control& control) {
    PopupMenu* menu = control.ContextMenu();
    if (!menu) return "no such menu on " + control.Name();
    // The items are shown to the person before the choice is made, so they see the menu even when
    // the choice is refused.
    platform::Value items = menu->Open();
    platform::CurrentPerson().MenuOpened(View(), control.Name(), items);
    return menu->Choose(action.args.at(0));
}

std::string Form::Press(const std::string& caption) {
    // Several buttons may share a caption; the one the person can reach is meant.
    std::string firstRefusal;
    // Buttons are tried in making order; the first reachable match is clicked, and the first
    // unreachable match's reason is kept in case none is reachable.
    for (Control* control : order_) {
        auto* button = dynamic_cast<Button*>(control);
        if (!button ||
            (button->Caption() != caption && WithoutAmpersands(button->Caption()) != caption))
            continue;
        std::string unreachable = Reachable(*button);
        if (unreachable.empty()) {
            active_ = button;
            button->Click();
            return "";
        }
        if (firstRefusal.empty()) firstRefusal = "button " + caption + ": " + unreachable;
    }
    return firstRefusal.empty() ? "no such button " + caption : firstRefusal;
}

std::string Form::ChoosePage(const std::string& caption) {
    std::string firstRefusal;
    for (Control* control : order_) {
        auto* pages = dynamic_cast<PageControl*>(control);
        if (!pages) continue;
        bool hasIt = false;
        // A page control counts only if one of its pages has exactly this caption; no ampersands
        // are stripped here.
        for (const auto& page : pages->Pages()) hasIt = hasIt || page->Caption() == caption;
        if (!hasIt) continue;
        std::string refusal = Reachable(*pages);
        // A refusal from the page control itself is kept like an unreachable one, and the search
        // moves on to the next page control with that caption.
        if (refusal.empty()) refusal = pages->ChoosePage(caption);
        if (refusal.empty()) {
            active_ = pages;
            return "";
        }
        if (firstRefusal.empty()) firstRefusal = refusal;
    }
    return firstRefusal.empty() ? "no such page " + caption : firstRefusal;
}

std::string Form::PreviewSelect(const std::string& list) {
    std::vector<std::string> items;
    // Empty pieces are dropped; if none remain the action is refused as malformed.
    for (std::string& item : SplitAt(list, ','))
        if (!item.empty()) items.push_back(std::move(item));
    if (items.empty()) return "malformed action, expected: preview-select DESIGNATOR[,...]";
    std::string firstRefusal;
    for (Control* control : order_) {
        auto* panel = dynamic_cast<Panel*>(control);
        // Only panels hosting a view count; the first reachable one gets the selection and its
        // answer is returned as is.
        if (!panel || !panel->HostedView()) continue;
        std::string unreachable = Reachable(*panel);
        if (unreachable.empty()) {
            active_ = panel;
            return panel->SelectInView(items);
        }
        if (firstRefusal.empty()) firstRefusal = unreachable;
    }
    return firstRefusal.empty() ? "no such preview on the form" : firstRefusal;
}

}  // namespace ui
