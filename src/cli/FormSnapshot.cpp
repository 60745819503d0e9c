/*
 * Reads a form's snapshot through getters that return a default when the record is not an object
 * or the field is missing or of another kind. The form's controls are an object of records keyed
 * by name. ShownControls makes two passes over them. The first gathers the page each page control
 * shows. The second keeps the visible records that sit on no page or on one of those shown pages.
 * The returned records point into the form, so they last only as long as the form does.
 */
#include "cli/FormSnapshot.h"

#include <cstdio>
#include <set>

namespace cli {

using platform::Value;

// Gives empty text for a missing or non-text field, so a caller cannot tell an absent field from
// an empty one.
std::string TextField(const Value& record, const std::string& key) {
    const Value* field = record.kind() == Value::Kind::Object ? record.Find(key) : nullptr;
    return field && field->kind() == Value::Kind::Text ? field->AsText() : std::string();
}

bool FlagField(const Value& record, const std::string& key, bool otherwise) {
    const Value* field = record.kind() == Value::Kind::Object ? record.Find(key) : nullptr;
    return field && field->kind() == Value::Kind::Bool ? field->AsBool() : otherwise;
}

std::optional<std::int64_t> IntField(const Value& record, const std::string& key) {
    const Value* field = record.kind() == Value::Kind::Object ? record.Find(key) : nullptr;
    if (!field || field->kind() != Value::Kind::Int) return std::nullopt;
    return field->AsInt();
}

const Value::Array& ListField(const Value& record, const std::string& key) {
    // The static empty array lets the returned reference stay valid after the call when there is
    // no list.
    static const Value::Array none;
    const Value* field = record.kind() == Value::Kind::Object ? record.Find(key) : nullptr;
    return field && field->kind() == Value::Kind::Array ? field->AsArray() : none;
}

bool ListHolds(const Value& record, const std::string& key, const std::string& text) {
    for (const Value& item : ListField(record, key))
        if (item.kind() == Value::Kind::Text && item.AsText() == text) return true;
    return false;
}

std::string CellText(const Value& cell) {
    switch (cell.kind()) {
        case Value::Kind::Text:
            return cell.AsText();
        case Value::Kind::Bool:
            return cell.AsBool() ? "true" : "false";
        case Value::Kind::Int:
            return std::to_string(cell.AsInt());
        default:
            return "";
    }
}

std::string CssColour(std::int64_t colour) {
    // Only the low three bytes count, with red lowest. For example, 0x0000FF gives "#FF0000" and
    // 0x123456 gives "#563412". Seven characters plus the terminator fill the buffer exactly.
    const auto bgr = static_cast<std::uint32_t>(colour) & 0xFFFFFFu;
    char text[8];
    std::snprintf(text, sizeof text, "#%02X%02X%02X", bgr & 0xFFu, (bgr >> 8) & 0xFFu,
                  (bgr >> 16) & 0xFFu);
    return text;
}

std::vector<ShownControl> ShownControls(const platform::FormView& form) {
    std::vector<ShownControl> shown;
    if (form.controls.kind() != Value::Kind::Object) return shown;
    // The set does not record which page control showed a page, so with two page controls a
    // control on either shown page passes.
    std::set<std::string> shownPages;
    for (const auto& [name, record] : form.controls.AsObject())
        if (TextField(record, "kind") == "pages") shownPages.insert(TextField(record, "page"));
    for (const auto& [name, record] : form.controls.AsObject()) {
        if (!FlagField(record, "visible", true)) continue;
        const Value* page = record.kind() == Value::Kind::Object ? record.Find("page") : nullptr;
        // The page control's own "page" is the page it shows, not the page it sits on.
        const bool onAPage =
            page && page->kind() == Value::Kind::Text && TextField(record, "kind") != "pages";
        // A control whose page field is missing or not text counts as being on no page and is kept
        // while visible.
        if (onAPage && !shownPages.count(page->AsText())) continue;
        shown.push_back({name, &record});
    }
    return shown;
}

}  // namespace cli
