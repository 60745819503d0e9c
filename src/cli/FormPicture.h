// Forms drawn as SVG pictures the way the person would recognise the dialog: title bar, page
// tabs, grids with bands, headers, colours, check boxes, selection and focus, combos, check
// boxes, the buttons at the bottom, the footprint preview, and an open context menu.
#pragma once

#include <optional>
#include <string>

#include "cli/FormEvent.h"
#include "hostapp/files/OutputFile.h"
#include "platform/Person.h"

namespace cli {

// A context menu open on one of the form's controls.
struct OpenMenu {
    std::string control;
    const platform::Value* items = nullptr;
};

// A grid shows at most this many rows in a picture; the rest are counted below it.
constexpr std::size_t MaxPictureRows = 30;

std::string FormSvg(const platform::FormView& form, const OpenMenu* menu = nullptr);

// `--form-svg DIR`: a picture for every form snapshot and every menu opening, numbered in
// order from 001: DIR/NNN-FORM-PHASE.svg with PHASE "shown", "closed" or "menu".
class FormPictures {
  public:
    explicit FormPictures(std::string folder) : folder_(std::move(folder)) {}
    // Actions draw nothing: the snapshot after an action is the next one shown or closed.
    void Add(const FormEvent& event);
    // The first picture that could not be written; none is tried after it, and the command
    // reports it when it ends.
    const std::optional<hostapp::files::OutputError>& Failure() const { return failure_; }

  private:
    std::string folder_;
    int next_ = 1;
    std::optional<hostapp::files::OutputError> failure_;
};

}  // namespace cli
