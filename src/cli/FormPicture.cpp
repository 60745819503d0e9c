/*
 * Turns a form view into an SVG picture of the dialog and writes one picture file per form event.
 * FormSvg builds a fresh Drawing, which lays the shown controls out in one top-to-bottom pass
 * while tracking a running y position, the form width, the top-left place of each control and the
 * frame of the shown page. Buttons are held back and drawn as a row at the bottom, and an open
 * menu is drawn last, near the place of its control. FormPictures::Add names each file with a
 * running three-digit number, the form class made file-safe and the phase, and keeps the first
 * write failure, after which it writes nothing more.
 */
#include "cli/FormPicture.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <sstream>

#include "cli/FormSnapshot.h"
#include "hostapp/render/SvgText.h"
#include "hostapp/text/Printable.h"

namespace cli {
namespace {

using hostapp::SvgEscape;
using hostapp::SvgNumber;
using platform::Value;

// The look of the dialogs: system colours as the platform's standard scheme has them.
constexpr const char* FaceColour = "#F0F0F0";
constexpr const char* ShadowColour = "#A0A0A0";
constexpr const char* WindowColour = "#FFFFFF";
constexpr const char* TitleColour = "#0A5FB4";
constexpr const char* HighlightColour = "#3399FF";
constexpr const char* GreyText = "#8C8C8C";

// Every text width below is estimated from this one figure, so a text of 10 characters counts as
// 70 px whatever its letters.
constexpr double CharWidth = 7;  // of the 12 px dialog font, on average
constexpr double Margin = 12;
constexpr double RowHeight = 18;
constexpr double IndicatorWidth = 14;
constexpr double TitleHeight = 26;
// Grids and trees may widen the form past the minimum, but never past the maximum; a wider grid is
// cut at the form's inner width in DrawGrid.
constexpr double MinFormWidth = 480;
constexpr double MaxFormWidth = 1600;

// Counts UTF-8 code points: continuation bytes (10xxxxxx) are not counted, so "Größe", 7 bytes,
// counts as 5 characters and 35 px.
double TextWidth(const std::string& text) {
    std::size_t n = 0;
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;
    return CharWidth * static_cast<double>(n);
}

// A text cut to fit a width in pixels.
std::string Fitted(const std::string& text, double width) {
    // Takes 6 px off for padding and allows at least one character; a width of 100 gives (100 - 6)
    // / 7 = 13.4, so 13 characters, which are clipped by hostapp::text::Clipped and then escaped
    // for SVG.
    const auto chars = static_cast<std::size_t>(std::max(1.0, (width - 6) / CharWidth));
    return SvgEscape(hostapp::text::Clipped(text, chars));
}

// A caption as shown: "&" marks the access key and is not drawn, "&&" is one "&".
std::string Shown(const std::string& caption) {
    // An "&" followed by another character is dropped and the next character kept as it is, so
    // "Save && &Exit" shows as "Save & Exit"; a trailing "&" has nothing after it and stays.
    std::string shown;
    for (std::size_t i = 0; i < caption.size(); ++i) {
        if (caption[i] == '&' && i + 1 < caption.size()) ++i;
        shown += caption[i];
    }
    return shown;
}

// The text must already be escaped; the extra attributes are written as given, after one space.
std::string Text(double x, double y, const std::string& escaped, const std::string& extra = "") {
    return "<text x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\"" +
           (extra.empty() ? "" : " " + extra) + ">" + escaped + "</text>\n";
}

// Same contract as Text: fill and extra attributes go into the element unescaped.
std::string Rect(double x, double y, double w, double h, const std::string& fill,
                 const std::string& extra = "") {
    return "<rect x=\"" + SvgNumber(x) + "\" y=\"" + SvgNumber(y) + "\" width=\"" + SvgNumber(w) +
           "\" height=\"" + SvgNumber(h) + "\" fill=\"" + fill + "\"" +
           (extra.empty() ? "" : " " + extra) + "/>\n";
}

// A check box with its tick, the box's top left at (x, y).
std::string CheckBox(double x, double y, bool checked, const std::string& cls = "checkbox") {
    // The class gains " ticked" when checked, so the state can be read from the SVG without
    // looking at the tick path.
    std::string box = Rect(x, y, 11, 11, WindowColour,
                           "stroke=\"#333333\" class=\"" + cls + (checked ? " ticked" : "") + "\"");
    if (checked)
        box += "<path d=\"M" + SvgNumber(x + 2) + " " + SvgNumber(y + 5.5) + " l2.5 3 l4.5 -6\" " +
               "fill=\"none\" stroke=\"#000000\" stroke-width=\"1.6\"/>\n";
    return box;
}

// An image of the host's shared image list, 12 by 12 with its top right at (right, y). The
// host's own images are not available here: the swap-information states it stands for get a
// mark of their own (98 removed, 99 new, 102 changed), any other index its number.
std::string CellIcon(double right, double y, std::int64_t index) {
    // The icon's left edge is 13 px left of the given right edge, leaving 1 px between the 12 px
    // icon and the cell's border.
    const double x = right - 13;
    std::string fill = "#9A9A9A", mark = std::to_string(index);
    if (index == 98) fill = "#C0392B", mark = "\u2212";
    if (index == 99) fill = "#2E8B3A", mark = "+";
    if (index == 102) fill = "#D98A00", mark = "\u2022";
    // data-icon keeps the index even where a mark replaces the number in the drawing.
    return "<g class=\"cell-icon\" data-icon=\"" + std::to_string(index) + "\">\n" +
           Rect(x, y, 12, 12, fill, "rx=\"2\" stroke=\"#404040\"") + "<text x=\"" +
           SvgNumber(x + 6) + "\" y=\"" + SvgNumber(y + 10) +
           "\" font-size=\"10\" font-weight=\"bold\" text-anchor=\"middle\" fill=\"#FFFFFF\">" +
           mark + "</text>\n</g>\n";
}

// One grid column as drawn: colour is a background for the whole column, check makes its cells
// check boxes, and width is set by Columns.
struct Column {
    std::string caption;
    std::string band;
    std::optional<std::int64_t> colour;
    bool check = false;
    double width = 0;
};

// Cells are looked up in each row's "cells" object by the column's caption. A given "width" is
// clamped to 20..400; without one, the widest of the caption and that column's cells, plus 12, is
// clamped to 40..240. Example: caption "Name" is 28 px and the widest cell "Resistor 10k" is 84
// px, so the column is 96 px.
std::vector<Column> Columns(const Value& grid) {
    std::vector<Column> columns;
    const Value::Array& rows = ListField(grid, "rows");
    for (const Value& c : ListField(grid, "columns")) {
        Column column{TextField(c, "caption"), TextField(c, "band"), IntField(c, "colour"),
                      FlagField(c, "check", false), 0};
        if (auto width = IntField(c, "width")) {
            column.width = std::clamp(static_cast<double>(*width), 20.0, 400.0);
        } else {
            double widest = TextWidth(column.caption);
            // Only rows that will be drawn count, so rows past MaxPictureRows never widen a
            // column.
            for (std::size_t r = 0; r < std::min(rows.size(), MaxPictureRows); ++r)
                if (const Value* cells = rows[r].Find("cells"))
                    if (const Value* cell = cells->kind() == Value::Kind::Object
                                                ? cells->Find(column.caption)
                                                : nullptr)
                        widest = std::max(widest, TextWidth(CellText(*cell)));
            column.width = std::clamp(widest + 12, 40.0, 240.0);
        }
        columns.push_back(column);
    }
    return columns;
}

// Includes the row-indicator column at the left, so a grid of columns 96 and 60 is 170 px wide.
double GridWidth(const std::vector<Column>& columns) {
    double width = IndicatorWidth;
    for (const Column& c : columns) width += c.width;
    return width;
}

// Lays the controls out top to bottom and writes them; remembers where each one is, for the
// menu that opens on it.
class Drawing {
  public:
    explicit Drawing(const platform::FormView& form) : form_(form) {}

