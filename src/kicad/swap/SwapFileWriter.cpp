// SerializeSwapFile: one fixed order and the design file's layout, so the text depends only on
// what the file says, not on the order someone typed it in.
#include <algorithm>

#include "hostapp/design/JsonLayout.h"
#include "hostapp/files/OutputFile.h"
#include "kicad/swap/NaturalOrder.h"
#include "kicad/swap/SwapFile.h"

namespace kicad {

namespace {

using hostapp::design::detail::LayoutNode;

// Takes the names by value and sorts the copy, so {"10", "2", "A"} comes out as "2", "10", "A".
std::vector<std::string> Sorted(std::vector<std::string> names) {
    std::sort(names.begin(), names.end(), NaturalLess);
    return names;
}

LayoutNode Strings(const std::vector<std::string>& names) {
    LayoutNode array = LayoutNode::Array();
    for (const std::string& name : names) array.Add(LayoutNode::String(name));
    return array;
}

// Sorts pointers to the groups by id in natural order, leaving the component untouched; the
// pointers are valid only while groups lives.
template <class Named>
std::vector<const typename Named::value_type*> ById(const Named& groups) {
    std::vector<const typename Named::value_type*> sorted;
    for (const auto& group : groups) sorted.push_back(&group);
    std::sort(sorted.begin(), sorted.end(),
              [](const auto* a, const auto* b) { return NaturalLess(a->first, b->first); });
    return sorted;
}

// Both the group ids and the names inside each group are sorted, so pin-group pads and pair names
// come out in natural order.
LayoutNode Lists(const NamedLists& groups) {
    LayoutNode object = LayoutNode::Object();
    for (const auto* group : ById(groups)) object.Add(group->first, Strings(Sorted(group->second)));
    return object;
}

LayoutNode Component(const SwapComponent& component) {
    LayoutNode object = LayoutNode::Object();
    // The path is left out when empty and the groups when they hold nothing, matching what the
    // reader fills in when those keys are absent; both flags are always written.
    if (!component.path.empty()) object.Add("path", LayoutNode::String(component.path));
    object.Add("pinSwap", LayoutNode::Bool(component.pinSwap));
    object.Add("partSwap", LayoutNode::Bool(component.partSwap));
    if (!component.pinGroups.empty()) object.Add("pinGroups", Lists(component.pinGroups));
    if (!component.partGroups.empty()) {
        LayoutNode groups = LayoutNode::Object();
        for (const auto* group : ById(component.partGroups)) {
            LayoutNode units = LayoutNode::Array();
            // Units and their pads are written in stored order, since a pad's place in its unit is
            // its sequence.
            for (const auto& unit : group->second) units.Add(Strings(unit));
            groups.Add(group->first, std::move(units));
        }
        object.Add("partGroups", std::move(groups));
    }
    if (!component.pairGroups.empty()) object.Add("pairGroups", Lists(component.pairGroups));
    return object;
}

}  // namespace

// Components are sorted by reference through pointers. The components, differentialPairs and
// vetoPairs keys are always written, as empty containers when there is nothing in them.
std::string SerializeSwapFile(const SwapFile& swap) {
    LayoutNode root = LayoutNode::Object();
    root.Add("format", LayoutNode::String("tessaro-kicad-swap"));
    root.Add("version", LayoutNode::Integer(1));
    std::vector<const SwapComponent*> components;
    for (const SwapComponent& component : swap.components) components.push_back(&component);
    std::sort(components.begin(), components.end(),
              [](const auto* a, const auto* b) { return NaturalLess(a->reference, b->reference); });
    LayoutNode byReference = LayoutNode::Object();
    for (const SwapComponent* component : components)
        byReference.Add(component->reference, Component(*component));
    root.Add("components", std::move(byReference));
    // Sorts a copy by name, so the caller's list keeps its order.
    auto pairs = swap.differentialPairs;
    std::sort(pairs.begin(), pairs.end(),
              [](const auto& a, const auto& b) { return NaturalLess(a.name, b.name); });
    LayoutNode pairList = LayoutNode::Array();
    for (const auto& pair : pairs) {
        LayoutNode object = LayoutNode::Object();
        object.Add("name", LayoutNode::String(pair.name));
        object.Add("positive", LayoutNode::String(pair.positive));
        object.Add("negative", LayoutNode::String(pair.negative));
        pairList.Add(std::move(object));
    }
    root.Add("differentialPairs", std::move(pairList));
    root.Add("vetoPairs", Strings(Sorted(swap.vetoPairs)));
    return root.Write();
}

// Serializes in full first, then hands the finished text to WriteOutputFile for the given path.
void WriteSwapFile(const SwapFile& swap, const std::string& path) {
    hostapp::files::WriteOutputFile(path, SerializeSwapFile(swap));
}

}  // namespace kicad
