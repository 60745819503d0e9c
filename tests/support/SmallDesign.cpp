/*
 * Builds a small demo design in memory: a project, a main sheet and a power sheet, a library with
 * two sub-parts, and a board with three footprints whose pads sit in one row. Pin, Placed and
 * Footprint make the records, and SmallDesign puts them together. PathOf joins a file name to
 * Folder.
 */
#include "support/SmallDesign.h"

#include <utility>

namespace workspace_test {

using namespace hostapp::design;

SchPinData Pin(std::string designator, std::string net, std::string pinSwap) {
    SchPinData pin;
    // The name is built before designator is moved; the other order would build it from a
    // moved-from string.
    pin.name = "P" + designator;
    pin.designator = std::move(designator);
    pin.net = std::move(net);
    pin.pinSwap = std::move(pinSwap);
    return pin;
}

SchComponentData Placed(std::string designator, std::string uniqueId, int part, int partCount,
                        std::vector<SchPinData> pins) {
    SchComponentData component;
    component.designator = std::move(designator);
    component.uniqueId = std::move(uniqueId);
    component.part = part;
    component.partCount = partCount;
    component.pins = std::move(pins);
    return component;
}

// Pads sit 254000 internal units apart along y = 0, each 15000 by 6000 and without a net. Three
// pads land at x 0, 254000 and 508000.
BoardComponentData Footprint(std::string designator, std::string uniqueId,
                             const std::vector<std::string>& padNames) {
    BoardComponentData component;
    component.designator = std::move(designator);
    component.uniqueId = std::move(uniqueId);
    std::int32_t x = 0;
    for (const auto& name : padNames) {
        PadData pad;
        pad.name = name;
        pad.at = Point{x, 0};
        pad.shape = PadShape::Rectangular;
        pad.sizeX = 15000;
        pad.sizeY = 6000;
        component.pads.push_back(pad);
        x += 254000;
    }
    return component;
}

DesignData SmallDesign() {
    DesignData design;
    ProjectData project;
    project.file = "demo.prj";
    design.project = project;

    SheetData main{"main.sch", {}};
    // U1 is placed twice, as parts 1 and 2 of 2 under the same unique id. Pins 1, 2, 4 and 5 carry
    // pin swap "1", pin 3 has none and pin 6 has no net.
    main.components.push_back(
        Placed("U1", U1Id, 1, 2, {Pin("1", "A", "1"), Pin("2", "B", "1"), Pin("3", "OUT1")}));
    main.components.push_back(Placed("R1", "R0000001", 1, 1, {Pin("1", "A"), Pin("2", "GND")}));
    main.components.push_back(
        Placed("U1", U1Id, 2, 2, {Pin("4", "C", "1"), Pin("5", "D", "1"), Pin("6", "")}));
    // The device is set only on U1's second part.
    main.components.back().device = "XC7A35T";
    design.schematics.push_back(main);
    design.schematics.push_back(SheetData{
        "power.sch", {Placed("C1", "CAP00001", 1, 1, {Pin("1", "VCC"), Pin("2", "GND")})}});

    SheetData library{"parts.lib", {}};
    // The library lists part 2 before part 1, each with a single pin and no net.
    library.components.push_back(Placed("U?", "LIB7408", 2, 2, {Pin("4", "", "2")}));
    library.components.push_back(Placed("U?", "LIB7408", 1, 2, {Pin("1", "", "1")}));
    design.libraries.push_back(library);

    BoardData board;
    board.file = "demo.pcb";
    // Nets are named only in this list; no pad on the board carries one.
    board.nets = {"A", "B", "C", "D", "GND", "VCC", "OUT1"};
    // The board has U1, R1 and J9, while the sheets have U1, R1 and C1, so J9 has no schematic
    // part and C1 no footprint.
    board.components.push_back(Footprint("U1", "C0FFEE01", {"1", "2", "3", "4", "5", "6"}));
    board.components.push_back(Footprint("R1", "r0000001", {"1", "2"}));
    board.components.push_back(Footprint("J9", "J9000001", {"1"}));
    design.board = board;
    return design;
}

std::string PathOf(const std::string& fileName) {
    return std::string(Folder) + "/" + fileName;
}

}  // namespace workspace_test
