/*
 * Builds design data for the tests from millimetre figures. Free functions make single pads,
 * tracks, vias, arcs, schematic pins and components, bare boards and projects; DesignBuilder
 * starts from NewDesign and, for each pin, adds a schematic pin on the first sheet and a pad on
 * the board component with the same designator, creating either component when the designator
 * first appears and listing the net on first use. Build returns a copy, so more pins can follow.
 * The named boards at the end come from DesignBuilder, field-by-field assembly or the board
 * generator.
 */
#include "support/DesignBuilder.h"

#include <algorithm>
#include <numeric>
#include <random>
#include <utility>

#include "generator/BoardGenerator.h"
#include "hostapp/design/DesignFile.h"

namespace tessaro::test {

std::int32_t Mm(double millimetres) {
    // Uses the design library's conversion, while ToMm below divides by a fixed 393,700.79 units
    // per millimetre without rounding.
    return design::ToInternal(millimetres, design::Unit::Millimetre);
}

double ToMm(double units) {
    return units / (10000.0 * 1000.0 / 25.4);
}

design::Point At(double x, double y) {
    return {Mm(x), Mm(y)};
}

design::PadData Pad(std::string name, double x, double y, std::string net, int layer,
                    design::PadShape shape, double sizeX, double sizeY) {
    design::PadData pad;
    pad.name = std::move(name);
    pad.at = At(x, y);
    pad.layer = layer;
    pad.shape = shape;
    pad.sizeX = Mm(sizeX);
    pad.sizeY = Mm(sizeY);
    pad.net = std::move(net);
    return pad;
}

design::TrackData Track(double x1, double y1, double x2, double y2, std::string net, int layer,
                        double width) {
    design::TrackData track;
    track.start = At(x1, y1);
    track.end = At(x2, y2);
    track.width = Mm(width);
    track.layer = layer;
    track.net = std::move(net);
    return track;
}

design::ViaData Via(double x, double y, std::string net, int from, int to, double diameter) {
    design::ViaData via;
    via.at = At(x, y);
    via.diameter = Mm(diameter);
    via.from = from;
    via.to = to;
    via.net = std::move(net);
    return via;
}

design::ArcData Arc(double cx, double cy, double radius, double start, double end, std::string net,
                    int layer, double width) {
    design::ArcData arc;
    arc.center = At(cx, cy);
    arc.radius = Mm(radius);
    // The angles are stored as given; only the centre, radius and width are converted.
    arc.startAngle = start;
    arc.endAngle = end;
    arc.width = Mm(width);
    arc.layer = layer;
    arc.net = std::move(net);
    return arc;
}

design::SchPinData Pin(const PinSpec& spec) {
    design::SchPinData pin;
    pin.designator = spec.designator;
    // The name is derived from the designator: designator "5" gives pin name "P5".
    pin.name = "P" + spec.designator;
    pin.net = spec.net;
    pin.pinSwap = spec.pinSwap;
    pin.partSwap = spec.partSwap;
    pin.sequence = spec.sequence;
    pin.pairSwap = spec.pairSwap;
    return pin;
}

design::SchComponentData Sch(const std::string& designator, const std::string& uniqueId,
                             const std::vector<PinSpec>& pins, int part, int partCount) {
    design::SchComponentData component;
    component.designator = designator;
    component.uniqueId = uniqueId;
    component.part = part;
    component.partCount = partCount;
    for (const PinSpec& spec : pins) component.pins.push_back(Pin(spec));
    return component;
}

design::BoardComponentData Component(std::string designator, std::string uniqueId,
                                     std::vector<design::PadData> pads, bool pinSwap, bool partSwap,
                                     int kind) {
    design::BoardComponentData component;
    component.designator = std::move(designator);
    component.uniqueId = std::move(uniqueId);
    component.kind = kind;
    component.pinSwap = pinSwap;
    component.partSwap = partSwap;
    component.pads = std::move(pads);
    return component;
}

design::BoardComponentData Footprint(const std::string& designator, const std::string& uniqueId,
                                     const std::vector<PadSpec>& pads, bool pinSwap, bool partSwap,
                                     int kind) {
    std::vector<design::PadData> full;
    for (const PadSpec& spec : pads) {
        // Layer 74 marks a through-hole pad, which becomes 1.6 mm round; every other layer gets a
        // 1.0 mm square rectangular pad.
        const bool throughHole = spec.layer == 74;
        const double size = throughHole ? 1.6 : 1.0;
        full.push_back(Pad(spec.name, spec.x, spec.y, spec.net, spec.layer,
                           throughHole ? design::PadShape::Round : design::PadShape::Rectangular,
                           size, size));
    }
    return Component(designator, uniqueId, std::move(full), pinSwap, partSwap, kind);
}

design::BoardData Board(std::vector<std::string> nets) {
    design::BoardData board;
    board.file = "test.pcb";
    board.nets = std::move(nets);
    return board;
}

design::DesignData NewDesign(bool allPins, bool whereSchematicAllows) {
    design::DesignData data;
    design::ProjectData project;
    project.file = "model.prj";
    project.swapping.allPins = allPins;
    project.swapping.whereSchematicAllows = whereSchematicAllows;
    data.project = project;
    // DesignBuilder's pin calls write into this first sheet and this board, so both must stay
    // present.
    data.schematics.push_back(design::SheetData{"model.sch", {}});
    design::BoardData board;
    board.file = "model.pcb";
    data.board = board;
    return data;
}

void ListNets(design::DesignData& data) {
    // Requires the design to have a board.
    auto& board = *data.board;
    // Empty names and names already listed are skipped, so existing entries keep their place and
    // new ones follow in the order found: component pads, free pads, tracks, arcs, vias, then each
    // pair's positive and negative net.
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

DesignBuilder::DesignBuilder() : design_(NewDesign()) {}

DesignBuilder& DesignBuilder::AddPin(const std::string& designator, const std::string& pad,
                                     double x, double y, const std::string& net,
                                     const std::string& swapId, bool swaps, int layer) {
    auto& sheet = design_.schematics[0].components;
    // Components are matched by designator alone, on the schematic and on the board; the first
    // match is used.
    auto sch = std::find_if(sheet.begin(), sheet.end(),
                            [&](const auto& c) { return c.designator == designator; });
    if (sch == sheet.end()) {
        // A new component gets designator + "ID" as its unique id on both sides, so "U1" becomes
        // "U1ID", and its comment and library reference are the designator.
        sheet.push_back(Sch(designator, designator + "ID", {}));
        sheet.back().comment = sheet.back().libraryReference = designator;
        // Re-pointed at the new last element, since the iterator found before push_back was end().
        sch = sheet.end() - 1;
    }
    // The pad name becomes the pin designator and swapId its pin swap id.
    sch->pins.push_back(Pin({pad, net, swapId}));

    auto& board = design_.board->components;
    auto pcb = std::find_if(board.begin(), board.end(),
                            [&](const auto& c) { return c.designator == designator; });
    if (pcb == board.end()) {
        // pinSwap is fixed when the designator first appears; a later SwapPin or FixedPin for the
        // same designator leaves it unchanged.
        board.push_back(Component(designator, designator + "ID", {}, swaps));
        pcb = board.end() - 1;
    }
    // Every builder pad is round, 0.508 mm across; a repeated pad name is added again, not merged.
    pcb->pads.push_back(Pad(pad, x, y, net, layer, design::PadShape::Round, 0.508, 0.508));
    AddNet(net);
    return *this;
}

// Nets are listed in the order they first appear, as a person drawing the board adds them.
void DesignBuilder::AddNet(const std::string& net) {
    auto& nets = design_.board->nets;
    if (!net.empty() && std::find(nets.begin(), nets.end(), net) == nets.end()) nets.push_back(net);
}

DesignBuilder& DesignBuilder::SwapPin(const std::string& designator, const std::string& pad,
                                      double x, double y, const std::string& net,
                                      const std::string& swapId, int layer) {
    return AddPin(designator, pad, x, y, net, swapId, true, layer);
}

DesignBuilder& DesignBuilder::FixedPin(const std::string& designator, const std::string& pad,
                                       double x, double y, const std::string& net, int layer) {
    return AddPin(designator, pad, x, y, net, "", false, layer);
}

DesignBuilder& DesignBuilder::Track(double x1, double y1, double x2, double y2,
                                    const std::string& net, int layer) {
    // Calls the free Track helper, not this member, with a fixed 0.2032 mm width.
    design_.board->tracks.push_back(test::Track(x1, y1, x2, y2, net, layer, 0.2032));
    AddNet(net);
    return *this;
}

DesignBuilder& DesignBuilder::Imperial() {
    // Only the display unit changes; coordinates are still given in millimetres.
    design_.board->displayUnit = design::DisplayUnit::Imperial;
    return *this;
}

design::DesignData DesignBuilder::Build() const {
    return design_;
}

design::DesignData PinRow(int pins, double pitch) {
    DesignBuilder b;
    for (int i = 0; i < pins; ++i)
        b.SwapPin("U1", std::to_string(i + 1), i * pitch, 0, "N" + std::to_string(i + 1));
    return b.Build();
}

design::DesignData FanDesign(const std::vector<int>& order, double pitch) {
    DesignBuilder b;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string net = "N" + std::to_string(i + 1);
        b.SwapPin("U1", std::to_string(i + 1), static_cast<double>(i) * pitch, 0, net);
        // J1's pad keeps the name i + 1 but sits at position order[i]: with order {1, 0}, N1 runs
        // from x 0 to 2.54 mm and N2 from 2.54 to 0, so the two connections cross; order is not
        // checked to be a permutation.
        b.FixedPin("J1", std::to_string(i + 1), order[i] * pitch, 25.4, net);
    }
    return b.Build();
}

design::DesignData ShuffledFan(int pins, unsigned seed, int groups) {
    std::vector<int> order(static_cast<std::size_t>(pins));
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(seed);
    // The same seed repeats the order with one standard library, but std::shuffle's algorithm
    // differs between libraries.
    std::shuffle(order.begin(), order.end(), random);
    DesignBuilder b;
    for (int i = 0; i < pins; ++i) {
        const std::string net = "N" + std::to_string(i + 1);
        // Integer division splits the pins into runs: with 6 pins and 2 groups, pins 0 to 2 get
        // "1" and 3 to 5 get "2".
        const std::string swapId = std::to_string(1 + i * groups / pins);
        const double x = i * 2.54;
        const int target = order[static_cast<std::size_t>(i)];
        // Every third pin leaves on the bottom layer; every fourth has a stub of routing,
        // so lines start away from the pad and on several layers.
        b.SwapPin("U1", std::to_string(i + 1), x, 0, net, swapId, i % 3 == 0 ? 74 : 1);
        if (i % 4 == 1) b.Track(x, 0, x + 0.762, 1.524, net, 1);
        // J1 pads at even positions go on layer 1 and odd ones on layer 32, 38.1 mm from U1's row.
        b.FixedPin("J1", std::to_string(i + 1), target * 2.54, 38.1, net, target % 2 == 0 ? 1 : 32);
    }
    return b.Build();
}

design::BoardComponentData PadRow(std::string designator, std::string uniqueId,
                                  const std::vector<std::string>& padNames) {
    std::vector<design::PadData> pads;
    // Pads are 0.64516 mm apart, rectangular, 0.0381 by 0.01524 mm, on layer 1 with no net; the
    // component does not swap.
    for (std::size_t i = 0; i < padNames.size(); ++i)
        pads.push_back(Pad(padNames[i], static_cast<double>(i) * 0.64516, 0, "", 1,
                           design::PadShape::Rectangular, 0.0381, 0.01524));
    return Component(std::move(designator), std::move(uniqueId), std::move(pads));
}

design::DesignData WorkspaceDemo() {
    design::DesignData demo;
    design::ProjectData project;
    project.file = "demo.prj";
    demo.project = project;

    design::SheetData main{"main.sch", {}};
    main.components.push_back(
        Sch("U1", kDemoU1Id, {{"1", "A", "1"}, {"2", "B", "1"}, {"3", "OUT1"}}, 1, 2));
    main.components.push_back(Sch("R1", "R0000001", {{"1", "A"}, {"2", "GND"}}));
    // U1's second part reuses the first part's unique id, is placed after R1, and is the only one
    // given a device.
    main.components.push_back(
        Sch("U1", kDemoU1Id, {{"4", "C", "1"}, {"5", "D", "1"}, {"6"}}, 2, 2));
    main.components.back().device = "XC7A35T";
    demo.schematics.push_back(main);
    demo.schematics.push_back(
        design::SheetData{"power.sch", {Sch("C1", "CAP00001", {{"1", "VCC"}, {"2", "GND"}})}});

    design::SheetData library{"parts.lib", {}};
    // The library lists part 2 first, with no nets and the designator "U?".
    library.components.push_back(Sch("U?", "LIB7408", {{"4", "", "2"}}, 2, 2));
    library.components.push_back(Sch("U?", "LIB7408", {{"1", "", "1"}}, 1, 2));
    demo.libraries.push_back(library);

    design::BoardData board;
    board.file = "demo.pcb";
    // The nets are listed by hand, though no board pad carries one.
    board.nets = {"A", "B", "C", "D", "GND", "VCC", "OUT1"};
    board.components.push_back(PadRow("U1", "C0FFEE01", {"1", "2", "3", "4", "5", "6"}));
    // R1's board id differs from its schematic id only in letter case.
    board.components.push_back(PadRow("R1", "r0000001", {"1", "2"}));
    board.components.push_back(PadRow("J9", "J9000001", {"1"}));
    demo.board = board;
    return demo;
}

std::string DemoPath(const std::string& fileName) {
    return std::string(kDemoFolder) + "/" + fileName;
}

design::DesignData GeneratedBoard(int banks, int pinsPerBank, std::uint32_t seed) {
    generator::GeneratorOptions options;
    options.seed = seed;
    options.banks = banks;
    options.pinsPerBank = pinsPerBank;
    // Only the seed, bank count and pins per bank are set; every other generator option keeps its
    // default.
    return generator::GenerateDesign(options);
}

}  // namespace tessaro::test
