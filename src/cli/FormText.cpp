/*
 * Draws a form's snapshot as plain text, one line per shown control, with buttons gathered onto a
 * last line. A grid or tree is first built into parallel vectors: one mark string and one row of
 * cell strings per printed row. Column widths are then measured from the data rows and captions,
 * so the optional band line, the caption line and the rows all line up. Text widths are counted in
 * UTF-8 characters, not bytes. FormActionHelp only returns the fixed list of actions.
 */
#include "cli/FormText.h"

#include <algorithm>
#include <sstream>

#include "cli/FormSnapshot.h"
#include "hostapp/text/Printable.h"

namespace cli {
namespace {

using hostapp::text::Clipped;
using platform::Value;

// A terminal shows a screenful; the rest of a long grid is counted, not printed.
constexpr std::size_t MaxTextRows = 40;
// Also caps the caption width, so no column grows past this many characters from its caption.
constexpr std::size_t MaxCellWidth = 24;

std::size_t Width(const std::string& text) {
    std::size_t n = 0;
    // Continuation bytes look like 10xxxxxx. Skipping them makes "é" (0xC3 0xA9) count as 1, not
    // 2.
    for (unsigned char c : text) n += (c & 0xC0) != 0x80;  // UTF-8 lead bytes
    return n;
}

std::string Padded(const std::string& text, std::size_t width) {
    // Pads on the right up to the width; text already as wide or wider is left as it is. For
    // example, "ab" at width 5 becomes "ab" followed by three spaces.
    return text + std::string(width > Width(text) ? width - Width(text) : 0, ' ');
}

std::string Cell(const Value& cell) {
    // Check cells show as boxes here rather than the "true"/"false" that CellText gives.
    if (cell.kind() == Value::Kind::Bool) return cell.AsBool() ? "[x]" : "[ ]";
    return Clipped(CellText(cell), MaxCellWidth);
}

std::string Disabled(const Value& record) {
    return FlagField(record, "enabled", true) ? "" : " (disabled)";
}

// A group row gets "[-]" when expanded and "[+]" when collapsed, and carries only its group text.
// A data row gets a three-character mark: "*" if its key is in the selected list, ">" if it is the
// focused key, then a space. The caption lines start with five spaces so that they match two
// spaces plus a mark.
void WriteGrid(std::ostream& out, const Value& record) {
    std::vector<std::string> captions, bands;
    for (const Value& column : ListField(record, "columns")) {
        captions.push_back(TextField(column, "caption"));
        bands.push_back(TextField(column, "band"));
    }
    const std::string focused = TextField(record, "focused");
    // One text line per row: the marks, then the cells by column.
    std::vector<std::vector<std::string>> lines;
    std::vector<std::string> marks;
    const Value::Array& rows = ListField(record, "rows");
    // With 55 rows, rows 0 to 39 are printed and the last line reads "… 15 more rows".
    const std::size_t shownRows = std::min(rows.size(), MaxTextRows);
    for (std::size_t r = 0; r < shownRows; ++r) {
        const Value& row = rows[r];
        std::vector<std::string> cells;
        // A row with a group field is drawn as a group header whatever else it holds.
        if (const Value* group = row.Find("group")) {
            marks.push_back(FlagField(row, "expanded", true) ? "[-]" : "[+]");
            cells.push_back(Clipped(CellText(*group), 60));
            lines.push_back(cells);
            continue;
        }
        const std::string key = TextField(row, "key");
        marks.push_back(std::string(ListHolds(record, "selected", key) ? "*" : " ") +
                        (key == focused ? ">" : " ") + " ");
        const Value* values = row.Find("cells");
        // The level is clamped to 0 through 8 and indents two spaces per step. Level 3 gives 6
        // spaces, and level 12 gives 16. The indent goes only into the first column and counts
        // toward its width.
        const std::string indent(
            2 * static_cast<std::size_t>(std::max<std::int64_t>(
                    0, std::min<std::int64_t>(IntField(row, "level").value_or(0), 8))),
            ' ');
        for (std::size_t c = 0; c < captions.size(); ++c) {
            // Cells are looked up by the column's caption. A missing cell, or a row without a
            // cells object, prints as empty.
            const Value* cell = values && values->kind() == Value::Kind::Object
                                    ? values->Find(captions[c])
                                    : nullptr;
            cells.push_back((c == 0 ? indent : "") + (cell ? Cell(*cell) : ""));
        }
        lines.push_back(cells);
    }
    // Group rows are left out of the widths because their single text spans the whole line.
    std::vector<std::size_t> widths(captions.size());
    for (std::size_t c = 0; c < captions.size(); ++c) {
        widths[c] = Width(Clipped(captions[c], MaxCellWidth));
        for (std::size_t r = 0; r < lines.size(); ++r)
            if (marks[r][0] != '[' && c < lines[r].size())
                widths[c] = std::max(widths[c], Width(lines[r][c]));
    }
    // Bands over their columns, named once where they begin.
    bool anyBand = std::any_of(bands.begin(), bands.end(), [](auto& b) { return !b.empty(); });
    if (anyBand) {
        out << "     ";
        for (std::size_t c = 0; c < captions.size();) {
            std::size_t end = c;
            std::size_t span = 0;
            while (end < captions.size() && bands[end] == bands[c]) span += widths[end++] + 3;
            span -= 3;
            out << Padded(Clipped(bands[c], span), span) << (end < captions.size() ? " | " : "");
            c = end;
        }
        out << "\n";
    }
    // Five spaces line the captions up under the two-space indent plus the three-character mark.
    out << "     ";
    for (std::size_t c = 0; c < captions.size(); ++c)
        out << Padded(Clipped(captions[c], MaxCellWidth), widths[c])
            << (c + 1 < captions.size() ? " | " : "");
    out << "\n";
    for (std::size_t r = 0; r < lines.size(); ++r) {
        out << "  " << marks[r];
        // Marks that start with "[" belong only to group rows, which print their one text after
        // the mark.
        if (marks[r][0] == '[') {
            out << " " << lines[r][0] << "\n";
            continue;
        }
        for (std::size_t c = 0; c < lines[r].size(); ++c)
            out << Padded(lines[r][c], widths[c]) << (c + 1 < lines[r].size() ? " | " : "");
        out << "\n";
    }
    if (rows.size() > shownRows) out << "  … " << rows.size() - shownRows << " more rows\n";
}

std::string JoinedTexts(const Value::Array& list, const std::string& separator) {
    std::string joined;
    for (const Value& item : list) {
        if (!joined.empty()) joined += separator;
        joined += Clipped(CellText(item), 40);
    }
    return joined;
}

}  // namespace

std::string FormText(const platform::FormView& form) {
    std::ostringstream out;
    // The caption is clipped at 120 characters. The form class uses Clipped's default length.
    out << "== " << Clipped(form.caption, 120) << " (" << Clipped(form.formClass) << ") ==\n";
    // Buttons are held back and printed together after every other control, in the order they were
    // shown.
    std::vector<std::string> buttons;
    for (const ShownControl& control : ShownControls(form)) {
        const Value& record = *control.record;
        const std::string kind = TextField(record, "kind");
        const std::string name = Clipped(control.name);
        if (kind == "button") {
            std::string button = "[" + Clipped(TextField(record, "caption")) + "]";
            if (FlagField(record, "default", false)) button += "*";
            buttons.push_back(button + Disabled(record));
        } else if (kind == "pages") {
            out << name << ":";
            const std::string shown = TextField(record, "page");
            for (const Value& page : ListField(record, "pages")) {
                const std::string caption = Clipped(CellText(page));
                // The comparison uses the unclipped page text, so a long page name that is clipped
                // still gets its brackets.
                out << " " << (CellText(page) == shown ? "[" + caption + "]" : caption);
            }
            // With no page list, only the shown page prints, in brackets.
            if (ListField(record, "pages").empty()) out << " [" << Clipped(shown) << "]";
            out << "\n";
        } else if (kind == "grid" || kind == "tree") {
            out << name << " (" << kind << ")" << Disabled(record) << ":\n";
            WriteGrid(out, record);
        } else if (kind == "combo") {
            out << name << " (combo)" << Disabled(record) << ": "
                << Clipped(TextField(record, "text"))
                << "  of: " << JoinedTexts(ListField(record, "items"), " | ") << "\n";
        } else if (kind == "check") {
            out << name << ": " << (FlagField(record, "checked", false) ? "[x] " : "[ ] ")
                << Clipped(TextField(record, "caption")) << Disabled(record) << "\n";
        } else if (kind == "preview") {
            out << name << " (preview)" << Disabled(record) << ": "
                << Clipped(TextField(record, "component"))
                << "; selected pads: " << JoinedTexts(ListField(record, "selectedPads"), ",")
                << "\n";
        } else {
            // Any other kind prints its name, its kind if one is set, and its caption clipped at
            // 120.
            out << name;
            if (!kind.empty()) out << " (" << Clipped(kind) << ")";
            out << Disabled(record);
            if (!TextField(record, "caption").empty())
                out << ": " << Clipped(TextField(record, "caption"), 120);
            out << "\n";
        }
    }
    if (!buttons.empty()) {
        out << "buttons:";
        for (const std::string& button : buttons) out << " " << button;
        out << "\n";
    }
    return out.str();
}

// The descriptions are aligned by hand with spaces, so a new action line should start its
// description in the same column.
std::string FormActionHelp() {
    return "actions (a control by its name, a button by its caption, a row by its key):\n"
           "  select CONTROL KEY[,KEY...] | all | none   set the selection, focus the first\n"
           "  focus CONTROL KEY                          focus one row\n"
           "  menu CONTROL ITEM[>ITEM...]                choose from the context menu\n"
           "  edit CONTROL KEY COLUMN=VALUE              type into a cell\n"
           "  check CONTROL KEY COLUMN on|off            set a check-box cell\n"
           "  check NAME on|off                          set a check box\n"
           "  combo NAME ITEM                            choose a combo item\n"
           "  page CAPTION                               show a page\n"
           "  sort CONTROL COLUMN asc|desc               sort by a column\n"
           "  group CONTROL COLUMN                       group by a column\n"
           "  press CAPTION                              press a button\n"
           "  dblclick CONTROL KEY                       double-click a row\n"
           "  click CONTROL                              click a panel\n"
           "  preview-select DESIGNATOR[,...]            select pads in the preview\n"
           "  wait MS                                    let time pass\n"
           "  help                                       this list\n"
           "an empty line closes the form as Cancel\n";
}

}  // namespace cli
