/*
 * Turns the footprint view's state into a value tree and applies a pad selection made by the
 * person. Snapshot reads the shown component, the selected pads (a comma-separated text split into
 * a list), each pad's colour where the view reports one, and each pad's geometry as millimetre
 * text with a shape word. SelectItems checks every requested name against the view's pads before
 * it hands the comma-joined list to the view, so an unknown name changes nothing.
 */
#include "plugin/config/forms/FootprintPreview.h"

#include <cstdio>
#include <string>

#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"

namespace tessaro {

namespace {

const char* ShapeText(const host::FootprintPad& pad) {
    // A round pad whose width and height differ is reported as "oval", a rounded pad is always
    // "oval", and any other shape value falls back to "round".
    switch (pad.shape) {
        case host::PadShape::Rectangular:
            return "rect";
        case host::PadShape::Round:
            return pad.width == pad.height ? "round" : "oval";
        case host::PadShape::Rounded:
            return "oval";
    }
    return "round";
}

// Empty text gives no parts, "a,,b" gives three with an empty middle, and "a," ends with an empty
// part. When no comma is left, npos as the length takes the rest of the text.
std::vector<std::string> Split(const std::string& text) {
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= text.size() && !text.empty()) {
        const std::size_t end = text.find(',', start);
        parts.push_back(text.substr(start, end == std::string::npos ? end : end - start));
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return parts;
}

}  // namespace

// 10000 units to the mil, 25.4 micrometres to the mil: 1 unit is 0.00000254 mm. A length
// read from millimetres lands on the nearest unit, so four decimals (0.1 micrometre) give
// back the millimetres the file said; trailing zeros go.
std::string MillimetreText(std::int32_t units) {
    char buffer[32];
    // For example, 10000 units (one mil) prints "0.0254", and 393701 units prints "1.0000", which
    // trims to "1".
    std::snprintf(buffer, sizeof buffer, "%.4f", static_cast<double>(units) * 254.0 / 1.0e8);
    std::string text = buffer;
    while (text.find('.') != std::string::npos && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
    // A tiny negative length such as -1 unit prints "-0.0000", which trims to "-0" and becomes "0"
    // here.
    if (text == "-0") text = "0";
    return text;
}

platform::Value FootprintPreview::Snapshot() const {
    platform::Value record = platform::Value::MakeObject();
    host::IPCB_FootprintView* view = view_.get();
    record["component"] = N(view->ShownComponent());
    platform::Value selected = platform::Value::MakeArray();
    for (const std::string& pad : Split(N(view->SelectedPads()))) selected.Push(pad);
    record["selectedPads"] = selected;
    platform::Value colours = platform::Value::MakeObject();
    platform::Value pads = platform::Value::MakeArray();
    const int count = view->PadCount();
    for (int i = 0; i < count; ++i) {
        const host::FootprintPad pad = view->Pad(i);
        const std::string name = N(pad.name);
        // A negative colour leaves the pad out of padColours.
        if (const std::int32_t colour = view->PadColour(pad.name); colour >= 0)
            colours[name] = static_cast<int>(colour);
        platform::Value shape = platform::Value::MakeObject();
        shape["name"] = name;
        shape["x"] = MillimetreText(pad.x);
        shape["y"] = MillimetreText(pad.y);
        shape["width"] = MillimetreText(pad.width);
        shape["height"] = MillimetreText(pad.height);
        shape["shape"] = ShapeText(pad);
        pads.Push(shape);
    }
    record["padColours"] = colours;
    record["pads"] = pads;
    return record;
}

std::string FootprintPreview::SelectItems(const std::vector<std::string>& items) {
    host::IPCB_FootprintView* view = view_.get();
    std::vector<std::string> known;
    const int count = view->PadCount();
    for (int i = 0; i < count; ++i) known.push_back(N(view->Pad(i).name));
    std::string text;
    for (const std::string& item : items) {
        bool found = false;
        // Names match through platform::SameText, but the text sent to the view keeps the spelling
        // of the request.
        for (const std::string& pad : known) found = found || platform::SameText(pad, item);
        // The check finishes before the view is called, so one unknown name returns an error and
        // leaves the current selection as it was.
        if (!found) return "no such pad: " + item;
        if (!text.empty()) text += ',';
        text += item;
    }
    // An empty request sends empty text to the view.
    if (host::Failed(view->PersonSelectsPads(W(text)))) return "the preview refused the selection";
    // Empty text means success, and any other text is the reason for the refusal.
    return "";
}

}  // namespace tessaro