    // Lays out and writes the whole picture; menu may be null, and otherwise its control's place
    // decides where the menu appears.
    std::string Draw(const OpenMenu* menu) {
        std::vector<ShownControl> shown = ShownControls(form_);
        // The pages' controls sit inside the page control's frame, the others below it.
        auto pages = std::find_if(shown.begin(), shown.end(), [](const ShownControl& c) {
            return TextField(*c.record, "kind") == "pages";
        });
        // Only the first "pages" control counts; the controls on a page are moved to just after
        // it, keeping their order, so the page frame can close at the first control that is not on
        // a page.
        if (pages != shown.end())
            std::stable_partition(std::next(pages), shown.end(),
                                  [](const ShownControl& c) { return OnAPage(*c.record); });
        // The form is as wide as its widest grid or tree plus both margins, within the minimum and
        // maximum: columns totalling 600 px give 14 + 600 + 24 = 638.
        width_ = MinFormWidth;
        for (const ShownControl& c : shown) {
            const std::string kind = TextField(*c.record, "kind");
            if (kind == "grid" || kind == "tree")
                width_ = std::max(width_, GridWidth(Columns(*c.record)) + 2 * Margin);
        }
        width_ = std::min(width_, MaxFormWidth);
        // Controls start one margin below the title bar.
        y_ = TitleHeight + Margin;
        std::vector<ShownControl> buttons;
        for (const ShownControl& c : shown) {
            const std::string kind = TextField(*c.record, "kind");
            // Buttons take no place in the flow; DrawButtons puts them all in one row after the
            // last control.
            if (kind == "button") {
                buttons.push_back(c);
                continue;
            }
            // A control off the page closes the frame first, so the frame encloses only the
            // controls drawn on the page.
            if (!OnAPage(*c.record) && kind != "pages") ClosePageFrame();
            // Recorded before drawing, as the control's top-left, for a menu that opens on this
            // control.
            places_[c.name] = {Margin, y_};
            Open(*c.record, c.name);
            if (kind == "pages")
                DrawPages(*c.record);
            else if (kind == "grid" || kind == "tree")
                DrawGrid(*c.record, c.name);
            else if (kind == "combo")
                DrawCombo(*c.record, c.name);
            else if (kind == "check")
                DrawCheck(*c.record);
            else if (kind == "preview")
                DrawPreview(*c.record, c.name);
            else
                DrawCaptioned(*c.record, kind);
            // Ends the group that Open started.
            body_ << "</g>\n";
            // Follows the bottom of the last control drawn on the page, which ClosePageFrame uses
            // as the frame's bottom.
            if (OnAPage(*c.record)) pageBottom_ = y_;
        }
        // Closes the frame when the last drawn control was on a page.
        ClosePageFrame();
        DrawButtons(buttons);
        if (menu) DrawMenu(*menu);
        // A menu can hang below the last control, so the picture is made tall enough for whichever
        // ends lower.
        const double height = std::max(y_ + Margin, menuBottom_ + Margin);
        std::ostringstream svg;
        // The caption is fitted into the width less 40 px so that it stays clear of the close
        // cross drawn at the right.
        svg << "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" << SvgNumber(width_)
            << "\" height=\"" << SvgNumber(height) << "\" viewBox=\"0 0 " << SvgNumber(width_)
            << " " << SvgNumber(height) << "\" font-family=\"Segoe UI, Tahoma, sans-serif\" "
            << "font-size=\"12\">\n"
            << Rect(0.5, 0.5, width_ - 1, height - 1, FaceColour,
                    "stroke=\"" + std::string(ShadowColour) + "\"")
            << Rect(0.5, 0.5, width_ - 1, TitleHeight, TitleColour, "class=\"title\"")
            << Text(8, 18, Fitted(form_.caption, width_ - 40),
                    "fill=\"#FFFFFF\" font-weight=\"bold\" class=\"caption\"")
            << Text(width_ - 20, 18, "\u00D7", "fill=\"#FFFFFF\" font-size=\"16\"") << body_.str()
            << "</svg>\n";
        return svg.str();
    }

