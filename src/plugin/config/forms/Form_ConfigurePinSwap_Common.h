// What the pages of the component swap dialog share: page captions, band positions, column
// names, colours, and the small text rules of its lists and menus.
#pragma once

#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include "host/Device.h"
#include "ui/BandedView.h"
#include "ui/PopupMenu.h"

namespace tessaro {

inline constexpr const char* PinPageCaption = "Pin Swapping";
inline constexpr const char* PairPageCaption = "Differential Pair Swapping";
inline constexpr const char* PartPageCaption = "Part Swapping";

// Bands of the pin grid, the pair grid and the part-pin list, in this order.
inline constexpr int StatusBand = 0;
inline constexpr int SwapBand = 1;
inline constexpr int FpgaBand = 2;

// Columns that only show data: RGB 245,245,245.
inline constexpr std::uint32_t LightGrey = 16119285;

// A column's component name: the control's name and the caption's letters and digits
// ("Part No." of the pin grid is "PinGridPartNo").
std::string ColumnName(const std::string& control, const std::string& caption);
inline std::string PinColumn(const std::string& caption) {
    return ColumnName("PinGrid", caption);
}

// Each RGB channel of a 0x00BBGGRR colour times the factor, rounded and clamped.
std::uint32_t ScaledColour(std::uint32_t colour, double factor);

// Designators and ids compare without regard to ASCII case.
std::string UpperKey(const std::string& text);
std::string Trimmed(const std::string& text);

// A sorted name list as comma-separated text; names with blanks, commas or quotes quoted.
std::string JoinNames(const std::set<std::string>& names);

// "Name=Value" appended with "|" between entries; nothing for an empty value.
void AppendEntry(std::string& text, const std::string& name, const std::string& value);

// Distinct non-empty ids, sorted and compared without regard to case (the first spelling met
// is kept).
std::vector<std::string> DistinctIds(const std::vector<std::string>& ids);
// The smallest whole number from 1 whose decimal text is not among the ids.
std::string NewGroupId(const std::vector<std::string>& ids);

// Menu pieces the three lists' context menus share.
// One item per column of a visible band (skipBand left out), a separator where the band
// changes.
void AddColumnItems(ui::MenuItem& parent, const ui::BandedView& view, int skipBand,
                    const std::function<void(ui::MenuItem&, const ui::GridColumn&)>& make);
// "Show/Hide Columns...": the check mark shows a column's visibility; clicking toggles it.
void AddShowHideColumns(ui::PopupMenu& menu, ui::BandedView& view,
                        const std::function<void(const std::string&)>& toggle);
// "&New" (the next free number), then one item per id.
void AddGroupItems(ui::MenuItem& parent, const std::vector<std::string>& ids,
                   const std::function<void(const std::string&)>& add);

// The colour a device pin's pad gets in a highlight mode of the preview ("None", "Bank
// Number", "IO Pins", "Diff Pair Pins" by index), or -1 for none.
std::int32_t HighlightColour(int mode, host::IDevicePin* device);

}  // namespace tessaro
