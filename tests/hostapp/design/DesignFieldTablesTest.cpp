// Every field of every kind of object goes through the one table its kind has, in both
// directions: a design with a value of its own in every field reads back equal to itself in
// every unit. A field read into or written from the wrong member, or missing from its table,
// loses or moves a value here even where the fixtures hold only defaults.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <string>

#include "hostapp/design/DesignFile.h"

namespace tessaro::test {
namespace {

using namespace hostapp::design;
using Json = nlohmann::ordered_json;

// One object of every kind (two sheets, two components: file names and designators must
// differ), every field at its default.
DesignData Shaped() {
    DesignData design;
    design.project.emplace();
    design.project->differentialPairs.resize(1);
    design.schematics.resize(1);
    design.schematics[0].components.resize(1);
    design.schematics[0].components[0].pins.resize(1);
    design.schematics[0].components[0].subProject.emplace();
    design.libraries.resize(1);
    design.libraries[0].components.resize(1);
    design.libraries[0].components[0].pins.resize(1);
    design.board.emplace();
    BoardData& board = *design.board;
    board.differentialPairs.resize(1);
    board.components.resize(1);
    board.components[0].pads.resize(1);
    board.pads.resize(1);
    board.tracks.resize(1);
    board.arcs.resize(1);
    board.vias.resize(1);
    board.fills.resize(1);
    board.regions.resize(1);
    board.regions[0].outline.resize(3);
    design.devices.resize(1);
    design.devices[0].pins.resize(1);
    design.subProjects.resize(1);
    design.subProjects[0].ports.resize(1);
    design.subProjects[0].configurations.resize(1);
    design.subProjects[0].configurations[0].constraints.resize(1);
    return design;
}

// The same shape with every field away from its default, and no two lengths alike.
DesignData EveryFieldSet() {
    DesignData design = Shaped();
    design.unit = Unit::Mil;

    ProjectData& project = *design.project;
    project = {"p.prj", "FPGA", false, false, false, {true, false}, {{"PP", "N1", "N2"}}};

    SchComponentData& component = design.schematics[0].components[0];
    design.schematics[0].file = "s.sch";
    component = {"ID1", "U1", "comment", "footprint", "libref", "device", 2, 3, {}, false, {}};
    component.pins = {{"7", "pin", "Input", "N1", "ps", "pts", "seq", "prs"}};
    component.subProject = {{"fpga/top.prj", "Board1"}};
    component.context = true;
    design.libraries[0].file = "l.lib";
    design.libraries[0].components[0] = {"ID2", "L1", "c", "f", "r", "d", 4, 5, {}, false, {}};
    design.libraries[0].components[0].pins = {{"8", "q", "Output", "N2", "a", "b", "c", "d"}};
    design.freeDocuments = {"l.lib"};

    BoardData& board = *design.board;
    board.file = "b.pcb";
    board.displayUnit = DisplayUnit::Imperial;
    board.nets = {"N1", "N2", "N3"};
    board.differentialPairs = {{"BP", "N3", "N2"}};
    board.components[0] = {"ID1", "U1", 3, true, true, {}};
    board.components[0].pads = {{"1", {11, 12}, 32, PadShape::Rounded, 13, 14, "N1"}};
    board.pads = {{"2", {21, 22}, 74, PadShape::Rectangular, 23, 24, "N2"}};
    board.tracks = {{{31, 32}, {33, 34}, 35, 2, "N3"}};
    board.arcs = {{{41, 42}, 43, 12.5, -270.25, 44, 31, "N1"}};
    board.vias = {{{51, 52}, 53, 3, 30, "N2"}};
    board.fills = {{{61, 62}, {63, 64}, 32, "N3"}};
    board.regions = {{{{71, 72}, {73, 74}, {75, 76}}, 4, "N1"}};
    design.devices = {{"D1", "XILINX", {}}};
    design.devices[0].pins = {{"P12", "3", true, true, true, true, {"L01", "P", "L01_3"}, {}}};
    design.devices[0].pins[0].diffKinds = {
        {{true, false}, {false, true}, {true, true}, {true, false}}};
    design.subProjects = {{"fpga/top.prj", false, "top.vhd", "Board1", {{"LED0", true}}, {}}};
    design.subProjects[0].configurations = {{"Board1", "D1", {}}};
    design.subProjects[0].configurations[0].constraints = {
        {"Port", "LED0", {{"FPGA_PINNUM", "P12"}, {"FPGA_SLEW", "SLOW"}}}};
    return design;
}

// Where a written scalar (or list of scalars) of `set` equals the one written for defaults.
// A mark is written only when set, so its default leaves no key to hold against.
void ExpectAllDiffer(const Json& set, const Json& defaults, const std::string& path) {
    if (set.is_object()) {
        for (const auto& [key, value] : set.items()) {
            if (path.empty() && (key == "format" || key == "version")) continue;
            if (key == "context") {
                EXPECT_FALSE(defaults.contains(key)) << path << ": an unset mark is not written";
                EXPECT_EQ(value, true) << path;
                continue;
            }
            ASSERT_TRUE(defaults.contains(key)) << path << "/" << key;
            ExpectAllDiffer(value, defaults.at(key), path + "/" + key);
        }
    } else if (set.is_array() && !set.empty() && set.front().is_object()) {
        ASSERT_EQ(set.size(), defaults.size()) << path;
        for (std::size_t i = 0; i < set.size(); ++i) {
            ExpectAllDiffer(set[i], defaults[i], path + "/" + std::to_string(i));
        }
    } else {
        EXPECT_NE(set, defaults) << path << " holds its default: set it in EveryFieldSet";
    }
}

TEST(DesignFieldTables, TheSampleSetsEveryWrittenField) {
    ExpectAllDiffer(Json::parse(SerializeDesign(EveryFieldSet())),
                    Json::parse(SerializeDesign(Shaped())), "");
}

TEST(DesignFieldTables, EveryFieldReadsBackIntoItsOwnMember) {
    for (Unit unit : {Unit::Mil, Unit::Millimetre, Unit::Internal}) {
        DesignData design = EveryFieldSet();
        design.unit = unit;
        const std::string text = SerializeDesign(design);
        const DesignData back = ParseDesign(text, "every-field.json");
        EXPECT_TRUE(back == design) << UnitToText(unit) << "\n" << text;
        EXPECT_EQ(SerializeDesign(back), text) << UnitToText(unit);
    }
}

}  // namespace
}  // namespace tessaro::test
