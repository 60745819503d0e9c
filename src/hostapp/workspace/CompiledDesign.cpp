/*
 * Builds the compiled view of schematic documents and boards: GatherComponents groups placed
 * sub-parts by case-folded unique id into CompiledComponents, whose NetItems copy each pin's
 * attributes and, when asked, join CompiledNets by net name; ComponentMappings::Match pairs those
 * components with board components built from pads. Compiled parts and net items keep references
 * and pointers into the SchComponents and their pins, and nets hold raw pointers to NetItems owned
 * by components, so the documents and the ComponentSet must outlive anything handed to the host.
 * Index accessors return null out of range.
 */
#include "hostapp/workspace/CompiledDesign.h"

#include <algorithm>
#include <deque>
#include <map>
#include <set>

#include "hostapp/FaultInjector.h"
#include "hostapp/schematic/SchObjects.h"
#include "platform/Platform.h"

namespace hostapp::ws {

using platform::Narrow;
using platform::Widen;

namespace {

// Only ASCII a–z are folded; other bytes, UTF-8 letters included, are compared exactly, so ids
// differing only in a non-ASCII letter's case stay distinct.
std::string FoldCase(std::string text) {
    for (char& c : text)
        if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
    return text;
}

// Shared bounds check for the DM_ index accessors: a negative or too large index gives null
// instead of reading past the list.
template <class T>
T* At(const std::vector<std::unique_ptr<T>>& list, int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= list.size()) return nullptr;
    return list[static_cast<std::size_t>(index)].get();
}

}  // namespace

// Splits at the last backslash; e.g. "\A\B7" gives "B7", "B7" gives "B7", and an id ending in a
// backslash gives an empty segment.
std::string LastIdSegment(const std::string& uniqueId) {
    auto slash = uniqueId.rfind('\\');
    return slash == std::string::npos ? uniqueId : uniqueId.substr(slash + 1);
}

// ---- NetItem --------------------------------------------------------------------------------

std::u16string NetItem::DM_PinNumber() {
    return Widen(data_.pinNumber);
}
std::u16string NetItem::DM_PinName() {
    return Widen(data_.pinName);
}
std::u16string NetItem::DM_ElectricalType() {
    return Widen(data_.electricalType);
}
std::u16string NetItem::DM_GroupingValue() {
    return Widen(data_.groupingValue);
}
host::INet* NetItem::DM_FlattenedNet() {
    return data_.net;
}
std::u16string NetItem::DM_FullIdentifier() {
    return Widen(data_.fullIdentifier);
}
std::u16string NetItem::DM_OwnerDocumentFullPath() {
    return Widen(data_.ownerDocumentPath);
}

// ---- CompiledNet ----------------------------------------------------------------------------

std::u16string CompiledNet::DM_NetName() {
    return Widen(name_);
}

// Every pin goes into both the all-members and the pin list, which keeps the two lists equal while
// no non-pin member is ever added.
void CompiledNet::AddPin(NetItem* pin) {
    all_.push_back(pin);
    pins_.push_back(pin);
}

const std::vector<NetItem*>* CompiledNet::List(host::NetMemberList list) const {
    switch (list) {
        case host::eAllMembers:
            return &all_;
        case host::eNonPinMembers:
            return &nonPins_;
        case host::ePinMembers:
            return &pins_;
    }
    // Reached only for a list value outside the three handled ones; callers then see a count of
    // zero and null members.
    return nullptr;
}

int CompiledNet::DM_MemberCount(host::NetMemberList list) {
    const auto* members = List(list);
    return members ? static_cast<int>(members->size()) : 0;
}

host::INetItem* CompiledNet::DM_Member(host::NetMemberList list, int index) {
    const auto* members = List(list);
    if (!members || index < 0 || static_cast<std::size_t>(index) >= members->size()) return nullptr;
    return (*members)[static_cast<std::size_t>(index)];
}

// ---- CompiledPart ---------------------------------------------------------------------------

int CompiledPart::DM_PartID() {
    return placed_.Data().part;
}
host::ISch_Object* CompiledPart::DM_SchObject() {
    return &placed_;
}
std::u16string CompiledPart::DM_UniqueIdText() {
    return Widen(placed_.Data().uniqueId);
}

// ---- CompiledComponent ------------------------------------------------------------------------

CompiledComponent::CompiledComponent(std::string designator, std::string uniqueId,
                                     std::string device, FaultInjector& faults)
    : designator_(std::move(designator)),
      uniqueId_(std::move(uniqueId)),
      device_(std::move(device)),
      faults_(faults) {}

