// A small tree of plain values (null, true/false, whole numbers, texts, lists, records with
// their keys in insertion order): what a form shows, handed to whoever watches the person at
// the screen (transcripts, pictures, the text view on a terminal) without tying the platform
// to any file format.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "platform/Platform.h"

namespace platform {

class TESSARO_PLATFORM_API Value {
  public:
    using Array = std::vector<Value>;
    using Object = std::vector<std::pair<std::string, Value>>;
    enum class Kind { Null, Bool, Int, Text, Array, Object };

    Value() = default;
    Value(bool b) : data_(b) {}
    Value(int i) : data_(static_cast<std::int64_t>(i)) {}
    Value(std::int64_t i) : data_(i) {}
    Value(std::string text) : data_(std::move(text)) {}
    Value(const char* text) : data_(std::string(text)) {}
    static Value MakeArray() { return Value(Array{}); }
    static Value MakeObject() { return Value(Object{}); }

    Kind kind() const { return static_cast<Kind>(data_.index()); }
    bool IsNull() const { return kind() == Kind::Null; }
    bool AsBool() const { return std::get<bool>(data_); }
    std::int64_t AsInt() const { return std::get<std::int64_t>(data_); }
    const std::string& AsText() const { return std::get<std::string>(data_); }
    const Array& AsArray() const { return std::get<Array>(data_); }
    const Object& AsObject() const { return std::get<Object>(data_); }

    // Lists: appends (a null value becomes an empty list first).
    Value& Push(Value item);
    // Records: the value under key, appended as null when absent (a null value becomes an
    // empty record first).
    Value& operator[](const std::string& key);
    // Records: the value under key, or nullptr.
    const Value* Find(const std::string& key) const;

    bool operator==(const Value& other) const = default;

  private:
    explicit Value(Array array) : data_(std::move(array)) {}
    explicit Value(Object object) : data_(std::move(object)) {}
    std::variant<std::monostate, bool, std::int64_t, std::string, Array, Object> data_;
};

}  // namespace platform