  private:
    // The frame of the shown page, once its last control is drawn.
    void ClosePageFrame() {
        // Nothing to close until DrawPages has set pageTop_, and a drawing has only one frame, so
        // a second call does nothing.
        if (pageTop_ < 0 || pageClosed_) return;
        pageClosed_ = true;
        // An empty page still gets a frame at least 20 px tall: with pageTop_ 63 and pageBottom_
        // still -1, the bottom is 83.
        const double bottom = std::max(pageBottom_, pageTop_ + 20);
        body_ << Rect(Margin / 2, pageTop_, width_ - Margin, bottom - pageTop_ + 4, "none",
                      "stroke=\"" + std::string(ShadowColour) + "\" class=\"page-frame\"");
        // The next control goes 12 px below the frame, and y_ never moves back up.
        y_ = std::max(y_, bottom + 12);
    }

    // The pages control itself carries "page" as its shown page, so it is excluded by kind.
    static bool OnAPage(const Value& record) {
        return TextField(record, "kind") != "pages" && !TextField(record, "page").empty();
    }

    // Every control is a group of its own; a disabled one is greyed as a whole.
    void Open(const Value& record, const std::string& name) {
        // A control without an "enabled" field counts as enabled.
        const bool enabled = FlagField(record, "enabled", true);
        body_ << "<g class=\"control" << (enabled ? "" : " disabled") << "\" data-name=\""
              << SvgEscape(name) << "\"" << (enabled ? "" : " opacity=\"0.45\"") << ">\n";
    }

    // Writes the control's name in small grey text above it and moves down 14 px.
    void Name(const std::string& name) {
        body_ << Text(Margin, y_ + 10, SvgEscape(name), "fill=\"#606060\" font-size=\"10\"");
        y_ += 14;
    }