std::u16string CompiledComponent::DM_PhysicalDesignator() {
    return Widen(designator_);
}
std::u16string CompiledComponent::DM_UniqueId() {
    return Widen(uniqueId_);
}
std::u16string CompiledComponent::DM_Device() {
    return Widen(device_);
}
std::u16string CompiledComponent::DM_Comment() {
    return Widen(symbol_.comment);
}
std::u16string CompiledComponent::DM_Footprint() {
    return Widen(symbol_.footprint);
}
std::u16string CompiledComponent::DM_LibraryReference() {
    return Widen(symbol_.libraryReference);
}
host::INetItem* CompiledComponent::DM_Pins(int index) {
    return At(pins_, index);
}
host::IPart* CompiledComponent::DM_SubParts(int index) {
    return At(parts_, index);
}

void CompiledComponent::DM_Refresh() {
    faults_.Check("IComponent.DM_Refresh");
    // Pins read their attributes live from the schematic, so there is nothing stale to
    // reload; the count lets callers see that the refresh was asked for.
    ++refreshes_;
}

host::ILinkedItem* CompiledComponent::DM_LinkedItems(int index) {
    return At(linkedItems_, index);
}

namespace {
// The project's pairs whose two nets both reach the component, in the project's order.
std::vector<ProjectPair*> PairsReaching(const std::vector<std::unique_ptr<NetItem>>& pins,
                                        const std::vector<std::unique_ptr<ProjectPair>>* pairs) {
    // Rebuilt on every call rather than cached; a null pair list (SetProjectPairs never called)
    // yields none. A pair reaches the component only if both its net names appear among the pins'
    // nets, compared exactly, not case-folded.
    std::vector<ProjectPair*> reaching;
    if (pairs == nullptr) return reaching;
    std::set<std::string> nets;
    for (const auto& pin : pins)
        if (auto* net = pin->DM_FlattenedNet()) nets.insert(Narrow(net->DM_NetName()));
    for (const auto& pair : *pairs)
        if (nets.count(pair->Data().positive) && nets.count(pair->Data().negative))
            reaching.push_back(pair.get());
    return reaching;
}
}  // namespace

int CompiledComponent::DM_DifferentialPairCount() {
    faults_.Check("IComponent.DM_DifferentialPairCount");
    return static_cast<int>(PairsReaching(pins_, pairs_).size());
}

// Each call rebuilds the list, so reading n pairs by index scans all pins and pairs n times.
host::IDifferentialPair* CompiledComponent::DM_DifferentialPairs(int index) {
    const auto reaching = PairsReaching(pins_, pairs_);
    if (index < 0 || static_cast<std::size_t>(index) >= reaching.size()) return nullptr;
    return reaching[static_cast<std::size_t>(index)];
}

// The returned reference stays valid as pins_ grows because the NetItem lives on the heap, which
// lets nets keep pointers to it.
NetItem& CompiledComponent::AddPin(NetItemData data) {
    pins_.push_back(std::make_unique<NetItem>(std::move(data)));
    return *pins_.back();
}

void CompiledComponent::AddPart(sch::SchComponent& placed) {
    parts_.push_back(std::make_unique<CompiledPart>(placed));
}

// ---- Gathering components
// ------------------------------------------------------------------------

