/*
 * Adapts design records to host interfaces: Port, Constraint, Configuration and ProjectPair read
 * through references to design data they do not own, so that data must outlive them, while
 * LinkedItem owns its strings and a tree of sub-items. Configuration wraps each of its constraint
 * records once at construction, in record order.
 */
#include "hostapp/workspace/FpgaObjects.h"

#include <utility>

#include "platform/Platform.h"

namespace hostapp::ws {

using platform::Widen;

std::u16string Port::DM_Name() {
    return Widen(data_.name);
}

std::u16string Constraint::DM_Kind() {
    return Widen(data_.kind);
}
std::u16string Constraint::DM_TargetId() {
    return Widen(data_.id);
}
std::u16string Constraint::DM_ValueName(int index) {
    // Out-of-range indexes give an empty string rather than failing, and a name and its value
    // share the same index.
    if (index < 0 || index >= DM_ValueCount()) return u"";
    return Widen(data_.values[static_cast<std::size_t>(index)].first);
}
std::u16string Constraint::DM_Value(int index) {
    if (index < 0 || index >= DM_ValueCount()) return u"";
    return Widen(data_.values[static_cast<std::size_t>(index)].second);
}

Configuration::Configuration(const design::ConfigurationData& data) : data_(data) {
    for (const auto& constraint : data_.constraints)
        constraints_.push_back(std::make_unique<Constraint>(constraint));
}
std::u16string Configuration::DM_Name() {
    return Widen(data_.name);
}
std::u16string Configuration::DM_DeviceName() {
    return Widen(data_.device);
}
host::IConstraint* Configuration::DM_Constraints(int index) {
    // Bounds come from the wrapped list, which matches the record list because the constructor
    // wraps every constraint.
    if (index < 0 || index >= DM_ConstraintCount()) return nullptr;
    return constraints_[static_cast<std::size_t>(index)].get();
}

LinkedItem::LinkedItem(std::string kind, std::string name, std::string value)
    : kind_(std::move(kind)), name_(std::move(name)), value_(std::move(value)) {}
std::u16string LinkedItem::DM_Kind() {
    return Widen(kind_);
}
std::u16string LinkedItem::DM_Name() {
    return Widen(name_);
}
std::u16string LinkedItem::DM_Value() {
    return Widen(value_);
}
host::ILinkedItem* LinkedItem::DM_SubItem(const std::u16string& name) {
    const std::string wanted = platform::Narrow(name);
    // Names are compared with platform::SameText; when sub-items share a name, the first one added
    // wins.
    for (const auto& item : subItems_)
        if (platform::SameText(item->name_, wanted)) return item.get();
    return nullptr;
}
LinkedItem& LinkedItem::AddSubItem(std::string kind, std::string name, std::string value) {
    subItems_.push_back(
        std::make_unique<LinkedItem>(std::move(kind), std::move(name), std::move(value)));
    return *subItems_.back();
}

std::unique_ptr<LinkedItem> SubProjectItem(const design::SubProjectLinkData& link) {
    // The link's file becomes the item's value and its configuration a single sub-item, found by
    // DM_SubItem with "Configuration".
    auto item = std::make_unique<LinkedItem>("SCH", "Sub-Project", link.file);
    item->AddSubItem("SCH", "Configuration", link.configuration);
    return item;
}

std::u16string ProjectPair::DM_Name() {
    return Widen(data_.name);
}
std::u16string ProjectPair::DM_PositiveNetName() {
    return Widen(data_.positive);
}
std::u16string ProjectPair::DM_NegativeNetName() {
    return Widen(data_.negative);
}

}  // namespace hostapp::ws
