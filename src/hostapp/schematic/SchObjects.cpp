/*
 * Presents design data through the host's schematic interfaces. Pins and components refer to their
 * data records; getters widen the stored strings, and each pin setter asks the fault injector
 * before narrowing and storing the value. A component owns its pins, and once LinkSubParts has
 * run, its pin count and indexing cover every part of its group in part order. A document owns its
 * components and a context list, which callers read filtered by a bit set of object kinds. The
 * server hands out the current document through a callback.
 */
#include "hostapp/schematic/SchObjects.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <utility>

#include "hostapp/FaultInjector.h"
#include "platform/Platform.h"

namespace hostapp::sch {

using platform::Narrow;
using platform::Widen;

// ---- SchPin ----------------------------------------------------------------------------------

SchPin::SchPin(design::SchPinData& data, SchComponent& owner, FaultInjector& faults)
    : data_(data), owner_(owner), faults_(faults) {}

std::u16string SchPin::OwnerDocumentFullPath() {
    return Widen(owner_.DocumentPath());
}
std::u16string SchPin::Designator() {
    return Widen(data_.designator);
}
std::u16string SchPin::Name() {
    return Widen(data_.name);
}
int SchPin::OwnerPartId() {
    return owner_.Data().part;
}

// The attributes are kept exactly as written: trimming and "0" handling are the reader's.
std::u16string SchPin::SwapIdPin() {
    return Widen(data_.pinSwap);
}
void SchPin::SetSwapIdPin(const std::u16string& value) {
    // The check comes before the write: if it throws, the stored id stays as it was.
    faults_.Check("ISch_Pin.SetSwapIdPin");
    data_.pinSwap = Narrow(value);
}
std::u16string SchPin::SwapIdPart() {
    return Widen(data_.partSwap);
}
void SchPin::SetSwapIdPart(const std::u16string& value) {
    faults_.Check("ISch_Pin.SetSwapIdPart");
    data_.partSwap = Narrow(value);
}
std::u16string SchPin::SwapIdPartPin() {
    // The part-pin id is stored in the data's sequence field.
    return Widen(data_.sequence);
}
void SchPin::SetSwapIdPartPin(const std::u16string& value) {
    faults_.Check("ISch_Pin.SetSwapIdPartPin");
    data_.sequence = Narrow(value);
}
std::u16string SchPin::SwapIdPair() {
    return Widen(data_.pairSwap);
}
void SchPin::SetSwapIdPair(const std::u16string& value) {
    faults_.Check("ISch_Pin.SetSwapIdPair");
    data_.pairSwap = Narrow(value);
}

// ---- SchComponent ------------------------------------------------------------------------------

SchComponent::SchComponent(design::SchComponentData& data, std::string documentPath,
                           FaultInjector& faults)
    : data_(data), documentPath_(std::move(documentPath)) {
    pins_.reserve(data_.pins.size());
    // Each SchPin refers to its own element of data_.pins and back to this component.
    for (auto& pin : data_.pins) pins_.push_back(std::make_unique<SchPin>(pin, *this, faults));
}

std::u16string SchComponent::OwnerDocumentFullPath() {
    return Widen(documentPath_);
}
std::u16string SchComponent::UniqueId() {
    return Widen(data_.uniqueId);
}
std::u16string SchComponent::Designator() {
    return Widen(data_.designator);
}
int SchComponent::CurrentPartId() {
    return data_.part;
}
int SchComponent::PinCount() {
    // Unlinked, a component counts its own pins. Linked, every member of the group counts all of
    // them, since its list includes itself: parts of 4 and 3 pins give 7 from either.
    if (subParts_.empty()) return static_cast<int>(pins_.size());
    std::size_t count = 0;
    for (const auto* part : subParts_) count += part->pins_.size();
    return static_cast<int>(count);
}

// Linked, the index runs through the parts in order. With parts of 4 and 3 pins, index 5 skips the
// first 4 and returns pin 1 of the second part. A negative index or one past the total gives
// nullptr.
host::ISch_Pin* SchComponent::Pin(int index) {
    if (index < 0) return nullptr;
    auto at = static_cast<std::size_t>(index);
    if (subParts_.empty()) return at < pins_.size() ? pins_[at].get() : nullptr;
    for (const auto* part : subParts_) {
        if (at < part->pins_.size()) return part->pins_[at].get();
        at -= part->pins_.size();
    }
    return nullptr;
}

// Groups components from all documents by unique id with case ignored. Each member gets the same
// list, sorted by part number; the stable sort keeps document order among equal part numbers. A
// component alone in its group gets a list of one, which changes nothing it reports.
void LinkSubParts(const std::vector<SchDocument*>& documents) {
    std::map<std::string, std::vector<SchComponent*>> byId;
    for (auto* document : documents)
        for (const auto& component : document->Components()) {
            const std::string& id = component->Data().uniqueId;
            if (id.empty()) continue;  // cannot be told apart from others: stands alone
            std::string key = id;
            for (char& c : key) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            byId[key].push_back(component.get());
        }
    for (auto& [id, parts] : byId) {
        std::stable_sort(parts.begin(), parts.end(),
                         [](auto* a, auto* b) { return a->Data().part < b->Data().part; });
        for (auto* part : parts) part->SetSubParts(parts);
    }
}

// ---- SchDocument -------------------------------------------------------------------------------

SchDocument::SchDocument(design::SheetData& data, std::string fullPath, FaultInjector& faults)
    : fullPath_(std::move(fullPath)) {
    components_.reserve(data.components.size());
    for (auto& component : data.components)
        components_.push_back(std::make_unique<SchComponent>(component, fullPath_, faults));
    // The starting context is every component whose data is flagged as context.
    ResetContext();
}

void SchDocument::ResetContext() {
    std::vector<host::ISch_Object*> marked;
    for (const auto& component : components_)
        if (component->Data().context) marked.push_back(component.get());
    context_ = std::move(marked);
}

std::u16string SchDocument::FullPath() {
    return Widen(fullPath_);
}

// Replaces the context with the components whose unique id matches any given id under
// platform::SameText. The order follows the document, not uniqueIds, and the break keeps repeated
// ids from adding a component twice.
void SchDocument::SetContext(const std::vector<std::string>& uniqueIds) {
    std::vector<host::ISch_Object*> objects;
    for (const auto& component : components_)
        for (const auto& id : uniqueIds)
            if (platform::SameText(component->Data().uniqueId, id)) {
                objects.push_back(component.get());
                break;
            }
    context_ = std::move(objects);
}

std::vector<host::ISch_Object*> SchDocument::ContextObjects(host::SchObjectSet kinds) const {
    std::vector<host::ISch_Object*> matching;
    for (auto* object : context_) {
        int kind = object->ObjectId();
        // kinds is a bit set indexed by object id: id 3 matches when bit 3 is set, and ids outside
        // 0–63 never match.
        if (kind >= 0 && kind < 64 && ((kinds >> kind) & 1u)) matching.push_back(object);
    }
    return matching;
}

int SchDocument::ContextObjectCount(host::SchObjectSet kinds) {
    return static_cast<int>(ContextObjects(kinds).size());
}

host::ISch_Object* SchDocument::ContextObject(host::SchObjectSet kinds, int index) {
    // The context is refiltered on each call, so a count and its indices agree only while the
    // context is left unchanged.
    auto objects = ContextObjects(kinds);
    if (index < 0 || static_cast<std::size_t>(index) >= objects.size()) return nullptr;
    return objects[static_cast<std::size_t>(index)];
}

// ---- SchServer ---------------------------------------------------------------------------------

SchServer::SchServer(std::function<SchDocument*()> currentDocument, FaultInjector& faults)
    : currentDocument_(std::move(currentDocument)), faults_(faults) {}

host::ISch_Document* SchServer::GetCurrentSchDocument() {
    // The fault check runs before the callback, so an injected fault arrives before any document
    // is fetched.
    faults_.Check("ISch_ServerInterface.GetCurrentSchDocument");
    return currentDocument_();
}

}  // namespace hostapp::sch