    // One tab per entry of "pages"; without any, a single tab for the shown page. The shown tab is
    // white, bold, 4 px taller and starts 3 px higher than the others.
    void DrawPages(const Value& record) {
        const std::string shownPage = TextField(record, "page");
        std::vector<std::string> pages;
        for (const Value& p : ListField(record, "pages")) pages.push_back(CellText(p));
        if (pages.empty()) pages.push_back(shownPage);
        double x = Margin;
        const double top = y_;
        for (const std::string& page : pages) {
            const double w = TextWidth(Shown(page)) + 20;
            const bool shown = page == shownPage;
            body_ << Rect(x, shown ? top : top + 3, w, shown ? 25 : 21,
                          shown ? WindowColour : "#E3E3E3",
                          "stroke=\"" + std::string(ShadowColour) + "\" class=\"tab" +
                              (shown ? " shown" : "") + "\"")
                  << Text(x + 10, top + 17, SvgEscape(Shown(page)),
                          shown ? "font-weight=\"bold\"" : "");
            x += w + 2;
        }
        // pageTop_ is the tabs' bottom edge, where the frame starts; the page's controls begin 8
        // px below it.
        y_ = top + 25;
        pageTop_ = y_;
        y_ += 8;
    }

    // A panel is a framed 28 px box taking 36 px; any other kind shown here is one line of caption
    // taking 20 px.
    void DrawCaptioned(const Value& record, const std::string& kind) {
        const std::string caption = Shown(TextField(record, "caption"));
        if (kind == "panel") {
            body_ << Rect(Margin, y_, width_ - 2 * Margin, 28, FaceColour,
                          "stroke=\"" + std::string(ShadowColour) + "\"")
                  << Text(Margin + 8, y_ + 18, Fitted(caption, width_ - 3 * Margin));
            y_ += 36;
        } else {
            body_ << Text(Margin, y_ + 13, Fitted(caption, width_ - 2 * Margin));
            y_ += 20;
        }
    }

    // A disabled check box also gets grey text, on top of the dimming of its whole group.
    void DrawCheck(const Value& record) {
        const bool enabled = FlagField(record, "enabled", true);
        body_ << CheckBox(Margin, y_ + 3, FlagField(record, "checked", false))
              << Text(Margin + 18, y_ + 13, Fitted(Shown(TextField(record, "caption")), width_),
                      enabled ? "" : "fill=\"" + std::string(GreyText) + "\"");
        y_ += 22;
    }

    // A fixed 240 px box showing the record's "text", with a drop-down arrow button at its right
    // end.
    void DrawCombo(const Value& record, const std::string& name) {
        Name(name);
        const double w = 240;
        body_ << Rect(Margin, y_, w, 22, WindowColour,
                      "stroke=\"" + std::string(ShadowColour) + "\" class=\"combo\"")
              << Text(Margin + 5, y_ + 15, Fitted(TextField(record, "text"), w - 24))
              << Rect(Margin + w - 18, y_ + 1, 17, 20, FaceColour) << "<path d=\"M"
              << SvgNumber(Margin + w - 14) << " " << SvgNumber(y_ + 9)
              << " h9 l-4.5 5 z\" fill=\"#333333\"/>\n";
        y_ += 30;
    }

    // Draws an optional band row, the header row, the rows up to MaxPictureRows and then the outer
    // frame round all of them.
    void DrawGrid(const Value& record, const std::string& name) {
        Name(name);
        const std::vector<Column> columns = Columns(record);
        const double x0 = Margin;
        // The outer frame is the columns' width limited to the form's inner width.
        const double gridWidth = std::min(GridWidth(columns), width_ - 2 * Margin);
        const double top = y_;
        // Bands over their columns: a run of columns with one band is one header cell.
        const bool anyBand = std::any_of(columns.begin(), columns.end(),
                                         [](const Column& c) { return !c.band.empty(); });
        // Band cells cover runs of adjacent columns with the same band, empty ones included: bands
        // "A", "A", "", "B" give a cell "A" two columns wide, a blank cell and a cell "B".
        if (anyBand) {
            double x = x0 + IndicatorWidth;
            for (std::size_t c = 0; c < columns.size();) {
                std::size_t end = c;
                double w = 0;
                // Only neighbours are compared, so one band split by another column is drawn as
                // two cells.
                while (end < columns.size() && columns[end].band == columns[c].band)
                    w += columns[end++].width;
                body_ << Rect(x, y_, w, 20, "#DCDCDC",
                              "stroke=\"" + std::string(ShadowColour) + "\" class=\"band\"")
                      << Text(x + w / 2, y_ + 14, Fitted(columns[c].band, w),
                              "text-anchor=\"middle\" font-weight=\"bold\"");
                x += w;
                c = end;
            }
            y_ += 20;
        }
        // The header row starts with a blank corner cell above the indicator column.
        double x = x0 + IndicatorWidth;
        body_ << Rect(x0, y_, IndicatorWidth, 20, "#EBEBEB",
                      "stroke=\"" + std::string(ShadowColour) + "\"");
        for (const Column& c : columns) {
            body_ << Rect(x, y_, c.width, 20, "#EBEBEB",
                          "stroke=\"" + std::string(ShadowColour) + "\" class=\"header\"")
                  << Text(x + 4, y_ + 14, Fitted(c.caption, c.width));
            x += c.width;
        }
        y_ += 20;

        const Value::Array& rows = ListField(record, "rows");
        const std::string focused = TextField(record, "focused");
        const bool tree = TextField(record, "kind") == "tree";
        const std::size_t shownRows = std::min(rows.size(), MaxPictureRows);
        for (std::size_t r = 0; r < shownRows; ++r)
            DrawRow(record, rows[r], columns, x0, focused, tree);
        // Rows past the limit are counted in one italic line taking one row height.
        if (rows.size() > shownRows) {
            body_ << Text(x0 + IndicatorWidth + 4, y_ + 13,
                          "\u2026 " + std::to_string(rows.size() - shownRows) + " more rows",
                          "fill=\"#606060\" font-style=\"italic\" class=\"more-rows\"");
            y_ += RowHeight;
        }
        // Drawn last, from the top of the band or header row down to the last row, so it lies over
        // the row borders.
        body_ << Rect(x0, top, gridWidth, y_ - top, "none", "stroke=\"#7A7A7A\" class=\"grid\"");
        y_ += 10;
    }

