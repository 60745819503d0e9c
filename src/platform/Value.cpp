/*
 * Builds value trees in place. A null value becomes an empty list or record on its first Push or
 * keyed access, and keys are found by a linear scan in insertion order.
 */
#include "platform/Value.h"

#include <stdexcept>

namespace platform {

Value& Value::Push(Value item) {
    // Any other non-null kind makes std::get throw std::bad_variant_access.
    if (IsNull()) data_ = Array{};
    auto& array = std::get<Array>(data_);
    array.push_back(std::move(item));
    return array.back();
}

Value& Value::operator[](const std::string& key) {
    if (IsNull()) data_ = Object{};
    auto& object = std::get<Object>(data_);
    for (auto& [name, value] : object)
        if (name == key) return value;
    object.emplace_back(key, Value{});
    return object.back().second;
}

const Value* Value::Find(const std::string& key) const {
    if (kind() != Kind::Object) return nullptr;
    for (const auto& [name, value] : std::get<Object>(data_))
        if (name == key) return &value;
    return nullptr;
}

}  // namespace platform
