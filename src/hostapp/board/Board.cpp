/*
 * Builds the host's board from design board data and answers the host's board interface over it.
 * Construction gathers each distinct net name and makes the nets. It builds components, pads and
 * copper without nets, then places every object in a fixed sequence, which hands out increasing
 * board-order numbers. Last, it bulk-loads the spatial index and updates the ratsnest. Attach and
 * Detach keep the order map, the spatial index and net membership in step. NetChanged queues nets
 * by serial for a rebuild. WriteBack pairs objects with data entries by position, so it needs the
 * same data the board was built from.
 */
#include "hostapp/board/Board.h"

#include <algorithm>
#include <set>
#include <stdexcept>
#include <string_view>
#include <unordered_set>

#include "hostapp/FaultInjector.h"
#include "hostapp/board/BoardIndex.h"
#include "hostapp/board/BoardIterators.h"
#include "hostapp/board/LayerNames.h"
#include "platform/Platform.h"

namespace hostapp {

namespace {

// Any layer outside 0..MaxLayer throws invalid_argument, so one bad layer in the data aborts
// building the whole board.
host::Layer LayerFromData(int layer) {
    if (layer < 0 || layer > host::MaxLayer)
        throw std::invalid_argument("layer " + std::to_string(layer) + " is not a board layer");
    return static_cast<host::Layer>(layer);
}

// Rectangular and Rounded map across by name; Round, and any value outside the named cases, falls
// through to the host's Round.
host::PadShape ShapeFromData(design::PadShape shape) {
    switch (shape) {
        case design::PadShape::Rectangular:
            return host::PadShape::Rectangular;
        case design::PadShape::Rounded:
            return host::PadShape::Rounded;
        case design::PadShape::Round:
            break;
    }
    return host::PadShape::Round;
}

// Integer design coordinates become doubles without scaling; for example (100, -25) gives (100.0,
// -25.0).
geom::Vec V(design::Point p) {
    return {double(p.x), double(p.y)};
}

// The identifier's last "\"-separated segment: what identifiers are compared by.
std::string_view LastSegment(std::string_view id) {
    // For an id made of segments a, b and C1 joined by backslashes, the result is C1; an id
    // without a backslash is compared whole.
    const auto cut = id.rfind('\\');
    return cut == std::string_view::npos ? id : id.substr(cut + 1);
}

}  // namespace

// ---- Construction ----------------------------------------------------------------------------

Board::Board(const design::BoardData& data, std::string fullPath, FaultInjector* faults)
    : fullPath_(std::move(fullPath)), faults_(faults), displayUnit_(data.displayUnit) {
    // Every net the design names, listed or only named by copper, in the order the reading
    // meets them, made side by side in one block.
    std::vector<std::string> netNames;
    // Empty names mean no net and are skipped. The set keeps only a name's first occurrence, so a
    // net named by ten tracks is made once.
    std::set<std::string> seen;
    auto meet = [&](const std::string& name) {
        if (!name.empty() && seen.insert(name).second) netNames.push_back(name);
    };
    for (const std::string& name : data.nets) meet(name);
    for (const design::BoardComponentData& c : data.components)
        for (const design::PadData& pad : c.pads) meet(pad.net);
    for (const design::PadData& pad : data.pads) meet(pad.net);
    for (const design::TrackData& t : data.tracks) meet(t.net);
    for (const design::ArcData& a : data.arcs) meet(a.net);
    for (const design::ViaData& v : data.vias) meet(v.net);
    for (const design::FillData& f : data.fills) meet(f.net);
    for (const design::RegionData& r : data.regions) meet(r.net);
    // JoinNet gives each net a serial in this same order, which later orders the dirty queue.
    ownedNets_.Reserve(netNames.size());
    for (const std::string& name : netNames) JoinNet(ownedNets_.Make(name, faults_));
    // Components and pads are created here but not yet placed; placing waits until all copper
    // exists so board order follows the fixed sequence below.
    for (const design::BoardComponentData& c : data.components) {
        auto component = std::make_unique<Component>(c.designator, c.uniqueId,
                                                     static_cast<host::ComponentKind>(c.kind),
                                                     c.pinSwap, c.partSwap, faults_);
        for (const design::PadData& pad : c.pads)
            component->pads_.push_back(MakePad(pad, component.get()));
        componentList_.push_back(component.get());
        // componentList_ takes the raw pointer before ownership moves into components_; both keep
        // the data's component order, which the placement loop and WriteBack index by position.
        components_.push_back(std::move(component));
    }
    // Free pads get a null owner; Own still sets their board_ although they are not yet on the
    // board.
    for (const design::PadData& pad : data.pads) freePads_.push_back(MakePad(pad, nullptr));

    // Copper names its net; a net missing from the list joined it above rather than being
    // lost.
    auto place = [&](Primitive* prim, const std::string& net) {
        // An empty name gives no net. A non-empty name was joined above, so the look-up finds it.
        prim->net_ = net.empty() ? nullptr : NetForName(net);
        // Attach has to come after net_ is set, because it adds copper to its net's members and
        // queues that net for rebuild.
        Attach(prim);
    };
    // Copper is created without a net and off the board; place gives it its net and puts it on the
    // board in the loops below.
    for (const design::TrackData& t : data.tracks) {
        tracks_.push_back(Own(std::make_unique<Track>(V(t.start), V(t.end), t.width,
                                                      LayerFromData(t.layer), faults_)));
    }
    for (const design::ArcData& a : data.arcs) {
        arcs_.push_back(Own(std::make_unique<Arc>(V(a.center), a.radius, a.startAngle, a.endAngle,
                                                  a.width, LayerFromData(a.layer), faults_)));
    }
    for (const design::ViaData& v : data.vias) {
        vias_.push_back(Own(std::make_unique<Via>(V(v.at), v.diameter, LayerFromData(v.from),
                                                  LayerFromData(v.to), faults_)));
    }
    for (const design::FillData& f : data.fills) {
        fills_.push_back(Own(
            std::make_unique<Fill>(V(f.corner1), V(f.corner2), LayerFromData(f.layer), faults_)));
    }
    for (const design::RegionData& r : data.regions) {
        std::vector<geom::Vec> outline;
        for (design::Point p : r.outline) outline.push_back(V(p));
        regions_.push_back(
            Own(std::make_unique<Region>(std::move(outline), LayerFromData(r.layer), faults_)));
    }

    // Board order: component pads, free pads, tracks, arcs, vias, fills, regions.
    for (std::size_t i = 0; i < data.components.size(); ++i)
        for (std::size_t j = 0; j < data.components[i].pads.size(); ++j)
            place(components_[i]->pads_[j], data.components[i].pads[j].net);
    // Position i here matches position i in the data, because each vector was filled one-to-one
    // from the matching data list.
    for (std::size_t i = 0; i < freePads_.size(); ++i) place(freePads_[i], data.pads[i].net);
    for (std::size_t i = 0; i < tracks_.size(); ++i) place(tracks_[i], data.tracks[i].net);
    for (std::size_t i = 0; i < arcs_.size(); ++i) place(arcs_[i], data.arcs[i].net);
    for (std::size_t i = 0; i < vias_.size(); ++i) place(vias_[i], data.vias[i].net);
    for (std::size_t i = 0; i < fills_.size(); ++i) place(fills_[i], data.fills[i].net);
    for (std::size_t i = 0; i < regions_.size(); ++i) place(regions_[i], data.regions[i].net);

    // Pair members are found by exact name; a name no net carries leaves that member null.
    for (const design::DifferentialPairData& pair : data.differentialPairs) {
        pairs_.push_back(std::make_unique<hostapp::DifferentialPair>(
            pair.name, NetForName(pair.positive), NetForName(pair.negative), faults_));
    }

    // The spatial index is packed once over everything read, then kept up to date.
    index_ = std::make_unique<Index>();
    // index_ was null while the objects were placed, so Attach indexed nothing; here every placed
    // object is collected and the tree's range constructor bulk-loads them all at once.
    std::vector<Index::Value> values;
    values.reserve(order_.size());
    for (const auto& [order, prim] : order_) {
        // indexed_ records the exact rectangle stored in the tree, which later removal must pass
        // back.
        prim->indexed_ = prim->Extent();
        values.emplace_back(Index::BoxOf(prim->indexed_), prim);
    }
    index_->copper = Index::Tree(values.begin(), values.end());

    // JoinNet queued every net in dirty_, so the ratsnest is brought up to date before the board
    // is used.
    UpdateRatsnest();
}

Board::~Board() = default;

// The pad is owned by owned_ through Own; the returned pointer stays valid for the board's
// lifetime.
Pad* Board::MakePad(const design::PadData& data, Component* owner) {
    auto pad = std::make_unique<Pad>(data.name, V(data.at), LayerFromData(data.layer),
                                     ShapeFromData(data.shape), data.sizeX, data.sizeY, faults_);
    pad->component_ = owner;
    return Own(std::move(pad));
}

// ---- Objects on and off the board ------------------------------------------------------------

void Board::Attach(Primitive* prim) {
    // Each attach, including a re-attach after Detach, takes a new, larger order number, so a
    // removed and re-added object moves to the end of board order.
    prim->board_ = this;
    prim->onBoard_ = true;
    prim->order_ = nextOrder_++;
    // Zeroed marks can never equal the board's visit generation, which starts at 1 and only grows,
    // so a newly attached object counts as unvisited.
    prim->marks_[0] = prim->marks_[1] = 0;
    order_.emplace(prim->order_, prim);
    // Only objects attached after construction are inserted one by one here.
    if (index_) {
        prim->indexed_ = prim->Extent();
        index_->Insert(prim, prim->indexed_);
    }
    // Only copper with a net joins the net's members, keyed by order so members stay in board
    // order; the net is then queued for rebuild.
    if (prim->IsCopper() && prim->net_) {
        prim->net_->members_[prim->order_] = prim;
        NetChanged(prim->net_);
    }
}

void Board::Detach(Primitive* prim) {
    // Detach undoes Attach step by step but keeps board_ and net_ on the object, so a later Attach
    // can put it back with its net.
    if (prim->IsCopper() && prim->net_) {
        prim->net_->members_.erase(prim->order_);
        NetChanged(prim->net_);
    }
    // Dropping a pending re-index keeps reindexDue_ equal to the number of on-board objects still
    // waiting, which lets ObjectsInArea skip its scan when it is zero.
    if (prim->reindexDue_) {
        prim->reindexDue_ = false;
        --reindexDue_;
    }
    // Removal passes indexed_, the rectangle stored in the tree, not the current extent, which may
    // have changed since.
    if (index_) index_->Remove(prim, prim->indexed_);
    order_.erase(prim->order_);
    prim->onBoard_ = false;
}

// A modified line gets its ends one coordinate at a time, each a change of shape. Removing a
// long line from the tree searches every node its rectangle overlaps, so the line is
// re-indexed once, when its modification ends; a search of the area before that re-indexes
// the waiting objects first, so no search ever sees a stale rectangle.
void Board::Reindex(Primitive* prim) {
    // Objects off this board are ignored, and before the index exists there is nothing to update.
    if (!index_ || !prim->onBoard_ || prim->board_ != this) return;
    // While a modification is open, the re-index is only marked and counted once, however many
    // shape changes arrive.
    if (prim->modifyDepth_ > 0) {
        if (!prim->reindexDue_) {
            prim->reindexDue_ = true;
            ++reindexDue_;
        }
        return;
    }
    ReindexNow(prim);
}

void Board::ModificationEnded(Primitive* prim) {
    // Only an object still on this board and actually waiting is re-indexed; ReindexNow clears its
    // mark and the counter.
    if (prim->reindexDue_ && prim->onBoard_ && prim->board_ == this) ReindexNow(prim);
}

void Board::ReindexNow(Primitive* prim) {
    if (prim->reindexDue_) {
        prim->reindexDue_ = false;
        --reindexDue_;
    }
    const geom::Bounds now = prim->Extent();
    // The four sides are compared exactly; an unchanged rectangle skips the remove and insert.
    if (now.left == prim->indexed_.left && now.bottom == prim->indexed_.bottom &&
        now.right == prim->indexed_.right && now.top == prim->indexed_.top)
        return;
    index_->Remove(prim, prim->indexed_);
    prim->indexed_ = now;
    index_->Insert(prim, prim->indexed_);
}

void Board::JoinNet(Net* net) {
    // The serial is new on every join and orders dirty_, so queued nets rebuild in join order; the
    // name map refreshes lazily at the next look-up.
    net->board_ = this;
    net->onBoard_ = true;
    net->serial_ = nextNetSerial_++;
    nets_.push_back(net);
    netNamesStale_ = true;
    NetChanged(net);
}

Net* Board::NetForName(const std::string& name) const {
    // The cache is rebuilt whole from nets_, and emplace keeps the first net of a repeated name;
    // the mutable members let this const look-up refresh it.
    if (netNamesStale_) {
        netByName_.clear();
        for (Net* net : nets_) netByName_.emplace(net->name_, net);
        netNamesStale_ = false;
    }
    const auto found = netByName_.find(name);
    // This look-up is exact; FindNet and NetObject fall back to a SameText scan when it fails.
    return found == netByName_.end() ? nullptr : found->second;
}

void Board::ForgetNetNames() {
    // Only marks the cache stale; the map is rebuilt at the next NetForName.
    netNamesStale_ = true;
}

void Board::NetChanged(Net* net) {
    // Nets off this board are not queued; a net already queued stays queued once, because emplace
    // on an existing serial does nothing.
    if (!net || !net->onBoard_ || net->board_ != this) return;
    net->dirty_ = true;
    dirty_.emplace(net->serial_, net);
}

void Board::NoteModify(bool begin) {
    if (begin) {
        ++activity_.modifyBegins;
    } else {
        ++activity_.modifyEnds;
    }
}

// Unlike the iterators' view, this includes connection lines of hidden nets, since it does not
// consult Listed.
std::vector<Primitive*> Board::Objects() const {
    std::vector<Primitive*> out;
    out.reserve(order_.size());
    for (const auto& [order, prim] : order_) out.push_back(prim);
    return out;
}

bool Board::Listed(const Primitive* prim) const {
    if (!prim->onBoard_) return false;
    // Every non-connection object on the board is listed; a connection is hidden only when it is a
    // ratsnest line of a net whose visible_ flag is off.
    if (prim->Kind() != host::eConnectionObject) return true;
    const auto* connection = static_cast<const Connection*>(prim);
    return !(connection->IsRatsnest() && prim->net_ && !prim->net_->visible_);
}

std::vector<Primitive*> Board::ObjectsInArea(const geom::Bounds& area) {
    // Waiting re-indexes are flushed first, and the full walk happens only when the counter says
    // some are waiting.
    if (reindexDue_ > 0)
        for (const auto& [order, prim] : order_)
            if (prim->reindexDue_) ReindexNow(prim);
    std::vector<Index::Value> hits;
    // Both trees are queried with the same box; hits arrive in tree order, so hidden lines are
    // dropped and the rest sorted by board order below.
    const auto meets = bgi::intersects(Index::BoxOf(area));
    index_->copper.query(meets, std::back_inserter(hits));
    index_->lines.query(meets, std::back_inserter(hits));
    std::vector<Primitive*> out;
    out.reserve(hits.size());
    for (const auto& [box, prim] : hits)
        if (Listed(prim)) out.push_back(prim);
    std::sort(out.begin(), out.end(),
              [](const Primitive* a, const Primitive* b) { return a->order_ < b->order_; });
    return out;
}

std::vector<Connection*> Board::Connections(bool includeHidden) {
    // The ratsnest is updated first, so the connection objects returned match the current copper.
    UpdateRatsnest();
    std::vector<Connection*> out;
    for (const auto& [order, prim] : order_) {
        if (prim->Kind() != host::eConnectionObject) continue;
        if (!includeHidden && !Listed(prim)) continue;
        out.push_back(static_cast<Connection*>(prim));
    }
    return out;
}

// ---- host::IPCB_Board ------------------------------------------------------------------------

host::Status Board::QueryInterface(const host::Guid& iid, void** out) {
    // A null out pointer returns E_POINTER; only IUnknown is answered, and any other id clears
    // *out and returns E_NOINTERFACE.
    if (!out) return host::E_POINTER;
    if (iid == host::IID_IUnknown) {
        *out = static_cast<host::IUnknown*>(this);
        return host::S_OK;
    }
    *out = nullptr;
    return host::E_NOINTERFACE;
}

std::u16string Board::FileName() {
    CheckFault(faults_, "IPCB_Board.FileName");
    return platform::Widen(fullPath_);
}

host::DisplayUnit Board::GetDisplayUnit() {
    CheckFault(faults_, "IPCB_Board.GetDisplayUnit");
    // Any unit other than Imperial is reported as metric.
    return displayUnit_ == design::DisplayUnit::Imperial ? host::eImperial : host::eMetric;
}

std::u16string Board::LayerName(host::Layer layer) {
    CheckFault(faults_, "IPCB_Board.LayerName");
    return platform::Widen(LayerNameText(layer));
}

std::unique_ptr<host::IPCB_Iterator> Board::BoardIterator_Create() {
    CheckFault(faults_, "IPCB_Board.BoardIterator_Create");
    return std::make_unique<ObjectIterator>(ObjectIterator::Scope::Board, this, nullptr, faults_);
}

std::unique_ptr<host::IPCB_Iterator> Board::SpatialIterator_Create() {
    CheckFault(faults_, "IPCB_Board.SpatialIterator_Create");
    return std::make_unique<ObjectIterator>(ObjectIterator::Scope::Area, this, nullptr, faults_);
}

void Board::AddPCBObject(host::IPCB_Primitive* prim) {
    CheckFault(faults_, "IPCB_Board.AddPCBObject");
    Primitive* own = HostPrimitive(prim);
    // An object already on this board is a no-op; one on, or belonging to, another board is
    // refused with E_FAIL.
    if (own->onBoard_) {
        if (own->board_ == this) return;
        throw host::HostError(host::E_FAIL, "the object is on another board");
    }
    if (own->board_ && own->board_ != this)
        throw host::HostError(host::E_FAIL, "the object belongs to another board");
    Attach(own);
}

void Board::RemovePCBObject(host::IPCB_Primitive* prim) {
    CheckFault(faults_, "IPCB_Board.RemovePCBObject");
    Primitive* own = HostPrimitive(prim);
    // Removing an object that is not on this board does nothing.
    if (!own->onBoard_ || own->board_ != this) return;
    Detach(own);
    // A removed connection is also taken out of its net's ratsnest list, so the net no longer
    // points at a line that is off the board.
    if (own->Kind() == host::eConnectionObject && own->net_) {
        auto& lines = own->net_->ratsnest_;
        lines.erase(std::remove(lines.begin(), lines.end(), static_cast<Connection*>(own)),
                    lines.end());
    }
}

void Board::AddNet(host::IPCB_Net* net) {
    CheckFault(faults_, "IPCB_Board.AddNet");
    Net* own = HostNet(net);
    // Adding a net already on this board is a no-op; otherwise it joins with a new serial and its
    // name becomes findable at the next look-up.
    if (own->onBoard_) {
        if (own->board_ == this) return;
        throw host::HostError(host::E_FAIL, "the net is on another board");
    }
    JoinNet(own);
}

// A net that leaves the board takes its connection lines with it; its copper stays on the
// board without net, so nothing on the board names a net the board no longer has.
void Board::RemoveNet(host::IPCB_Net* net) {
    CheckFault(faults_, "IPCB_Board.RemoveNet");
    Net* own = HostNet(net);
    if (!own->onBoard_ || own->board_ != this) return;
    // nets_ loses the net and the name cache is marked stale; erasing it from dirty_ cancels a
    // pending rebuild of a net no longer on the board.
    nets_.erase(std::remove(nets_.begin(), nets_.end(), own), nets_.end());
    netNamesStale_ = true;
    dirty_.erase(own->serial_);
    own->onBoard_ = false;
    own->dirty_ = false;
    for (Connection* line : own->ratsnest_)
        if (line->onBoard_) Detach(line);
    own->ratsnest_.clear();
    own->pieces_.clear();
    // The loop runs over a copy, so it stays valid if DoSetNet changes members_ while it runs.
    const auto members = own->members_;
    for (const auto& [order, prim] : members) prim->DoSetNet(nullptr);
}

host::IPCB_Net* Board::FindNet(const std::u16string& name) {
    CheckFault(faults_, "IPCB_Board.FindNet");
    // The exact name is tried first through the map; otherwise the first net in nets_ order whose
    // name matches by SameText is returned.
    const std::string wanted = platform::Narrow(name);
    if (Net* exact = NetForName(wanted)) return exact;
    for (Net* net : nets_)
        if (platform::SameText(net->name_, wanted)) return net;
    return nullptr;
}

void Board::Notify(host::IUnknown*, host::BoardNotice notice) {
    CheckFault(faults_, "IPCB_Board.Notify");
    // Only notices 1 to 3 are counted; any other value is accepted and ignored.
    if (notice >= 1 && notice <= 3) ++activity_.notices[notice];
}

// Marks compare against the board's visit generation, so a new generation clears every
// mark without touching any object.
void Board::ResetVisitMarks() {
    CheckFault(faults_, "IPCB_Board.ResetVisitMarks");
    ++visitGeneration_;
}

double Board::PrimPrimDistance(host::IPCB_Primitive* a, host::IPCB_Primitive* b) {
    CheckFault(faults_, "IPCB_Board.PrimPrimDistance");
    return geom::Distance(HostPrimitive(a)->Copper(), HostPrimitive(b)->Copper());
}

int Board::DifferentialPairCount() {
    CheckFault(faults_, "IPCB_Board.DifferentialPairCount");
    return static_cast<int>(pairs_.size());
}

host::IPCB_DifferentialPair* Board::DifferentialPair(int index) {
    CheckFault(faults_, "IPCB_Board.DifferentialPair");
    // An index outside 0..count-1 returns null instead of throwing.
    if (index < 0 || index >= static_cast<int>(pairs_.size())) return nullptr;
    return pairs_[static_cast<std::size_t>(index)].get();
}

host::IPCB_Component* Board::ComponentByUniqueId(const std::u16string& uniqueId) {
    CheckFault(faults_, "IPCB_Board.ComponentByUniqueId");
    const std::string wanted = platform::Narrow(uniqueId);
    // Only last segments are compared on both sides, so a differing path prefix still matches; the
    // first match in component order wins.
    const std::string_view key = LastSegment(wanted);
    for (Component* component : componentList_)
        if (platform::SameText(LastSegment(component->Id()), key)) return component;
    return nullptr;
}

void Board::SetContextComponents(const std::vector<std::string>& uniqueIds) {
    // The context is cleared first, so an empty or unmatched list leaves none. Unlike
    // ComponentByUniqueId, this compares whole ids; the first component in order that matches any
    // listed id wins.
    context_ = nullptr;
    for (const auto& component : components_)
        for (const auto& id : uniqueIds)
            if (!id.empty() && platform::SameText(component->Id(), id)) {
                context_ = component.get();
                return;
            }
}

// Only components can form the context here; option 2 (the object itself) is the only way
// the stand-in answers.
host::IUnknown* Board::GetContextObject(host::ObjectSet kinds, int /*option*/) {
    CheckFault(faults_, "IPCB_Board.GetContextObject");
    // Returns null unless a context component is set and the requested kinds include components;
    // the option argument is not read.
    if (context_ == nullptr || !host::InSet(kinds, host::eComponentObject)) return nullptr;
    return static_cast<host::IPCB_Component*>(context_);
}

void Board::HighlightList_Clear() {
    CheckFault(faults_, "IPCB_Board.HighlightList_Clear");
    // Clearing the pending list leaves shown_ untouched until the next Show.
    highlight_.clear();
    ++activity_.highlightClears;
}

void Board::HighlightList_ClearShown() {
    CheckFault(faults_, "IPCB_Board.HighlightList_ClearShown");
    shown_.clear();
    ++activity_.highlightClearShown;
}

void Board::HighlightList_Add(host::IPCB_Primitive* prim) {
    CheckFault(faults_, "IPCB_Board.HighlightList_Add");
    // Nothing is filtered, so adding an object twice lists it twice.
    highlight_.push_back(HostPrimitive(prim)->Interface());
    ++activity_.highlightAdds;
}

void Board::HighlightList_Show(int highlight, int mask) {
    CheckFault(faults_, "IPCB_Board.HighlightList_Show");
    // shown_ becomes a copy of the pending list, which itself is kept for later Adds and Shows.
    shown_ = highlight_;
    ++activity_.highlightShows;
    activity_.lastShowHighlight = highlight;
    activity_.lastShowMask = mask;
}

// The mode is ignored; only the call is counted.
void Board::ClearHighlightMask(int) {
    CheckFault(faults_, "IPCB_Board.ClearHighlightMask");
    ++activity_.maskClears;
}

void Board::ViewRedraw() {
    CheckFault(faults_, "IPCB_Board.ViewRedraw");
    ++activity_.redraws;
}

// ---- The host's own side ---------------------------------------------------------------------

void Board::WriteBack(design::BoardData& data) const {
    // Objects pair with data entries by position, so every list size must match. A list-size
    // mismatch throws before anything is written, but a pad-count mismatch is only found at its
    // component, after earlier components were written.
    if (data.components.size() != components_.size() || data.pads.size() != freePads_.size() ||
        data.tracks.size() != tracks_.size() || data.arcs.size() != arcs_.size() ||
        data.vias.size() != vias_.size() || data.fills.size() != fills_.size() ||
        data.regions.size() != regions_.size())
        throw std::invalid_argument("the board data is not the data this board was built from");
    // A primitive whose net has left the board, or belongs to another board, writes an empty name.
    auto netName = [this](const Primitive* prim) -> std::string {
        const Net* net = prim->net_;
        return net && net->onBoard_ && net->board_ == this ? net->name_ : std::string();
    };
    for (std::size_t i = 0; i < components_.size(); ++i) {
        const Component& component = *components_[i];
        design::BoardComponentData& c = data.components[i];
        if (c.pads.size() != component.pads_.size())
            throw std::invalid_argument("the board data is not the data this board was built from");
        // The components' swap switches are written back as the board now holds them, along with
        // each pad's net.
        c.pinSwap = component.pinSwap_;
        c.partSwap = component.partSwap_;
        for (std::size_t j = 0; j < c.pads.size(); ++j) c.pads[j].net = netName(component.pads_[j]);
    }
    for (std::size_t i = 0; i < freePads_.size(); ++i) data.pads[i].net = netName(freePads_[i]);
    for (std::size_t i = 0; i < tracks_.size(); ++i) data.tracks[i].net = netName(tracks_[i]);
    for (std::size_t i = 0; i < arcs_.size(); ++i) data.arcs[i].net = netName(arcs_[i]);
    for (std::size_t i = 0; i < vias_.size(); ++i) data.vias[i].net = netName(vias_[i]);
    for (std::size_t i = 0; i < fills_.size(); ++i) data.fills[i].net = netName(fills_[i]);
    for (std::size_t i = 0; i < regions_.size(); ++i) data.regions[i].net = netName(regions_[i]);
    // Each name once, where it first comes; a board holds thousands of nets, too many to
    // search the list for each.
    data.nets.clear();
    // The views point into the nets' own names, which outlive this function; unnamed nets are left
    // out.
    std::unordered_set<std::string_view> listed;
    listed.reserve(nets_.size());
    for (const Net* net : nets_) {
        if (net->name_.empty()) continue;
        if (listed.insert(net->name_).second) data.nets.push_back(net->name_);
    }
}

host::IPCB_Pad* Board::FindPad(const std::string& designator, const std::string& padName) {
    // An empty designator searches only the free pads, which belong to no component.
    if (designator.empty()) {
        for (Pad* pad : freePads_)
            if (platform::SameText(pad->PadName(), padName)) return pad;
        return nullptr;
    }
    // Several components may match the designator by SameText; each is searched in order until one
    // has the pad.
    for (Component* component : componentList_) {
        if (!platform::SameText(component->Designator(), designator)) continue;
        for (Pad* pad : component->pads_)
            if (platform::SameText(pad->PadName(), padName)) return pad;
    }
    return nullptr;
}

Pad* Board::PadObject(const std::string& ref) {
    // Designators and pad names may hold "-" themselves: try every split.
    for (std::size_t cut = ref.find('-'); cut != std::string::npos; cut = ref.find('-', cut + 1)) {
        // For example U1-A-3 first tries designator U1 with pad A-3, then U1-A with pad 3; the
        // first split that finds a pad wins.
        if (host::IPCB_Pad* pad = FindPad(ref.substr(0, cut), ref.substr(cut + 1)))
            return static_cast<Pad*>(pad);
    }
    return nullptr;
}

host::IPCB_Pad* Board::FindPadByRef(const std::string& ref) {
    return PadObject(ref);
}

Net* Board::NetObject(const std::string& name) {
    // Same two-step look-up as FindNet: the exact name first, then the first SameText match in
    // nets_ order.
    if (Net* exact = NetForName(name)) return exact;
    for (Net* net : nets_)
        if (platform::SameText(net->name_, name)) return net;
    return nullptr;
}

host::IPCB_Net* Board::NetByName(const std::string& name) {
    return NetObject(name);
}

Component* Board::ComponentObject(const std::string& designator) {
    // Returns the first component in the data's order whose designator matches by SameText, or
    // null if none does.
    for (Component* component : componentList_)
        if (platform::SameText(component->Designator(), designator)) return component;
    return nullptr;
}

}  // namespace hostapp