    // A row with a "group" field is a group heading across the whole width; any other row is drawn
    // cell by cell, keyed by its "key".
    void DrawRow(const Value& grid, const Value& row, const std::vector<Column>& columns, double x0,
                 const std::string& focused, bool tree) {
        const double w = GridWidth(columns);
        if (const Value* group = row.Find("group")) {
            // A group without "expanded" counts as expanded and shows a minus; a collapsed one
            // adds the vertical stroke of a plus.
            const bool expanded = FlagField(row, "expanded", true);
            body_ << "<g class=\"group-row\">\n"
                  << Rect(x0, y_, w, RowHeight, "#E6E6E6", "stroke=\"#D0D0D0\"")
                  << Rect(x0 + 3, y_ + 4, 9, 9, WindowColour, "stroke=\"#808080\"") << "<path d=\"M"
                  << SvgNumber(x0 + 5) << " " << SvgNumber(y_ + 8.5) << " h5"
                  << (expanded ? "" : " M" + SvgNumber(x0 + 7.5) + " " + SvgNumber(y_ + 6) + " v5")
                  << "\" stroke=\"#000000\"/>\n"
                  << Text(x0 + IndicatorWidth + 4, y_ + 13, Fitted(CellText(*group), w - 20),
                          "font-weight=\"bold\"")
                  << "</g>\n";
            y_ += RowHeight;
            return;
        }
        const std::string key = TextField(row, "key");
        // A row is selected when its key is in the grid's "selected" list and focused when it
        // equals the grid's "focused" text.
        const bool selected = ListHolds(grid, "selected", key);
        const Value* cells = row.Find("cells");
        const Value* colours = row.Find("colours");
        const Value* icons = row.Find("icons");
        body_ << "<g class=\"row" << (selected ? " selected" : "")
              << (key == focused ? " focused" : "") << "\" data-key=\"" << SvgEscape(key)
              << "\">\n";
        body_ << Rect(x0, y_, IndicatorWidth, RowHeight, FaceColour, "stroke=\"#D0D0D0\"");
        double x = x0 + IndicatorWidth;
        // Levels are clamped to 0..8, and only the first column of a tree is indented, by 12 px a
        // level: level 3 gives 36 px.
        const auto level = std::clamp<std::int64_t>(IntField(row, "level").value_or(0), 0, 8);
        for (std::size_t c = 0; c < columns.size(); ++c) {
            const Column& column = columns[c];
            // The fill is white, then the column's colour, then the row's own colour for that
            // caption from "colours", the last one found winning.
            std::string fill = WindowColour;
            if (column.colour) fill = CssColour(*column.colour);
            if (colours && colours->kind() == Value::Kind::Object)
                if (auto cellColour = IntField(*colours, column.caption))
                    fill = CssColour(*cellColour);
            body_ << Rect(x, y_, column.width, RowHeight, fill, "stroke=\"#D0D0D0\"");
            const Value* cell = cells && cells->kind() == Value::Kind::Object
                                    ? cells->Find(column.caption)
                                    : nullptr;
            // A check column's cell drawn blank holds "" and shows no box.
            const bool blankCheck = cell && column.check && cell->kind() == Value::Kind::Text &&
                                    CellText(*cell).empty();
            if (blankCheck) {
            } else if (cell && (column.check || cell->kind() == Value::Kind::Bool)) {
                const bool on =
                    cell->kind() == Value::Kind::Bool ? cell->AsBool() : CellText(*cell) == "true";
                body_ << CheckBox(x + column.width / 2 - 5.5, y_ + 3.5, on, "cell-check");
            } else if (cell) {
                const double indent = c == 0 && tree ? 12.0 * static_cast<double>(level) : 0;
                body_ << Text(x + 4 + indent, y_ + 13,
                              Fitted(CellText(*cell), column.width - indent), "class=\"cell\"");
            }
            // Icons come from the row's "icons" object by caption and sit at the cell's right
            // edge, over any text.
            if (icons && icons->kind() == Value::Kind::Object)
                if (auto icon = IntField(*icons, column.caption))
                    body_ << CellIcon(x + column.width, y_ + 2, *icon);
            x += column.width;
        }
        // The selection is a translucent layer over the cells, so cell colours still show through.
        if (selected)
            body_ << Rect(x0 + IndicatorWidth, y_, w - IndicatorWidth, RowHeight, HighlightColour,
                          "fill-opacity=\"0.35\" class=\"selection\"");
        // The focused row gets an arrow in its indicator cell and a dashed rectangle just inside
        // its cells.
        if (key == focused) {
            body_ << "<path d=\"M" << SvgNumber(x0 + 4) << " " << SvgNumber(y_ + 4)
                  << " l6 5 l-6 5 z\" "
                  << "fill=\"#000000\"/>\n"
                  << Rect(x0 + IndicatorWidth + 1, y_ + 1, w - IndicatorWidth - 2, RowHeight - 2,
                          "none", "stroke=\"#000000\" stroke-dasharray=\"2 2\" class=\"focus\"");
        }
        body_ << "</g>\n";
        y_ += RowHeight;
    }

