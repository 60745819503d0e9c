// An in-memory table of typed records, the data source of the banded grids: named fields
// (text with a maximum length, whole number, boolean, any data), an edit buffer that is
// posted or cancelled, a current record, and a record filter that decides which records the
// bound controls show.
#pragma once

#include <any>
#include <cstdint>
#include <functional>
#include <stdexcept>
#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

namespace ui {

enum class FieldType { Text, Integer, Boolean, Data };

// A field's value; empty (monostate) until set. Data fields hold whatever the owner puts in,
// typically a host object's pointer, which the table never frees.
using FieldValue = std::variant<std::monostate, std::string, std::int64_t, bool, std::any>;

// Records keep their id for life, whatever is deleted, sorted or filtered around them.
using RecordId = std::uint64_t;

// A value the field cannot hold: a text longer than the field, a value of another type.
struct FieldRefused : std::invalid_argument {
    using std::invalid_argument::invalid_argument;
};

class MemTable {
  public:
    static constexpr int DefaultTextSize = 20;

    // Fields are defined before the first record is appended.
    void AddField(const std::string& name, FieldType type, int size = DefaultTextSize);
    bool HasField(const std::string& name) const;
    FieldType TypeOf(const std::string& name) const;
    int SizeOf(const std::string& name) const;  // text fields: the maximum length

    // ---- Records and the cursor ----
    // Starts a new record in the edit buffer; it joins the table, at the end, on Post.
    void Append();
    // Copies the current record into the edit buffer.
    void Edit();
    // Stores the edit buffer (a new record becomes current) and filters that record anew.
    void Post();
    // Drops the edit buffer.
    void Cancel();
    bool Editing() const { return state_ != State::Browse; }
    // Removes the current record; the next one (or the last) becomes current.
    void Delete();
    // Removes every record.
    void Clear();

    bool Empty() const { return records_.empty(); }
    bool Contains(RecordId id) const { return index_.contains(id); }
    // The current record; throws when the table is empty.
    RecordId Current() const;
    void SetCurrent(RecordId id);

    // ---- Values ----
    // Into the edit buffer; throws FieldRefused for a value the field cannot hold.
    void Set(const std::string& field, FieldValue value);
    // The reason a value would be refused, or empty.
    std::string Check(const std::string& field, const FieldValue& value) const;
    // A stored record's value (the edit buffer's for the record being edited).
    const FieldValue& Get(RecordId id, const std::string& field) const;
    // As shown in a cell: texts as they are, whole numbers in decimal, "True"/"False",
    // nothing for empty values and data.
    std::string Text(RecordId id, const std::string& field) const;
    bool Bool(RecordId id, const std::string& field) const;  // false when empty
    template <class T>
    T Data(RecordId id, const std::string& field) const {
        const auto* any = std::get_if<std::any>(&Get(id, field));
        return any && any->has_value() ? std::any_cast<T>(*any) : T{};
    }

    // ---- Order and filter ----
    // Every record in table order.
    std::vector<RecordId> Records() const;
    // The records the filter accepts, in table order: what the bound controls show.
    std::vector<RecordId> VisibleRecords() const;
    bool Accepted(RecordId id) const;
    // The filter is asked once per record when it is set, on Refilter and on each Post of that
    // record; an empty filter accepts everything.
    void SetFilter(std::function<bool(const MemTable&, RecordId)> filter);
    void Refilter();

  private:
    enum class State { Browse, Inserting, Editing };
    struct Field {
        std::string name;
        FieldType type;
        int size;
    };
    struct Record {
        RecordId id;
        std::vector<FieldValue> values;
        bool accepted = true;
    };

    std::size_t FieldIndex(const std::string& name) const;
    const Record& At(RecordId id) const;
    bool Accepts(const Record& record) const;
    void Reindex();

    std::vector<Field> fields_;
    std::vector<Record> records_;
    std::unordered_map<RecordId, std::size_t> index_;  // id -> position in records_
    RecordId nextId_ = 1;
    RecordId current_ = 0;
    State state_ = State::Browse;
    Record buffer_;
    std::function<bool(const MemTable&, RecordId)> filter_;
};

}  // namespace ui
