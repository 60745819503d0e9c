// Reading, counting, checking and writing the swap information of schematic components.
#include "plugin/config/Rt_SchematicPinAndPartSwap.h"

#include <algorithm>

#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"

namespace tessaro {

namespace {

// Counts every UTF-16 unit at or below the space, so tabs, newlines and other C0 controls trim as
// blanks, while wider Unicode blanks such as the no-break space stay.
bool IsBlankOrControl(char16_t c) {
    return c <= u' ';
}

// Only a to z are raised, and every other byte passes through unchanged, so only ASCII letters
// compare without regard to case.
char UpperAscii(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Equal sizes are checked first, so "pin_1" matches "PIN_1" but never "PIN_10".
bool SameAscii(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (UpperAscii(a[i]) != UpperAscii(b[i])) return false;
    return true;
}

// "PartPin_3" does not start with "Part_", because its fifth character is 'P' and not '_', so the
// part and sequence prefixes never claim each other's entries.
bool StartsWithAscii(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() && SameAscii(text.substr(0, prefix.size()), prefix);
}

// Appends a piece to a swap text, with "|" between pieces; an empty piece adds nothing.
void AppendPiece(std::string& text, const std::string& piece) {
    if (piece.empty()) return;
    if (!text.empty()) text += '|';
    text += piece;
}

// For example, Entry("Pin_", "3", "A") gives "Pin_3=A".
std::string Entry(const char* prefix, const std::string& designator, const std::string& value) {
    return prefix + designator + "=" + value;
}

// When the project item's schematic object is not a pin, dynamic_cast yields nullptr, and each
// Read function then returns empty text.
host::ISch_Pin* SchPinOf(host::INetItem* item) {
    if (item == nullptr) return nullptr;
    return dynamic_cast<host::ISch_Pin*>(item->DM_SchObject());
}

// The trimmed value of the first entry of that name, or empty text.
std::string Lookup(const TParameterList& list, const std::string& name) {
    std::string value;
    // An absent name gives empty text, which the Apply functions then write to the pin and so
    // clear it.
    if (!list.GetParameterValue(name, value)) return {};
    // The value is widened before trimming, so it passes the same blank rules as a value read from
    // a pin.
    return TrimSwapText(W(value));
}

// Only entries that carry the prefix are checked, against the target's project pin numbers with
// ASCII case ignored. For example, "Pin_7=A" fails on a target whose pins are numbered 1 to 4, and
// a null target fails any prefixed entry, because its list of pin numbers stays empty.
bool CanPaste(host::IComponent* target, const std::string& text, const char* prefix) {
    if (text.empty()) return true;
    TParameterList list;
    list.ParseParameters(text);
    const std::string_view prefixView(prefix);
    std::vector<std::string> designators;
    if (target != nullptr) {
        const int count = target->DM_PinCount();
        for (int i = 0; i < count; ++i)
            if (host::INetItem* pin = target->DM_Pins(i))
                designators.push_back(N(pin->DM_PinNumber()));
    }
    for (const auto& item : list.Items()) {
        if (!StartsWithAscii(item->Name, prefixView)) continue;
        // This is the designator part of the name: "pin_12" with the prefix "Pin_" leaves "12".
        const std::string_view rest = std::string_view(item->Name).substr(prefixView.size());
        const bool found = std::any_of(designators.begin(), designators.end(),
                                       [&](const std::string& d) { return SameAscii(rest, d); });
        if (!found) return false;
    }
    return true;
}

}  // namespace

// ---- Reading one pin
// ------------------------------------------------------------------------------

std::string TrimSwapText(std::u16string_view raw) {
    // For example, u"\t 12 \r" gives "12". An all-blank text ends with begin equal to end and
    // gives empty text.
    std::size_t begin = 0;
    std::size_t end = raw.size();
    while (begin < end && IsBlankOrControl(raw[begin])) ++begin;
    while (end > begin && IsBlankOrControl(raw[end - 1])) --end;
    return N(raw.substr(begin, end - begin));
}

std::string TrimSwapTextZeroEmpty(std::u16string_view raw) {
    std::string text = TrimSwapText(raw);
    // Only the exact trimmed text is cleared: " 0 " trims to "0" and is cleared, but "00" is kept.
    if (text == "0") text.clear();
    return text;
}

// Unlike the other three attributes, a pin swap id of "0" is kept as text.
std::string PinSwapIdOf(host::ISch_Pin* pin) {
    return pin ? TrimSwapText(pin->SwapIdPin()) : std::string();
}
std::string PartSwapIdOf(host::ISch_Pin* pin) {
    return pin ? TrimSwapTextZeroEmpty(pin->SwapIdPart()) : std::string();
}
std::string PartSequenceIdOf(host::ISch_Pin* pin) {
    return pin ? TrimSwapTextZeroEmpty(pin->SwapIdPartPin()) : std::string();
}
std::string PairSwapIdOf(host::ISch_Pin* pin) {
    return pin ? TrimSwapTextZeroEmpty(pin->SwapIdPair()) : std::string();
}

std::string ReadPinSwapId(host::INetItem* pin) {
    return PinSwapIdOf(SchPinOf(pin));
}
std::string ReadPartSwapId(host::INetItem* pin) {
    return PartSwapIdOf(SchPinOf(pin));
}
std::string ReadPartSequenceId(host::INetItem* pin) {
    return PartSequenceIdOf(SchPinOf(pin));
}
std::string ReadPairSwapId(host::INetItem* pin) {
    return PairSwapIdOf(SchPinOf(pin));
}

// ---- Component swap texts
// ----------------------------------------------------------------------------

std::vector<host::ISch_Pin*> ComponentPins(host::ISch_Component* component) {
    std::vector<host::ISch_Pin*> pins;
    if (component == nullptr) return pins;
    const int count = component->PinCount();
    // The clamp stops a negative count from turning into a huge size_t; such a count also runs no
    // iterations.
    pins.reserve(static_cast<std::size_t>(std::max(count, 0)));
    for (int i = 0; i < count; ++i)
        if (host::ISch_Pin* pin = component->Pin(i)) pins.push_back(pin);
    return pins;
}

namespace {

// The three texts of a list of pins, in list order.
void ReadPinsSwapData(const std::vector<host::ISch_Pin*>& pins, std::string& pinSwapData,
                      std::string& partSwapData, std::string& pairSwapData) {
    // The outputs are cleared first, so strings the caller reuses never carry old entries.
    pinSwapData.clear();
    partSwapData.clear();
    pairSwapData.clear();
    for (host::ISch_Pin* pin : pins) {
        const std::string designator = N(pin->Designator());

        const std::string pinId = PinSwapIdOf(pin);
        // For example, pin "3" with pin swap id "A" adds "Pin_3=A".
        if (!pinId.empty()) AppendPiece(pinSwapData, Entry(PinSwapPrefix, designator, pinId));

        const std::string partId = PartSwapIdOf(pin);
        const std::string sequence = PartSequenceIdOf(pin);
        // Each pin's part and sequence entries form one piece. Part "1" with sequence "2" on pin
        // "3" gives "Part_3=1|PartPin_3=2", a sequence alone gives only "PartPin_3=2", and with
        // neither the piece is empty and adds nothing.
        std::string piece;
        if (!partId.empty()) piece = Entry(PartSwapPrefix, designator, partId);
        if (!sequence.empty()) AppendPiece(piece, Entry(PartPinSwapPrefix, designator, sequence));
        AppendPiece(partSwapData, piece);

        const std::string pairId = PairSwapIdOf(pin);
        if (!pairId.empty()) AppendPiece(pairSwapData, Entry(PairSwapPrefix, designator, pairId));
    }
}

}  // namespace

void ReadComponentSwapData(host::ISch_Component* component, std::string& pinSwapData,
                           std::string& partSwapData, std::string& pairSwapData) {
    ReadPinsSwapData(ComponentPins(component), pinSwapData, partSwapData, pairSwapData);
}

// All three texts are read and two are thrown away, so asking for each text separately walks the
// pins three times.
std::string ReadComponentPinSwapData(host::ISch_Component* component) {
    std::string pin, part, pair;
    ReadComponentSwapData(component, pin, part, pair);
    return pin;
}

std::string ReadComponentPartSwapData(host::ISch_Component* component) {
    std::string pin, part, pair;
    ReadComponentSwapData(component, pin, part, pair);
    return part;
}

std::string ReadComponentPairSwapData(host::ISch_Component* component) {
    std::string pin, part, pair;
    ReadComponentSwapData(component, pin, part, pair);
    return pair;
}

host::ISch_Component* SchematicObjectOf(host::IComponent* component) {
    // Only sub-part 0 is consulted. A non-positive count, a null first sub-part or a non-schematic
    // object gives nullptr.
    if (component == nullptr || component->DM_SubPartCount() <= 0) return nullptr;
    host::IPart* part = component->DM_SubParts(0);
    if (part == nullptr) return nullptr;
    return dynamic_cast<host::ISch_Component*>(part->DM_SchObject());
}

std::vector<host::ISch_Pin*> ComponentPins(host::IComponent* component) {
    // A placed sub-part may list only its own pins, while the texts are written into every
    // sub-part: reading one sub-part alone would drop (and on writing clear) the others'.
    // The first pin of a designator stands for it.
    std::vector<host::ISch_Pin*> pins;
    if (component == nullptr) return pins;
    // The designators seen so far, compared with platform::SameText by a linear search over all
    // earlier ones.
    std::vector<std::string> seen;
    const int parts = component->DM_SubPartCount();
    for (int i = 0; i < parts; ++i) {
        host::IPart* part = component->DM_SubParts(i);
        // A null sub-part or a non-schematic object gives nullptr here, which the inner
        // ComponentPins turns into no pins.
        auto* object = part ? dynamic_cast<host::ISch_Component*>(part->DM_SchObject()) : nullptr;
        for (host::ISch_Pin* pin : ComponentPins(object)) {
            std::string designator = N(pin->Designator());
            const bool known = std::any_of(seen.begin(), seen.end(), [&](const std::string& d) {
                return platform::SameText(d, designator);
            });
            // Later pins of a designator are dropped, so their attribute values never reach the
            // texts.
            if (known) continue;
            seen.push_back(std::move(designator));
            pins.push_back(pin);
        }
    }
    return pins;
}

void ReadComponentSwapData(host::IComponent* component, std::string& pinSwapData,
                           std::string& partSwapData, std::string& pairSwapData) {
    ReadPinsSwapData(ComponentPins(component), pinSwapData, partSwapData, pairSwapData);
}

void ApplyPinSwapData(host::ISch_Component* component, const std::string& text) {
    TParameterList list;
    list.ParseParameters(text);
    // Each pin looks up its own designator. Entries for designators the component lacks are
    // ignored, and several pins that share a designator all receive the same value.
    for (host::ISch_Pin* pin : ComponentPins(component)) {
        const std::string designator = N(pin->Designator());
        pin->SetSwapIdPin(W(Lookup(list, PinSwapPrefix + designator)));
    }
}

void ApplyPartSwapData(host::ISch_Component* component, const std::string& text) {
    TParameterList list;
    list.ParseParameters(text);
    for (host::ISch_Pin* pin : ComponentPins(component)) {
        const std::string designator = N(pin->Designator());
        // Both attributes come from one text, so a part text without "PartPin_" entries clears
        // every sequence id.
        pin->SetSwapIdPart(W(Lookup(list, PartSwapPrefix + designator)));
        pin->SetSwapIdPartPin(W(Lookup(list, PartPinSwapPrefix + designator)));
    }
}

void ApplyPairSwapData(host::ISch_Component* component, const std::string& text) {
    TParameterList list;
    list.ParseParameters(text);
    for (host::ISch_Pin* pin : ComponentPins(component)) {
        const std::string designator = N(pin->Designator());
        pin->SetSwapIdPair(W(Lookup(list, PairSwapPrefix + designator)));
    }
}

int CountSwapEntries(const std::string& text, const std::string& prefix) {
    TParameterList list;
    list.ParseParameters(text);
    return static_cast<int>(
        std::count_if(list.Items().begin(), list.Items().end(),
                      [&](const auto& item) { return StartsWithAscii(item->Name, prefix); }));
}

int PinSwapCount(const std::string& pinSwapData) {
    return CountSwapEntries(pinSwapData, PinSwapPrefix);
}

// For example, "Part_1=A|Part_2=A|PartPin_1=1" counts max(2, 1) = 2.
int PartSwapCount(const std::string& partSwapData) {
    return std::max(CountSwapEntries(partSwapData, PartSwapPrefix),
                    CountSwapEntries(partSwapData, PartPinSwapPrefix));
}

bool CanPastePinSwapData(host::IComponent* target, const std::string& text) {
    return CanPaste(target, text, PinSwapPrefix);
}

bool CanPastePartSwapData(host::IComponent* target, const std::string& text) {
    // Only "Part_" entries are checked, so "PartPin_" entries pass whatever designator they name.
    return CanPaste(target, text, PartSwapPrefix);
}

// ---- Documents
// -----------------------------------------------------------------------------------

void MarkDocumentModified(const std::string& documentPath) {
    host::IClient* client = Client();
    // With no client, or no open document of that path, nothing changes.
    if (client == nullptr) return;
    host::IServerDocument* document = client->GetDocumentByPath(W(documentPath));
    if (document == nullptr) return;
    document->SetModified(true);
    // When the workspace lacks the file, SetModified still stands and only the project update is
    // skipped.
    if (host::IWorkspace* workspace = Workspace()) {
        if (host::IDocument* projectDocument =
                workspace->DM_GetDocumentFromPath(document->FileName()))
            projectDocument->DM_UpdateDocument();
    }
}

void MarkDocumentModified(host::ISch_Object* object) {
    // A null object or part is ignored.
    if (object != nullptr) MarkDocumentModified(N(object->OwnerDocumentFullPath()));
}

void MarkDocumentModified(host::IPart* part) {
    if (part != nullptr) MarkDocumentModified(part->DM_SchObject());
}

// ---- TSwapIDList
// -----------------------------------------------------------------------------------

std::vector<TSwapIDList::Entry>::iterator TSwapIDList::LowerBound(const std::string& designator) {
    // The binary search relies on entries_ staying sorted by CompareText, and Add keeps that order
    // by inserting at the position found here.
    return std::lower_bound(entries_.begin(), entries_.end(), designator,
                            [](const Entry& e, const std::string& d) {
                                return platform::CompareText(e.Designator, d) < 0;
                            });
}

TSwapID& TSwapIDList::Add(const std::string& designator, bool* added) {
    auto it = LowerBound(designator);
    const bool exists =
        it != entries_.end() && platform::CompareText(it->Designator, designator) == 0;
    if (added) *added = !exists;
    if (exists) return it->Id;
    // For example, with "1" and "3" stored, "2" lands between them. Like any vector insert, a
    // later Add can invalidate the reference returned here.
    return entries_.insert(it, Entry{designator, TSwapID{}})->Id;
}

TSwapID* TSwapIDList::Find(const std::string& designator) {
    auto it = LowerBound(designator);
    if (it == entries_.end() || platform::CompareText(it->Designator, designator) != 0)
        return nullptr;
    return &it->Id;
}

const TSwapID* TSwapIDList::Find(const std::string& designator) const {
    // The const overload reuses the non-const search, which only reads entries_.
    return const_cast<TSwapIDList*>(this)->Find(designator);
}

TSwapIDList TSwapIDList::FromComponent(host::ISch_Component* component) {
    TSwapIDList list;
    for (host::ISch_Pin* pin : ComponentPins(component)) {
        bool added = false;
        TSwapID& id = list.Add(N(pin->Designator()), &added);
        // A repeated designator keeps the first pin's values. The pin swap id is never stored in
        // the record.
        if (!added) continue;
        id.PairSwapId = PairSwapIdOf(pin);
        id.PartSwapId = PartSwapIdOf(pin);
        id.PartSequenceId = PartSequenceIdOf(pin);
    }
    return list;
}

}  // namespace tessaro
