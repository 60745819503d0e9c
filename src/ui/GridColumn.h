// The bands and columns shared by the banded grid and the banded tree list.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace ui {

enum class Alignment { Left, Right, Center };

struct GridBand {
    std::string caption;
    bool visible = true;
};

struct GridColumn {
    std::string name;     // the component name saved layouts use ("PinGridDesignator")
    std::string caption;  // what the header shows and the person's actions name
    std::string field;    // the grid's table field; unused by tree lists
    int band = 0;         // index into the control's bands
    bool visible = true;
    bool editable = false;
    bool check = false;  // drawn and edited as a check box
    Alignment alignment = Alignment::Left;
    std::optional<std::uint32_t> colour;  // background, 0x00BBGGRR
    int width = 0;                        // pixels; 0 leaves it to the drawing
    // A drop-down pick list: an edited value must be one of these.
    std::vector<std::string> pickList;
};

}  // namespace ui
