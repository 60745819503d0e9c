// The host runtime's grid-layout helper: saves a grid's or tree list's sort order, column
// order, grouping, focused row, top row, auto width and expanded nodes into a section of a
// layout store, and restores the parts the option letters ask for. Value formats are in
// docs/forms.md ("Grid layouts").
#pragma once

#include <string>
#include <string_view>

#include "ui/BandedView.h"
#include "ui/LayoutStore.h"

namespace ui {

// An empty section means "Grid_" + the control's name.
void SaveGridLayout(const BandedView& view, LayoutStore& store, const std::string& group,
                    const std::string& section);
// options: any of 'S' sort order, 'F' focused row, 'T' top row, 'G' grouping with the
// expanded nodes ("SFTG"); another letter throws std::invalid_argument. Keys never saved
// and values that no longer fit the control (unknown columns, rows that went away, bad
// numbers) leave that part as it is.
void RestoreGridLayout(BandedView& view, LayoutStore& store, const std::string& group,
                       const std::string& section, std::string_view options);

}  // namespace ui