    // A black 300 by 220 box titled with the component; the pads are scaled and centred to fit its
    // area below the title.
    void DrawPreview(const Value& record, const std::string& name) {
        Name(name);
        const double w = 300, h = 220, x0 = Margin, y0 = y_;
        body_ << Rect(x0, y0, w, h, "#000000",
                      "stroke=\"" + std::string(ShadowColour) + "\" class=\"preview\"")
              << Text(x0 + 6, y0 + 15, Fitted(TextField(record, "component"), w - 12),
                      "fill=\"#FFFFFF\" font-weight=\"bold\" class=\"component\"");
        const Value::Array& pads = ListField(record, "pads");
        // The pads' bounding box, each pad counted as its centre plus and minus half its size; the
        // first pad seeds all four bounds.
        double minX = 0, minY = 0, maxX = 0, maxY = 0;
        bool first = true;
        for (const Value& pad : pads) {
            const double px = PadNumber(pad, "x"), py = PadNumber(pad, "y");
            const double pw = PadNumber(pad, "width") / 2, ph = PadNumber(pad, "height") / 2;
            minX = first ? px - pw : std::min(minX, px - pw);
            maxX = first ? px + pw : std::max(maxX, px + pw);
            minY = first ? py - ph : std::min(minY, py - ph);
            maxY = first ? py + ph : std::max(maxY, py + ph);
            first = false;
        }
        const double areaW = w - 20, areaH = h - 34;
        // Spans of at least 0.01 keep the divisions finite when there are no pads or all of them
        // collapse to a point.
        const double spanX = std::max(maxX - minX, 0.01), spanY = std::max(maxY - minY, 0.01);
        // At most 60 px a unit, so a tiny footprint is not blown up; pads spanning 5 by 2 give
        // min(280 / 5, 186 / 2, 60) = 56.
        const double scale = std::min({areaW / spanX, areaH / spanY, 60.0});
        // Centres the scaled bounding box in the area and shifts it so that minX lands on the
        // area's left edge.
        const double ox = x0 + 10 + (areaW - spanX * scale) / 2 - minX * scale;
        const double oy = y0 + 24 + (areaH - spanY * scale) / 2 - minY * scale;
        // Pad colours and selection are looked up by pad name.
        const Value* colours = record.Find("padColours");
        for (const Value& pad : pads) {
            const std::string padName = TextField(pad, "name");
            const double cx = ox + PadNumber(pad, "x") * scale,
                         cy = oy + PadNumber(pad, "y") * scale;
            const double pw = PadNumber(pad, "width") * scale,
                         ph = PadNumber(pad, "height") * scale;
            std::string fill = "#B4B4B4";
            if (colours && colours->kind() == Value::Kind::Object)
                if (auto colour = IntField(*colours, padName)) fill = CssColour(*colour);
            const bool selected = ListHolds(record, "selectedPads", padName);
            const std::string extra = "class=\"pad" + std::string(selected ? " selected" : "") +
                                      "\" data-pad=\"" + SvgEscape(padName) + "\"" +
                                      (selected ? " stroke=\"#FFFF00\" stroke-width=\"2\"" : "");
            const std::string shape = TextField(pad, "shape");
            // "round" pads are ellipses, "oval" ones rectangles with corners rounded by half the
            // smaller side, and any other shape a plain rectangle.
            if (shape == "round") {
                body_ << "<ellipse cx=\"" << SvgNumber(cx) << "\" cy=\"" << SvgNumber(cy)
                      << "\" rx=\"" << SvgNumber(pw / 2) << "\" ry=\"" << SvgNumber(ph / 2)
                      << "\" fill=\"" << fill << "\" " << extra << "/>\n";
            } else {
                const double radius = shape == "oval" ? std::min(pw, ph) / 2 : 0;
                body_ << Rect(cx - pw / 2, cy - ph / 2, pw, ph, fill,
                              "rx=\"" + SvgNumber(radius) + "\" " + extra);
            }
            // Names are written only on pads at least 10 px across both ways.
            if (std::min(pw, ph) >= 10)
                body_ << Text(cx, cy + 3.5, Fitted(padName, pw),
                              "text-anchor=\"middle\" font-size=\"9\" fill=\"#000000\"");
        }
        y_ += h + 10;
    }

