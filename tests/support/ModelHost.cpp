/*
 * Builds small designs from compact specs and runs the plug-in's analysis on them. The free
 * helpers turn pin, pad, track, via and arc specs given in millimetres into design records, and
 * NewDesign gives a project with one sheet and an empty board. ModelHost fills board.nets from
 * every net the design names, opens the design in a fresh host application and makes the scripted
 * person current. Build analyses the board into a swap data set, which the lookup and invariant
 * helpers then inspect.
 */
#include "support/ModelHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <stdexcept>

#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Analyze.h"

namespace tessaro::model_test {

std::int32_t Mm(double millimetres) {
    return design::ToInternal(millimetres, design::Unit::Millimetre);
}

// Each pin's name is "P" plus its designator ("5" gives "P5"); the remaining fields are copied
// from the spec unchanged.
design::SchComponentData Sch(const std::string& designator, const std::string& uniqueId,
                             const std::vector<PinSpec>& pins, int part, int partCount) {
    design::SchComponentData component;
    component.designator = designator;
    component.uniqueId = uniqueId;
    component.part = part;
    component.partCount = partCount;
    for (const PinSpec& spec : pins) {
        design::SchPinData pin;
        pin.designator = spec.designator;
        pin.name = "P" + spec.designator;
        pin.net = spec.net;
        pin.pinSwap = spec.pinSwap;
        pin.partSwap = spec.partSwap;
        pin.sequence = spec.sequence;
        pin.pairSwap = spec.pairSwap;
        component.pins.push_back(pin);
    }
    return component;
}

design::BoardComponentData Footprint(const std::string& designator, const std::string& uniqueId,
                                     const std::vector<PadSpec>& pads, bool pinSwap, bool partSwap,
                                     int kind) {
    design::BoardComponentData component;
    component.designator = designator;
    component.uniqueId = uniqueId;
    component.kind = kind;
    component.pinSwap = pinSwap;
    component.partSwap = partSwap;
    for (const PadSpec& spec : pads) {
        design::PadData pad;
        pad.name = spec.name;
        pad.at = {Mm(spec.x), Mm(spec.y)};
        pad.layer = spec.layer;
        // Layer 74 marks a through-hole pad: round and 1.6 mm. Every other layer gets a 1.0 mm
        // rectangular pad, and sizeY copies sizeX so both stay square.
        const bool throughHole = spec.layer == 74;
        pad.shape = throughHole ? design::PadShape::Round : design::PadShape::Rectangular;
        pad.sizeX = Mm(throughHole ? 1.6 : 1.0);
        pad.sizeY = pad.sizeX;
        pad.net = spec.net;
        component.pads.push_back(pad);
    }
    return component;
}

design::TrackData Track(double x1, double y1, double x2, double y2, const std::string& net,
                        int layer) {
    design::TrackData track;
    track.start = {Mm(x1), Mm(y1)};
    track.end = {Mm(x2), Mm(y2)};
    // Every track is 0.25 mm wide; only its ends, net and layer vary.
    track.width = Mm(0.25);
    track.layer = layer;
    track.net = net;
    return track;
}

design::ViaData Via(double x, double y, int from, int to, const std::string& net) {
    design::ViaData via;
    via.at = {Mm(x), Mm(y)};
    // Every via has a 0.6 mm diameter.
    via.diameter = Mm(0.6);
    via.from = from;
    via.to = to;
    via.net = net;
    return via;
}

design::ArcData Arc(double cx, double cy, double radius, double start, double end,
                    const std::string& net, int layer) {
    design::ArcData arc;
    arc.center = {Mm(cx), Mm(cy)};
    arc.radius = Mm(radius);
    // Angles are stored as given; only centre, radius and width are converted to internal units.
    arc.startAngle = start;
    arc.endAngle = end;
    arc.width = Mm(0.25);
    arc.layer = layer;
    arc.net = net;
    return arc;
}

// The board gets only its file name; the test adds components, tracks and nets.
design::DesignData NewDesign(bool allPins, bool whereSchematicAllows) {
    design::DesignData data;
    design::ProjectData project;
    project.file = "model.prj";
    project.swapping.allPins = allPins;
    project.swapping.whereSchematicAllows = whereSchematicAllows;
    data.project = project;
    data.schematics.push_back(design::SheetData{"model.sch", {}});
    design::BoardData board;
    board.file = "model.pcb";
    data.board = board;
    return data;
}

void ListNets(design::DesignData& data) {
    // Dereferences the board, so the design must have one, as NewDesign gives.
    auto& board = *data.board;
    // Adds a net only if it is non-empty and not yet listed, and keeps existing entries. Order is
    // first seen across component pads, free pads, tracks, arcs, vias, then pair positives before
    // negatives. Pads on "A" and "B" plus a track on "A" give {"A","B"}.
    auto note = [&](const std::string& net) {
        if (!net.empty() &&
            std::find(board.nets.begin(), board.nets.end(), net) == board.nets.end())
            board.nets.push_back(net);
    };
    for (const auto& component : board.components)
        for (const auto& pad : component.pads) note(pad.net);
    for (const auto& pad : board.pads) note(pad.net);
    for (const auto& track : board.tracks) note(track.net);
    for (const auto& arc : board.arcs) note(arc.net);
    for (const auto& via : board.vias) note(via.net);
    for (const auto& pair : board.differentialPairs) {
        note(pair.positive);
        note(pair.negative);
    }
}

ModelHost::ModelHost(design::DesignData data) {
    platform::ResetPlatform();
    // Nets are listed before the data is moved into the application, so the board opens with every
    // net it names.
    ListNets(data);
    app_ =
        std::make_unique<hostapp::HostApplication>(std::move(data), ::testing::TempDir() + "model");
    SetClient(app_->Client());
    platform::SetCurrentPerson(&person);
    // Cleared so an abort left by an earlier test does not stop this host's analyses.
    AbortRequested = false;
}

ModelHost::~ModelHost() {
    platform::SetCurrentPerson(nullptr);
    SetClient(nullptr);
    app_.reset();
    platform::ResetPlatform();
}

hostapp::Board& ModelHost::Board() {
    hostapp::Board* board = app_->GetBoard();
    if (!board) throw std::logic_error("the design has no board");
    return *board;
}

host::IPCB_Pad* ModelHost::Pad(const std::string& ref) {
    host::IPCB_Pad* pad = Board().FindPadByRef(ref);
    if (!pad) throw std::logic_error("no pad " + ref);
    return pad;
}

std::unique_ptr<TSwapDataSet> ModelHost::NewDataSet(TSwapMode mode) {
    return std::make_unique<TSwapDataSet>(BoardPath(), mode);
}

std::unique_ptr<TSwapDataSet> ModelHost::Build(TSwapMode mode, bool* analyzed) {
    auto dataSet = NewDataSet(mode);
    // Analyses with an empty second argument and true. The data set is returned even when Analyze
    // reports false, and the result goes to analyzed only when a pointer is given.
    const bool result = Analyze(*dataSet, "", true);
    if (analyzed) *analyzed = result;
    return dataSet;
}

TSwapSubNet* SubNetOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad) {
    // Linear search; the first sub-net whose Prims holds the pad wins.
    for (TSwapSubNet* subNet : dataSet.SubNets)
        if (std::find(subNet->Prims.begin(), subNet->Prims.end(), pad) != subNet->Prims.end())
            return subNet;
    return nullptr;
}

