/*
 * Builds the pin-swap form snapshot as a tree of platform::Value objects. Small helpers make text
 * lists, grid columns, controls, pads and buttons, and PinSwapForm stores one object per control
 * name in a controls map. That map goes into a FormView together with the form's class name and
 * caption. Control starts every control enabled and visible, and callers overwrite "enabled" where
 * a control must show disabled.
 */
#include "support/FormSnapshots.h"

#include <tuple>

namespace tessaro::test {

using platform::Value;

namespace {

// Array of the given texts in the order given; an empty list gives an empty array.
Value Texts(std::initializer_list<const char*> texts) {
    Value list = Value::MakeArray();
    for (const char* text : texts) list.Push(text);
    return list;
}

Value Column(const char* caption, const char* band) {
    Value column = Value::MakeObject();
    column["caption"] = caption;
    column["band"] = band;
    return column;
}

// A "page" key is written only when a page is passed, so the check box, the label and the buttons
// carry no page at all.
Value Control(const char* kind, const char* page = nullptr) {
    Value control = Value::MakeObject();
    control["kind"] = kind;
    control["enabled"] = true;
    control["visible"] = true;
    if (page) control["page"] = page;
    return control;
}

// Only the name, x and shape vary per pad; y, width and height are the same fixed strings for
// every pad.
Value Pad(const char* name, const char* x, const char* shape) {
    Value pad = Value::MakeObject();
    pad["name"] = name;
    pad["x"] = x;
    pad["y"] = "0";
    pad["width"] = "1.5";
    pad["height"] = "2.5";
    pad["shape"] = shape;
    return pad;
}

// Overwrites the "enabled" set by Control; "default" is written only when true and is otherwise
// absent rather than false.
Value Button(const char* caption, bool enabled, bool isDefault) {
    Value button = Control("button");
    button["caption"] = caption;
    button["enabled"] = enabled;
    if (isDefault) button["default"] = true;
    return button;
}

}  // namespace

platform::FormView PinSwapForm(int gridRows) {
    Value controls = Value::MakeObject();

    // The page control stays on "Pin Swapping", so PartGrid, whose page is "Part Swapping", sits
    // on the page not shown.
    Value& pages = controls["PageControl"] = Control("pages");
    pages["page"] = "Pin Swapping";
    pages["pages"] = Texts({"Pin Swapping", "Part Swapping"});

    Value& grid = controls["PinGrid"] = Control("grid", "Pin Swapping");
    // Kept in a local so its colour can be set before it is pushed, after the plain "Pin" column.
    Value pinGroup = Column("Pin Group", "Pins");
    grid["columns"] = Value::MakeArray();
    grid["columns"].Push(Column("Pin", "Pins"));
    pinGroup["colour"] = PinGroupColour;
    grid["columns"].Push(pinGroup);
    Value io = Column("IO Pin", "Kinds");
    io["check"] = true;
    grid["columns"].Push(io);
    grid["rows"] = Value::MakeArray();
    // The group row goes in before the data rows and has a "group" key instead of "key" and
    // "cells".
    Value group = Value::MakeObject();
    group["group"] = "Bank 3";
    group["expanded"] = true;
    grid["rows"].Push(group);
    // With gridRows 6 the keys run 12 to 17. "Pin Group" alternates "3","4" from i % 2, and "IO
    // Pin" is true for even i, so 12, 14 and 16 are checked. Only key 13 (i = 1) gets RowColour,
    // so gridRows below 2 leaves no coloured cell.
    for (int i = 0; i < gridRows; ++i) {
        const std::string key = std::to_string(12 + i);
        Value row = Value::MakeObject();
        row["key"] = key;
        row["cells"]["Pin"] = "P" + key;
        row["cells"]["Pin Group"] = std::to_string(3 + i % 2);
        row["cells"]["IO Pin"] = i % 2 == 0;
        if (key == "13") row["colours"]["Pin"] = RowColour;
        grid["rows"].Push(row);
    }
    // Selection and focus name keys 12 and 14 whatever gridRows is; with gridRows below 3 they
    // name rows that were not built.
    grid["selected"] = Texts({"12", "14"});
    grid["focused"] = "14";

    Value& tree = controls["PartList"] = Control("tree", "Pin Swapping");
    tree["columns"] = Value::MakeArray();
    tree["columns"].Push(Column("Part", ""));
    tree["rows"] = Value::MakeArray();
    // One part node at level 0 with its pin P12 as a level-1 child.
    for (auto [key, text, level] : {std::tuple{"1", "Part 1", 0}, {"P12", "P12", 1}}) {
        Value node = Value::MakeObject();
        node["key"] = key;
        node["cells"]["Part"] = text;
        node["level"] = level;
        tree["rows"].Push(node);
    }
    tree["selected"] = Value::MakeArray();
    tree["focused"] = "1";

    Value& combo = controls["Combo_PortFilter"] = Control("combo", "Pin Swapping");
    combo["items"] = Texts({"All Ports", "Used Ports"});
    combo["text"] = "Used Ports";

    Value& check = controls["Check_SwappableOnly"] = Control("check");
    check["caption"] = "Only Show Components with Swap Information";
    check["checked"] = true;

    // This grid has one column but no rows or selection.
    Value& hidden = controls["PartGrid"] = Control("grid", "Part Swapping");
    hidden["columns"] = Value::MakeArray();
    hidden["columns"].Push(Column("Hidden Part Column", ""));

    Value& label = controls["Label_Hint"] = Control("label");
    // The caption is stored exactly as written, "&&" and angle brackets included.
    label["caption"] = "Pins <&& groups>";
    label["enabled"] = false;

    // Pads sit 2.54 apart in x (0, 2.54, 5.08). P13 is the selected pad and P12 the coloured one,
    // and the caption is empty.
    Value& preview = controls["PreviewPanel"] = Control("preview", "Pin Swapping");
    preview["caption"] = "";
    preview["component"] = "U7";
    preview["selectedPads"] = Texts({"P13"});
    preview["padColours"]["P12"] = PadColour;
    preview["pads"] = Value::MakeArray();
    preview["pads"].Push(Pad("P12", "0", "rect"));
    preview["pads"].Push(Pad("P13", "2.54", "round"));
    preview["pads"].Push(Pad("P14", "5.08", "oval"));

    // Only OK is marked default; Configure is the one disabled button.
    controls["OK"] = Button("OK", true, true);
    controls["Cancel"] = Button("Cancel", true, false);
    controls["Configure"] = Button("Configure Component...", false, false);

    return platform::FormView{"TConfigureComponentPinSwap", "Configure U7 Pin Swapping", controls};
}

}  // namespace tessaro::test