    // A missing field or a pad that is not an object gives 0, as does text that does not start
    // with a number.
    static double PadNumber(const Value& pad, const std::string& key) {
        const Value* field = pad.kind() == Value::Kind::Object ? pad.Find(key) : nullptr;
        if (!field) return 0;
        if (field->kind() == Value::Kind::Int) return static_cast<double>(field->AsInt());
        // Millimetres with decimals come as text ("1.27"): a record of plain values has no
        // fractions of its own.
        if (field->kind() == Value::Kind::Text) {
            double value = 0;
            std::istringstream in(field->AsText());
            // The classic locale reads "1.27" with a dot whatever the user's locale; reading stops
            // at the number's end, so "1.27mm" still gives 1.27.
            in.imbue(std::locale::classic());
            if (in >> value) return value;
        }
        return 0;
    }

    // Buttons are right-aligned in one row, each at least 75 px or its caption plus 20, with 8 px
    // between them.
    void DrawButtons(const std::vector<ShownControl>& buttons) {
        if (buttons.empty()) return;
        y_ += 4;
        double total = 0;
        std::vector<double> widths;
        for (const ShownControl& b : buttons) {
            widths.push_back(
                std::max(75.0, TextWidth(Shown(TextField(*b.record, "caption"))) + 20));
            total += widths.back() + 8;
        }
        // total includes a gap after the last button, hence the + 8: two 75 px buttons give total
        // 166, so x = 480 - 12 - 166 + 8 = 310 and the row ends at 468, one margin from the edge.
        double x = std::max(Margin, width_ - Margin - total + 8);
        for (std::size_t i = 0; i < buttons.size(); ++i) {
            const Value& record = *buttons[i].record;
            const bool isDefault = FlagField(record, "default", false);
            const bool enabled = FlagField(record, "enabled", true);
            // Recorded so that a menu opened on a button appears near it.
            places_[buttons[i].name] = {x, y_};
            body_ << "<g class=\"button" << (isDefault ? " default" : "")
                  << (enabled ? "" : " disabled") << "\">\n"
                  << Rect(x, y_, widths[i], 24, "#E1E1E1",
                          std::string("rx=\"2\" stroke=\"") + (isDefault ? "#0060C0" : "#ADADAD") +
                              "\" stroke-width=\"" + (isDefault ? "2.5" : "1") + "\"")
                  << Text(x + widths[i] / 2, y_ + 16,
                          Fitted(Shown(TextField(record, "caption")), widths[i]),
                          "text-anchor=\"middle\"" +
                              std::string(enabled ? "" : " fill=\"" + std::string(GreyText) + "\""))
                  << "</g>\n";
            x += widths[i] + 8;
        }
        y_ += 32;
    }

