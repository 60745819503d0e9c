/*
 * Stores records as value vectors in field order, plus an id-to-position map that is rebuilt
 * whenever positions shift, so ids stay fixed. All changes pass through one edit buffer: Append or
 * Edit fills it, Set writes into it after Check, and Post stores it or Cancel drops it. While a
 * stored record is being edited, reads of its id see the buffer. Each record caches whether the
 * filter accepts it.
 */
#include "ui/MemTable.h"

#include <algorithm>

namespace ui {

namespace {

const char* TypeName(FieldType type) {
    switch (type) {
        case FieldType::Text:
            return "text";
        case FieldType::Integer:
            return "whole number";
        case FieldType::Boolean:
            return "boolean";
        case FieldType::Data:
            return "data";
    }
    return "?";
}

// Empty fits every type, so any field can be cleared; Data fields take any std::any.
bool Fits(FieldType type, const FieldValue& value) {
    if (std::holds_alternative<std::monostate>(value)) return true;
    switch (type) {
        case FieldType::Text:
            return std::holds_alternative<std::string>(value);
        case FieldType::Integer:
            return std::holds_alternative<std::int64_t>(value);
        case FieldType::Boolean:
            return std::holds_alternative<bool>(value);
        case FieldType::Data:
            return std::holds_alternative<std::any>(value);
    }
    return false;
}

}  // namespace

void MemTable::AddField(const std::string& name, FieldType type, int size) {
    // Fields are fixed once a record exists, even one only in the edit buffer, because each
    // record's values are laid out by field position.
    if (HasField(name)) throw std::logic_error("field " + name + " is defined twice");
    if (!records_.empty() || Editing())
        throw std::logic_error("field " + name + " added to a table that holds records");
    if (type == FieldType::Text && size <= 0)
        throw std::invalid_argument("text field " + name + " needs a positive size");
    fields_.push_back({name, type, size});
}

bool MemTable::HasField(const std::string& name) const {
    return std::any_of(fields_.begin(), fields_.end(),
                       [&](const Field& f) { return f.name == name; });
}

std::size_t MemTable::FieldIndex(const std::string& name) const {
    for (std::size_t i = 0; i < fields_.size(); ++i)
        if (fields_[i].name == name) return i;
    throw std::out_of_range("no such field " + name);
}

FieldType MemTable::TypeOf(const std::string& name) const {
    return fields_[FieldIndex(name)].type;
}

int MemTable::SizeOf(const std::string& name) const {
    return fields_[FieldIndex(name)].size;
}

void MemTable::Append() {
    if (Editing()) throw std::logic_error("Append while a record is being edited");
    // Id 0 marks the unposted record; every value starts empty.
    buffer_ = Record{0, std::vector<FieldValue>(fields_.size()), true};
    state_ = State::Inserting;
}

void MemTable::Edit() {
    // This also returns while inserting, keeping the new record in the buffer.
    if (Editing()) return;  // already editing: the buffer stays
    buffer_ = At(Current());
    state_ = State::Editing;
}

void MemTable::Post() {
    if (state_ == State::Browse) return;
    if (state_ == State::Inserting) {
        // Ids start at 1 and only grow, so ids of deleted or cleared records are never reused.
        buffer_.id = nextId_++;
        records_.push_back(std::move(buffer_));
        index_[records_.back().id] = records_.size() - 1;
        current_ = records_.back().id;
    } else {
        // The edited buffer's id is current_, since SetCurrent refuses while editing.
        records_[index_.at(buffer_.id)] = std::move(buffer_);
    }
    // Browse is set before the filter runs, so a filter reading through Get sees the stored
    // record, not the moved-from buffer.
    state_ = State::Browse;
    Record& posted = records_[index_.at(current_)];
    posted.accepted = Accepts(posted);
}

void MemTable::Cancel() {
    // The buffer stays but is ignored: At reads it only in the Editing state, and the next Append
    // or Edit overwrites it.
    state_ = State::Browse;
}

void MemTable::Delete() {
    if (Editing()) Cancel();
    const std::size_t at = index_.at(Current());
    records_.erase(records_.begin() + static_cast<std::ptrdiff_t>(at));
    // Erasing shifts later records back one place, so the id map is rebuilt.
    Reindex();
    // The record that moved into the deleted place becomes current, else the new last one:
    // deleting position 2 of ids 1,2,3 gives min(2,1), so id 2.
    current_ = records_.empty() ? 0 : records_[std::min(at, records_.size() - 1)].id;
}

void MemTable::Clear() {
    Cancel();
    records_.clear();
    index_.clear();
    current_ = 0;
}

RecordId MemTable::Current() const {
    if (state_ == State::Inserting) throw std::logic_error("the new record is not posted yet");
    if (records_.empty()) throw std::logic_error("the table is empty");
    return current_;
}

void MemTable::SetCurrent(RecordId id) {
    if (Editing()) throw std::logic_error("SetCurrent while a record is being edited");
    At(id);
    current_ = id;
}

std::string MemTable::Check(const std::string& field, const FieldValue& value) const {
    // An unknown field throws std::out_of_range rather than giving a reason.
    const Field& f = fields_[FieldIndex(field)];
    if (!Fits(f.type, value))
        return "value of another type for " + std::string(TypeName(f.type)) + " field " + f.name;
    // Length is the string's size(): with the default size 20, a 21-character text is refused.
    if (const auto* text = std::get_if<std::string>(&value);
        text && static_cast<int>(text->size()) > f.size)
        return "value too long (" + std::to_string(text->size()) + " characters, at most " +
               std::to_string(f.size) + ")";
    return {};
}

void MemTable::Set(const std::string& field, FieldValue value) {
    if (!Editing()) throw std::logic_error("Set on " + field + " outside Append or Edit");
    if (auto refusal = Check(field, value); !refusal.empty()) throw FieldRefused(refusal);
    buffer_.values[FieldIndex(field)] = std::move(value);
}

const MemTable::Record& MemTable::At(RecordId id) const {
    // A stored record being edited reads from the buffer, so Get shows values that were Set but
    // not posted; the record being inserted has no id here.
    if (state_ == State::Editing && buffer_.id == id) return buffer_;
    auto it = index_.find(id);
    if (it == index_.end()) throw std::out_of_range("no such record " + std::to_string(id));
    return records_[it->second];
}

const FieldValue& MemTable::Get(RecordId id, const std::string& field) const {
    return At(id).values[FieldIndex(field)];
}

std::string MemTable::Text(RecordId id, const std::string& field) const {
    const FieldValue& value = Get(id, field);
    if (const auto* text = std::get_if<std::string>(&value)) return *text;
    if (const auto* number = std::get_if<std::int64_t>(&value)) return std::to_string(*number);
    if (const auto* flag = std::get_if<bool>(&value)) return *flag ? "True" : "False";
    return {};
}

bool MemTable::Bool(RecordId id, const std::string& field) const {
    const auto* flag = std::get_if<bool>(&Get(id, field));
    return flag && *flag;
}

std::vector<RecordId> MemTable::Records() const {
    std::vector<RecordId> ids;
    ids.reserve(records_.size());
    for (const Record& r : records_) ids.push_back(r.id);
    return ids;
}

std::vector<RecordId> MemTable::VisibleRecords() const {
    std::vector<RecordId> ids;
    for (const Record& r : records_)
        if (r.accepted) ids.push_back(r.id);
    return ids;
}

bool MemTable::Accepted(RecordId id) const {
    return At(id).accepted;
}

bool MemTable::Accepts(const Record& record) const {
    return !filter_ || filter_(*this, record.id);
}

void MemTable::SetFilter(std::function<bool(const MemTable&, RecordId)> filter) {
    filter_ = std::move(filter);
    Refilter();
}

void MemTable::Refilter() {
    for (Record& r : records_) r.accepted = Accepts(r);
}

void MemTable::Reindex() {
    index_.clear();
    // Must follow any change that shifts records_, because At relies on these positions.
    for (std::size_t i = 0; i < records_.size(); ++i) index_[records_[i].id] = i;
}

}  // namespace ui
