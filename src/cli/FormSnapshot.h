// Reading a form's snapshot as the person sees it, for the text view and the pictures: which
// controls show (the shown page's and those on no page, visible ones only) and their fields,
// forgiving a field that is absent or of another type.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "platform/Person.h"
#include "platform/Value.h"

namespace cli {

struct ShownControl {
    std::string name;
    const platform::Value* record = nullptr;
};

// In the form's creation order.
std::vector<ShownControl> ShownControls(const platform::FormView& form);

std::string TextField(const platform::Value& record, const std::string& key);
bool FlagField(const platform::Value& record, const std::string& key, bool otherwise);
std::optional<std::int64_t> IntField(const platform::Value& record, const std::string& key);
// The list under key; empty when there is none.
const platform::Value::Array& ListField(const platform::Value& record, const std::string& key);
// Whether `text` is one of the texts of the list under key.
bool ListHolds(const platform::Value& record, const std::string& key, const std::string& text);

// A cell as text: texts as they are, check cells "true"/"false", numbers in decimal.
std::string CellText(const platform::Value& cell);

// "#RRGGBB" of a colour given the host's way, 0x00BBGGRR.
std::string CssColour(std::int64_t colour);

}  // namespace cli
