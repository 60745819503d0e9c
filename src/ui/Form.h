// A modal form: caption, class name, the controls it owns (by component name, in the order
// made), the context menus and timers it owns, and the modal loop that lets the person at the
// screen act on it until a modal result or the close box ends it.
#pragma once

#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "platform/Person.h"
#include "ui/Control.h"
#include "ui/PopupMenu.h"
#include "ui/Timer.h"

namespace ui {

class Form {
  public:
    Form(std::string className, std::string caption)
        : className_(std::move(className)), caption_(std::move(caption)) {}
    virtual ~Form();
    Form(const Form&) = delete;
    Form& operator=(const Form&) = delete;

    const std::string& ClassName() const { return className_; }
    const std::string& Caption() const { return caption_; }
    void SetCaption(std::string caption) { caption_ = std::move(caption); }

    // Makes a control owned by the form, e.g. Add<Button>("Button_OK", "OK"). Names are the
    // person's handles on the controls, so a name used twice is a fault of the form's maker.
    template <class T, class... Args>
    T& Add(std::string name, Args&&... args) {
        if (name.empty() || FindControl(name))
            throw std::logic_error("control name '" + name + "' is empty or used twice");
        auto control = std::make_unique<T>(name, std::forward<Args>(args)...);
        T& made = *control;
        Adopt(std::move(control));
        return made;
    }
    Control* FindControl(const std::string& name) const;
    // In the order made.
    const std::vector<Control*>& Controls() const { return order_; }
    // A context menu and a timer owned by the form.
    PopupMenu& AddPopupMenu();
    Timer& AddTimer();

    // The control the person acted on last (the one with the focus), or nullptr.
    Control* ActiveControl() const { return active_; }
    void SetActiveControl(Control* control) { active_ = control; }

    // Shows the form and lets the person act until it closes; returns the modal result
    // ("OK", "Cancel", ...). Actions the form cannot carry out are refused: the person is
    // told, then platform::ActionRefused is thrown.
    std::string ShowModal();
    // Set while shown: the form closes once the running action is done. "" keeps it open.
    void SetModalResult(std::string result) { modalResult_ = std::move(result); }
    const std::string& ModalResult() const { return modalResult_; }

    std::function<void()> onShow;
    // Asked before the form closes, whatever closes it: false keeps it open.
    std::function<bool()> onCloseQuery;
    std::function<void()> onClose;

    // The form as the person sees it now.
    platform::FormView View() const;
    // Carries out one action text as the person's: empty when done, else the reason it was
    // refused. (ShowModal's loop uses it; it tells the person nothing.)
    std::string Perform(const std::string& text);

  private:
    void Adopt(std::unique_ptr<Control> control);
    bool MayClose();
    std::string Dispatch(const Action& action);
    std::string Reachable(const Control& control) const;
    std::string OpenMenu(const Action& action, Control& control);
    std::string Press(const std::string& caption);
    std::string ChoosePage(const std::string& caption);
    std::string PreviewSelect(const std::string& list);

    std::string className_;
    std::string caption_;
    std::vector<std::unique_ptr<Control>> controls_;
    std::vector<Control*> order_;
    std::vector<std::unique_ptr<PopupMenu>> menus_;
    std::vector<std::unique_ptr<Timer>> timers_;
    Control* active_ = nullptr;
    std::string modalResult_;
};

}  // namespace ui