    // Text items are separators, 7 px high; every other item is 20 px high. The menu is at least
    // 120 px wide, or its widest caption plus 56.
    void DrawMenu(const OpenMenu& menu) {
        const Value::Array none;
        const Value::Array& items =
            menu.items && menu.items->kind() == Value::Kind::Array ? menu.items->AsArray() : none;
        double w = 120;
        double h = 4;
        for (const Value& item : items) {
            const bool separator = item.kind() == Value::Kind::Text;
            if (!separator) w = std::max(w, TextWidth(Shown(TextField(item, "caption"))) + 56);
            h += separator ? 7 : 20;
        }
        auto place = places_.find(menu.control);
        // Opens 40 px right of and below its control's top-left, or below the title bar when the
        // control was not drawn.
        double x = place != places_.end() ? place->second.first + 40 : Margin + 40;
        double y = place != places_.end() ? place->second.second + 40 : TitleHeight + 40;
        // Kept inside the right edge, but never moved left of the margin.
        x = std::min(x, std::max(Margin, width_ - w - 4));
        body_ << "<g class=\"menu\" data-control=\"" << SvgEscape(menu.control) << "\">\n"
              << Rect(x + 3, y + 3, w, h, "#000000", "fill-opacity=\"0.25\"")
              << Rect(x, y, w, h, "#F2F2F2", "stroke=\"#808080\"");
        double iy = y + 2;
        for (const Value& item : items) {
            if (item.kind() == Value::Kind::Text) {
                body_ << "<line x1=\"" << SvgNumber(x + 26) << "\" y1=\"" << SvgNumber(iy + 3.5)
                      << "\" x2=\"" << SvgNumber(x + w - 4) << "\" y2=\"" << SvgNumber(iy + 3.5)
                      << "\" stroke=\"#C8C8C8\" class=\"separator\"/>\n";
                iy += 7;
                continue;
            }
            const bool enabled = FlagField(item, "enabled", true);
            const bool checked = FlagField(item, "checked", false);
            const std::string colour = enabled ? "#000000" : GreyText;
            body_ << "<g class=\"menu-item" << (enabled ? "" : " disabled")
                  << (checked ? " checked" : "") << "\">\n"
                  << Text(x + 26, iy + 14, Fitted(Shown(TextField(item, "caption")), w - 40),
                          "fill=\"" + colour + "\"");
            if (checked)
                body_ << "<path d=\"M" << SvgNumber(x + 8) << " " << SvgNumber(iy + 10)
                      << " l3 3.5 l6 -7\" fill=\"none\" stroke=\"" << colour
                      << "\" stroke-width=\"1.6\"/>\n";
            // An item with nested "items" shows an arrow at its right end.
            if (!ListField(item, "items").empty())
                body_ << "<path d=\"M" << SvgNumber(x + w - 12) << " " << SvgNumber(iy + 6)
                      << " l4 4 l-4 4 z\" fill=\"" << colour << "\" class=\"submenu\"/>\n";
            body_ << "</g>\n";
            iy += 20;
        }
        body_ << "</g>\n";
        // Includes the 3 px shadow, so the picture's height takes it in.
        menuBottom_ = y + h + 4;
    }

    // The form must outlive the drawing, which keeps only a reference to it.
    const platform::FormView& form_;
    std::ostringstream body_;
    double width_ = MinFormWidth;
    double y_ = 0;
    // -1 means no page control has been drawn yet, which ClosePageFrame checks.
    double pageTop_ = -1;
    double pageBottom_ = -1;
    bool pageClosed_ = false;
    double menuBottom_ = 0;
    // Each drawn control's top-left by name; a later control with the same name replaces the
    // earlier place.
    std::map<std::string, std::pair<double, double>> places_;
};

// A class name made safe as part of a file name.
std::string FileWord(const std::string& text) {
    std::string word;
    for (char c : text) {
        const bool safe = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') ||
                          (c >= '0' && c <= '9') || c == '_' || c == '-';
        word += safe ? c : '_';
    }
    return word.empty() ? "form" : word.substr(0, 80);
}

}  // namespace

// Each call lays out the form from scratch, so no state is carried between pictures.
std::string FormSvg(const platform::FormView& form, const OpenMenu* menu) {
    return Drawing(form).Draw(menu);
}

// Action events and every event after a failure write nothing and use no number, so the numbers
// run on without gaps.
void FormPictures::Add(const FormEvent& event) {
    if (failure_ || event.kind == FormEvent::Kind::Action) return;
    const char* phase = event.kind == FormEvent::Kind::Shown    ? "shown"
                        : event.kind == FormEvent::Kind::Closed ? "closed"
                                                                : "menu";
    char number[16];
    // Three digits with leading zeros, 7 giving "007"; from 1000 on the number simply grows
    // longer.
    std::snprintf(number, sizeof number, "%03d", next_++);
    const std::string path =
        (std::filesystem::path(folder_) /
         (std::string(number) + "-" + FileWord(event.form->formClass) + "-" + phase + ".svg"))
            .string();
    // The menu is passed only for Menu events; for others its fields are ignored.
    OpenMenu menu{event.control, event.items};
    // Only OutputError is caught and kept; any other exception leaves Add to the caller.
    try {
        hostapp::files::WriteOutputFile(
            path, FormSvg(*event.form, event.kind == FormEvent::Kind::Menu ? &menu : nullptr));
    } catch (const hostapp::files::OutputError& e) {
        failure_ = e;
    }
}

}  // namespace cli