// Searches every component's pins, grouped or not, for the one bound to this pad.
TSwapPin* PinOfPad(const TSwapDataSet& dataSet, host::IPCB_Pad* pad) {
    for (TSwapComponent* component : dataSet.Components)
        for (TSwapPin* pin : component->Pins)
            if (pin->Pad == pad) return pin;
    return nullptr;
}

void ExpectBuildInvariants(const TSwapDataSet& dataSet) {
    for (TSwapSubNet* subNet : dataSet.SwapSubNets) {
        // ASSERT_NE returns from this function on a null pin, so the remaining checks are skipped
        // after that failure.
        ASSERT_NE(subNet->Pin, nullptr);
        EXPECT_EQ(subNet->Pin->SubNet, subNet);
        // A swappable sub-net must appear in the SubNets of its pin's pin group and part group,
        // whichever are set.
        for (TSwapGroup* group : {subNet->Pin->PinGroup, subNet->Pin->PartGroup}) {
            if (group == nullptr) continue;
            EXPECT_NE(std::find(group->SubNets.begin(), group->SubNets.end(), subNet),
                      group->SubNets.end())
                << subNet->Describe();
        }
    }
    for (TSwapSubNet* subNet : dataSet.FixedSubNets) EXPECT_EQ(subNet->Pin, nullptr);
    // Every sub-net is counted as either swappable or fixed.
    EXPECT_EQ(dataSet.SwapSubNets.size() + dataSet.FixedSubNets.size(), dataSet.SubNets.size());

    // In each pin-swap group, Nets matches SubNets in size, and the NetIndex values are n distinct
    // numbers from 0 to n - 1. With n = 3, {0,1,2} passes, {0,2,2} fails the count and {0,1,3}
    // fails the maximum.
    for (TSwapGroup* group : dataSet.PinSwapGroups) {
        const std::size_t n = group->SubNets.size();
        EXPECT_EQ(group->Nets.size(), n) << group->Describe();
        std::set<std::int32_t> slots;
        for (TSwapSubNet* subNet : group->SubNets) slots.insert(subNet->NetIndex);
        EXPECT_EQ(slots.size(), n);
        if (!slots.empty()) {
            EXPECT_EQ(*slots.begin(), 0);
            EXPECT_EQ(*slots.rbegin(), static_cast<std::int32_t>(n) - 1);
        }
    }
    // Every hot spot of a sub-net must point back to that sub-net.
    for (TSwapSubNet* subNet : dataSet.SubNets)
        for (THotSpot* spot : subNet->HotSpots.InOrder()) EXPECT_EQ(spot->SubNet, subNet);
}

}  // namespace tessaro::model_test