ComponentSet GatherComponents(const std::vector<sch::SchDocument*>& documents, bool withNets,
                              FaultInjector& faults) {
    // Placed sub-parts grouped by unique id, groups in order of their first placement. An
    // entry without unique id cannot be told apart from others: it stands alone.
    std::vector<std::vector<sch::SchComponent*>> groups;
    // Keys are case-folded, so "u1" and "U1" fall into one group; the value is the group's index
    // in groups, which keeps first-placement order.
    std::map<std::string, std::size_t> groupOfId;
    for (auto* document : documents)
        for (const auto& placed : document->Components()) {
            const std::string& id = placed->Data().uniqueId;
            if (id.empty()) {
                groups.push_back({placed.get()});
                continue;
            }
            // emplace inserts only when the folded id is new; then groups.size() taken before
            // emplace_back is exactly the index of the group about to be added.
            auto [it, added] = groupOfId.emplace(FoldCase(id), groups.size());
            if (added) groups.emplace_back();
            groups[it->second].push_back(placed.get());
        }

    ComponentSet set;
    std::map<std::string, CompiledNet*> netOfName;
    for (auto& group : groups) {
        // The stable sort keeps document order among sub-parts with the same part number.
        std::stable_sort(group.begin(), group.end(),
                         [](auto* a, auto* b) { return a->Data().part < b->Data().part; });
        // Designator, unique id, comment, footprint and library reference all come from the
        // lowest-numbered sub-part; the unique id keeps that entry's original case.
        const auto& first = group.front()->Data();
        std::string device;
        // The device is the first non-empty one in part order, so a sub-part lacking one does not
        // blank it.
        for (auto* placed : group)
            if (device.empty()) device = placed->Data().device;
        auto component =
            std::make_unique<CompiledComponent>(first.designator, first.uniqueId, device, faults);
        component->SetSymbol(
            {first.comment, first.footprint, first.libraryReference, std::max(first.partCount, 1)});
        // Only the first sub-part with a sub-project link contributes a linked item; links on
        // later sub-parts are ignored.
        for (auto* placed : group)
            if (placed->Data().subProject) {
                component->AddLinkedItem(SubProjectItem(*placed->Data().subProject));
                break;
            }
        for (auto* placed : group) {
            component->AddPart(*placed);
            for (std::size_t i = 0; i < placed->Pins(); ++i) {
                auto& pin = placed->PinAt(i);
                const auto& data = pin.Data();
                NetItemData item;
                item.pinNumber = data.designator;
                item.pinName = data.name;
                item.electricalType = data.type;
                // Grouping value and full identifier use the component's designator, so pin "3" of
                // component "U1" is "U1-3" whatever designator its own sub-part carries.
                item.groupingValue = component->Designator();
                item.partId = placed->Data().part;
                item.schObject = &pin;
                item.fullIdentifier = component->Designator() + "-" + data.designator;
                item.ownerDocumentPath = placed->DocumentPath();
                NetItem& netItem = component->AddPin(std::move(item));
                // Without nets, or for a pin with no net name, the item still belongs to the
                // component but has no net.
                if (!withNets || data.net.empty()) continue;
                // Net names match exactly across all groups; operator[] creates a null entry on
                // first use, which is then filled with a new net, so nets appear in order of their
                // first pin.
                auto& net = netOfName[data.net];
                if (!net) {
                    set.nets.push_back(std::make_unique<CompiledNet>(data.net));
                    net = set.nets.back().get();
                }
                net->AddPin(&netItem);
                netItem.SetNet(net);
            }
        }
        set.components.push_back(std::move(component));
    }
    return set;
}

// ---- ComponentMappings
// ---------------------------------------------------------------------------

host::IComponent* ComponentMappings::DM_MatchedSourceComponent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= matched_.size()) return nullptr;
    return matched_[static_cast<std::size_t>(index)].first;
}

host::IComponent* ComponentMappings::DM_MatchedTargetComponent(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= matched_.size()) return nullptr;
    return matched_[static_cast<std::size_t>(index)].second;
}

std::unique_ptr<ComponentMappings> ComponentMappings::Match(
    const std::vector<std::unique_ptr<CompiledComponent>>& schematic,
    const design::BoardData& board, const std::string& boardPath, FaultInjector& faults) {
    auto mappings = std::make_unique<ComponentMappings>();
    // Board components waiting for a partner, by folded last id segment, in board order.
    std::map<std::string, std::deque<std::size_t>> waiting;
    for (std::size_t i = 0; i < board.components.size(); ++i) {
        const auto& data = board.components[i];
        // Board-side components get no device, symbol or sub-parts; their pins come from pads,
        // with the pad name as both number and name and no electrical type, part id or net.
        auto side = std::make_unique<CompiledComponent>(data.designator, data.uniqueId, "", faults);
        for (const auto& pad : data.pads) {
            NetItemData item;
            item.pinNumber = pad.name;
            item.pinName = pad.name;
            item.groupingValue = data.designator;
            item.fullIdentifier = data.designator + "-" + pad.name;
            item.ownerDocumentPath = boardPath;
            side->AddPin(std::move(item));
        }
        mappings->boardSide_.push_back(std::move(side));
        // Board components sharing a last segment queue in board order, so each schematic match
        // takes the earliest one still waiting.
        waiting[FoldCase(LastIdSegment(data.uniqueId))].push_back(i);
    }

    int unmatchedSchematic = 0;
    for (const auto& component : schematic) {
        // Only the last segment is compared, so "\A\X1" and "\B\X1" match; a schematic id with no
        // queue, or whose queue earlier components emptied, counts as unmatched.
        auto it = waiting.find(FoldCase(LastIdSegment(component->UniqueIdText())));
        if (it == waiting.end() || it->second.empty()) {
            ++unmatchedSchematic;
            continue;
        }
        std::size_t target = it->second.front();
        it->second.pop_front();
        mappings->matched_.emplace_back(component.get(), mappings->boardSide_[target].get());
    }
    int unmatchedBoard = 0;
    // The unmatched count adds schematic components without a partner to board components left in
    // any queue; e.g. 3 schematic and 2 board components with one match give 2 + 1 = 3.
    for (const auto& [segment, left] : waiting) unmatchedBoard += static_cast<int>(left.size());
    mappings->unmatched_ = unmatchedSchematic + unmatchedBoard;
    return mappings;
}

}  // namespace hostapp::ws
