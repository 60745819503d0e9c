// The synthetic design generator: deterministic from its seed, and every design it makes is
// one the plug-in can swap on (groups as asked, schematic and board agreeing, copper on every
// swappable pin).
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "generator/BoardGenerator.h"
#include "hostapp/design/DesignFile.h"
#include "support/ParamNames.h"
#include "support/TestFiles.h"

namespace generator {

// Read as a test name: "4 banks of 64, 2 memories, ...".
void PrintTo(const GeneratorOptions& o, std::ostream* os) {
    *os << o.banks << " banks of " << o.pinsPerBank << " " << o.memories << " memories "
        << o.connectors << " connectors " << o.resistorNetworks << " networks "
        << o.differentialPairs << " pairs seed " << o.seed;
}

}  // namespace generator

namespace tessaro::test {
namespace {

using generator::GenerateDesign;
using generator::GeneratorOptions;
using hostapp::design::BoardComponentData;
using hostapp::design::DesignData;
using hostapp::design::PadData;
using hostapp::design::Point;
using hostapp::design::SchComponentData;
using hostapp::design::SerializeDesign;

GeneratorOptions Options(int banks, int pinsPerBank, int memories, int connectors, int networks,
                         int pairs, std::uint32_t seed = 1) {
    GeneratorOptions options;
    options.seed = seed;
    options.banks = banks;
    options.pinsPerBank = pinsPerBank;
    options.memories = memories;
    options.connectors = connectors;
    options.resistorNetworks = networks;
    options.differentialPairs = pairs;
    return options;
}

// Generates twice from identical options and compares the serialized text byte for byte. It then
// changes only the seed, from 42 to 43, and expects different text, which shows the seed reaches
// the output and not just that the output is stable.
TEST(GeneratorDeterminism, SameSeedSameBytesOtherSeedOtherBytes) {
    const GeneratorOptions options = Options(3, 20, 1, 2, 2, 3, 42);
    const std::string first = SerializeDesign(GenerateDesign(options));
    EXPECT_EQ(SerializeDesign(GenerateDesign(options)), first);
    GeneratorOptions other = options;
    other.seed = 43;
    EXPECT_NE(SerializeDesign(GenerateDesign(other)), first);
}

// The bundled example is the generator's output for the options its guide records; the
// `tessaro generate` command reproduces it from them.
TEST(GeneratorDeterminism, BundledExampleIsReproducible) {
    // The expected text is the checked-in file as read. Any change to what the generator writes
    // for seed 1 and these counts fails here until the bundled file matches again.
    const std::string example = ReadText(ExamplePath("demo.json"));
    EXPECT_EQ(SerializeDesign(GenerateDesign(Options(4, 64, 2, 2, 2, 4, 1))), example);
}

// The FPGA example: the same generator with its device data, sub-project and constraints.
GeneratorOptions FpgaExampleOptions() {
    // Seed 3 and 16 pins per bank give a smaller grid than the demo example. fpgaData is set after
    // Options because the helper starts from a default-constructed GeneratorOptions and leaves it
    // as it was.
    GeneratorOptions options = Options(4, 16, 2, 2, 1, 4, 3);
    options.fpgaData = true;
    return options;
}

// Compared exactly like the demo example, so both bundled files stay tied to the generator's
// current output.
TEST(GeneratorDeterminism, BundledFpgaExampleIsReproducible) {
    EXPECT_EQ(SerializeDesign(GenerateDesign(FpgaExampleOptions())),
              ReadText(ExamplePath("fpga.json")));
}

TEST(GeneratorFpgaData, DeviceSubProjectAndConstraintsAgreeWithTheBoard) {
    const DesignData design = GenerateDesign(FpgaExampleOptions());
    // Exactly one device and one sub-project are required so the [0] indexing below is valid;
    // .at(0) on the configurations throws instead of reading past an empty list.
    ASSERT_EQ(design.devices.size(), 1u);
    ASSERT_EQ(design.subProjects.size(), 1u);
    const auto& device = design.devices[0];
    const auto& configuration = design.subProjects[0].configurations.at(0);
    EXPECT_EQ(configuration.device, device.name);
    // The FPGA is taken as the first component of the first schematic; every check below relies on
    // that order.
    const SchComponentData& fpga = design.schematics[0].components[0];
    EXPECT_EQ(fpga.device, device.name);
    ASSERT_TRUE(fpga.subProject.has_value());
    EXPECT_EQ(fpga.subProject->file, design.subProjects[0].file);
    EXPECT_EQ(fpga.subProject->configuration, configuration.name);

    // Builds a map from port name to ball number out of the constraint values named FPGA_PINNUM; a
    // later constraint with the same id overwrites an earlier one.
    std::map<std::string, std::string> pinOfPort;
    for (const auto& constraint : configuration.constraints)
        for (const auto& [name, value] : constraint.values)
            if (name == "FPGA_PINNUM") pinOfPort[constraint.id] = value;
    std::set<std::string> banks;
    int clocks = 0, references = 0, pairPins = 0;
    for (const auto& pin : fpga.pins) {
        // Each schematic pin is matched to the device pin whose number equals its designator; the
        // ASSERT stops the test before end() would be dereferenced.
        const auto it = std::find_if(device.pins.begin(), device.pins.end(),
                                     [&](const auto& d) { return d.number == pin.designator; });
        ASSERT_NE(it, device.pins.end()) << pin.designator << " is a pin of the device";
        // A pin has type IO exactly when the device marks it io, and non-IO pins skip the bank,
        // clock, reference, pair and port checks.
        EXPECT_EQ(it->io, pin.type == "IO") << pin.designator;
        if (!it->io) continue;
        // Bank pins swap within their bank: the bank is their pin swap id.
        if (!pin.pinSwap.empty()) {
            EXPECT_EQ(it->bank, pin.pinSwap) << pin.designator;
        }
        // Banks are collected only from IO pins, so the count of 4 below needs each of the four
        // banks to have at least one IO pin on the symbol.
        banks.insert(it->bank);
        // The clock and vref flags are added as integers, so each sum counts the pins flagged
        // true.
        clocks += it->clock;
        references += it->vref;
        if (!pin.pairSwap.empty()) {
            ++pairPins;
            // A pin whose name ends in _P must have "P" as the second element of the device pin's
            // diff, and any other pair pin must have "N".
            EXPECT_EQ(it->diff[1], pin.name.ends_with("_P") ? "P" : "N") << pin.designator;
        }
        // The port name is the pin name minus its first three characters. at() throws when no
        // constraint places that port, which fails the test.
        EXPECT_EQ(pinOfPort.at(pin.name.substr(3)), pin.designator) << "its port is placed on it";
    }
    // With the example's four banks and four pairs: four banks seen, one clock and one reference
    // input per bank, and 8 pair pins, a P and an N for each pair.
    EXPECT_EQ(banks.size(), 4u);
    EXPECT_EQ(clocks, 4) << "one clock input a bank";
    EXPECT_EQ(references, 4);
    EXPECT_EQ(pairPins, 8);
}

TEST(GeneratorFpgaData, WithoutTheOptionThereIsNone) {
    // These options leave fpgaData at its default, so there is no device and no sub-project, and
    // the FPGA's device name is empty.
    const DesignData design = GenerateDesign(Options(2, 8, 1, 1, 1, 2));
    EXPECT_TRUE(design.devices.empty());
    EXPECT_TRUE(design.subProjects.empty());
    EXPECT_EQ(design.schematics[0].components[0].device, "");
}

// The first two balls of the grid are in one bank, so that the guide's examples of a manual
// swap ("--pick U1-A1 --pick U1-A2") pick two pins that may exchange nets.
TEST(GeneratorLayout, FirstBallsShareABank) {
    // Checked on the demo options and on two banks of only three pins, so the property does not
    // depend on large banks.
    for (const GeneratorOptions& options :
         {Options(4, 64, 2, 2, 2, 4), Options(2, 3, 0, 1, 0, 0)}) {
        const DesignData design = GenerateDesign(options);
        const auto& pins = design.schematics.at(0).components.at(0).pins;
        ASSERT_EQ(pins.at(0).designator, "A1");
        ASSERT_EQ(pins.at(1).designator, "A2");
        // The swap id must be non-empty first, so two pins without a group cannot pass the
        // equality check.
        EXPECT_FALSE(pins[0].pinSwap.empty());
        EXPECT_EQ(pins[0].pinSwap, pins[1].pinSwap);
    }
}

TEST(GeneratorOptions, OutOfRangeOptionsAreRefused) {
    // Each case puts one field out of range: banks -1, pins per bank -8, networks -1, and pins per
    // bank 100000.
    EXPECT_THROW(GenerateDesign(Options(-1, 8, 1, 1, 1, 1)), std::invalid_argument);
    EXPECT_THROW(GenerateDesign(Options(2, -8, 1, 1, 1, 1)), std::invalid_argument);
    EXPECT_THROW(GenerateDesign(Options(2, 8, 1, 1, -1, 1)), std::invalid_argument);
    EXPECT_THROW(GenerateDesign(Options(2, 100000, 1, 1, 1, 1)), std::invalid_argument);
}

// Linear search by designator. It throws instead of returning null, so a missing part fails the
// test with its name.
const BoardComponentData& BoardComponent(const DesignData& design, const std::string& name) {
    for (const BoardComponentData& component : design.board->components) {
        if (component.designator == name) return component;
    }
    throw std::runtime_error("no board component " + name);
}

// Collects every component of the first schematic with that designator, one entry per sub-part in
// schematic order, or an empty vector if none match. The pointers point into design.
std::vector<const SchComponentData*> SchParts(const DesignData& design, const std::string& name) {
    std::vector<const SchComponentData*> parts;
    for (const SchComponentData& component : design.schematics.at(0).components) {
        if (component.designator == name) parts.push_back(&component);
    }
    return parts;
}

// Proper crossing of two segments (shared ends do not count).
bool Cross(Point a, Point b, Point c, Point d) {
    // side gives +1, -1 or 0 by the sign of the cross product of q-p and r-p, with the product
    // taken in double.
    auto side = [](Point p, Point q, Point r) {
        const double v = double(q.x - p.x) * (r.y - p.y) - double(q.y - p.y) * (r.x - p.x);
        return (v > 0) - (v < 0);
    };
    // Both tests are strict: each segment's ends must lie on opposite sides of the other's line. A
    // shared end gives side 0, so the product is 0 and is not counted, and collinear overlaps are
    // not counted either. For example, (0,0)-(10,10) against (0,10)-(10,0) gives sides 1 and -1
    // both ways, so the result is true.
    return side(a, b, c) * side(a, b, d) < 0 && side(c, d, a) * side(c, d, b) < 0;
}

class GeneratorInvariants : public ::testing::TestWithParam<GeneratorOptions> {
  protected:
    // Each parameter set generates one design here; the TEST_Ps below read design_ and compare it
    // with GetParam().
    void SetUp() override { design_ = GenerateDesign(GetParam()); }
    DesignData design_;
};

TEST_P(GeneratorInvariants, ReadsBackUnderTheStrictReader) {
    // The reader checks that every net is listed, layers, sizes and designators.
    const std::string text = SerializeDesign(design_);
    // Round trip: parse the serialized text and serialize it again. Equal text means the reader
    // accepted the design and kept all that the writer emits.
    EXPECT_EQ(SerializeDesign(hostapp::design::ParseDesign(text, "generated.json")), text);
}

TEST_P(GeneratorInvariants, ProjectAndSwitchesAllowSwapping) {
    // Asserted so the project and board dereferences below are not reached when either is absent.
    ASSERT_TRUE(design_.project && design_.board);
    EXPECT_EQ(design_.project->kind, "PCB");
    EXPECT_TRUE(design_.project->saved && design_.project->compiled && design_.project->compiles);
    // The design must rely on per-pin swap data from the schematic, not on every pin being
    // swappable.
    EXPECT_FALSE(design_.project->swapping.allPins);
    EXPECT_TRUE(design_.project->swapping.whereSchematicAllows);
    EXPECT_EQ(design_.unit, hostapp::design::Unit::Millimetre);
    EXPECT_TRUE(BoardComponent(design_, "U1").pinSwap);
    ASSERT_EQ(design_.schematics.size(), 1u);
}

TEST_P(GeneratorInvariants, SchematicPinsCarryTheBoardPadNets) {
    // Schematic and board parts are matched by unique id; the designator equality is then checked
    // on its own.
    std::map<std::string, const BoardComponentData*> byId;
    for (const BoardComponentData& component : design_.board->components) {
        byId[component.uniqueId] = &component;
    }
    std::map<std::string, int> pinsSeen;  // uniqueId -> schematic pins over all sub-parts
    for (const SchComponentData& component : design_.schematics[0].components) {
        // The count of 1 is checked first so the operator[] below finds an existing entry instead
        // of inserting a null pointer.
        ASSERT_EQ(byId.count(component.uniqueId), 1u) << component.designator;
        const BoardComponentData& board = *byId[component.uniqueId];
        EXPECT_EQ(board.designator, component.designator);
        for (const auto& pin : component.pins) {
            // Sub-parts of one component share one board component, so all their pins are looked
            // up among its pads by pad name equal to pin designator.
            const auto pad =
                std::find_if(board.pads.begin(), board.pads.end(),
                             [&](const PadData& p) { return p.name == pin.designator; });
            ASSERT_NE(pad, board.pads.end()) << component.designator << "-" << pin.designator;
            EXPECT_EQ(pin.net, pad->net) << component.designator << "-" << pin.designator;
            ++pinsSeen[component.uniqueId];
        }
    }
    // Comparing each id's pin total with its pad count catches pads no schematic pin reaches. For
    // example, a board part with 10 pads but only 9 schematic pins fails here.
    for (const BoardComponentData& component : design_.board->components) {
        EXPECT_EQ(pinsSeen[component.uniqueId], static_cast<int>(component.pads.size()))
            << component.designator;
    }
}

TEST_P(GeneratorInvariants, BanksAreSwapGroupsOfTheAskedSize) {
    const GeneratorOptions& options = GetParam();
    const auto fpga = SchParts(design_, "U1");
    // U1 must be a single-part component, so all of its pins are in fpga[0].
    ASSERT_EQ(fpga.size(), 1u);
    std::map<std::string, int> groups;
    int power = 0;
    for (const auto& pin : fpga[0]->pins) {
        if (!pin.pinSwap.empty()) ++groups[pin.pinSwap];
        if (pin.type == "Power") {
            ++power;
            EXPECT_TRUE(pin.pinSwap.empty() && pin.partSwap.empty() && pin.pairSwap.empty() &&
                        pin.sequence.empty());
            // Power pins are outside every swap group and carry only GND or VCC.
            EXPECT_TRUE(pin.net == "GND" || pin.net == "VCC");
        }
    }
    // Power pins are expected even in the parameter set with no banks at all.
    EXPECT_GT(power, 0);
    // With pinsPerBank 0 there are no groups whatever banks says; otherwise there is one group per
    // bank. For the (0, 0, ...) set, both sides are 0.
    ASSERT_EQ(static_cast<int>(groups.size()), options.pinsPerBank > 0 ? options.banks : 0);
    // Group ids are bank numbers in decimal from "1", each holding exactly pinsPerBank pins; for
    // example, 2 banks of 200 give groups "1" and "2" of 200 pins each. A missing id is inserted
    // as 0 and fails.
    for (int bank = 1; bank <= options.banks; ++bank) {
        EXPECT_EQ(groups[std::to_string(bank)], options.pinsPerBank) << "bank " << bank;
    }
}

// Balls sit on a 1 mm grid on the top layer; each swappable ball has a track to a through via
// of its own net, so its sub-net has copper beyond the pad.
TEST_P(GeneratorInvariants, SwappableBallsAreRoutedOut) {
    const BoardComponentData& fpga = BoardComponent(design_, "U1");
    // Millimetre places round to whole internal units one by one: within 1 of the grid.
    const double pitch = hostapp::design::FromInternal(1, hostapp::design::Unit::Millimetre);
    // offset is in internal units from the first pad. It is on the grid when the offset in mm lies
    // within one internal unit of a whole multiple of steps.
    auto onGrid = [pitch](std::int32_t offset, double steps) {
        const double mm = offset * pitch;
        return std::abs(mm - std::round(mm / steps) * steps) <= pitch;
    };
    std::set<std::pair<int, int>> places;
    const auto& sch = SchParts(design_, "U1")[0]->pins;
    int routed = 0;
    for (const PadData& pad : fpga.pads) {
        EXPECT_EQ(pad.layer, 1);
        // insert reports false on a duplicate, so two pads at one place fail.
        EXPECT_TRUE(places.insert({pad.at.x, pad.at.y}).second) << pad.name;
        // Offsets are taken from pad 0, so the grid origin is wherever the first pad sits.
        EXPECT_TRUE(onGrid(pad.at.x - fpga.pads[0].at.x, 1.0)) << pad.name;
        EXPECT_TRUE(onGrid(pad.at.y - fpga.pads[0].at.y, 1.0)) << pad.name;
        const auto pin = std::find_if(sch.begin(), sch.end(),
                                      [&](const auto& p) { return p.designator == pad.name; });
        // Pins with neither a pin swap nor a pair swap id are skipped; only swappable balls must
        // be routed.
        if (pin->pinSwap.empty() && pin->pairSwap.empty()) continue;
        // The track is the first one starting exactly at the pad centre. It must be on the pad's
        // net and on layer 1, the layer of the balls.
        const auto track = std::find_if(design_.board->tracks.begin(), design_.board->tracks.end(),
                                        [&](const auto& t) { return t.start == pad.at; });
        ASSERT_NE(track, design_.board->tracks.end()) << pad.name;
        EXPECT_EQ(track->net, pad.net);
        EXPECT_EQ(track->layer, 1);
        // Half a pitch diagonally, to the middle between four balls.
        EXPECT_NEAR(std::abs(track->end.x - pad.at.x) * pitch, 0.5, 2 * pitch) << pad.name;
        EXPECT_NEAR(std::abs(track->end.y - pad.at.y) * pitch, 0.5, 2 * pitch) << pad.name;
        // The via must sit exactly at the track's end, carry the pad's net and span layers 1 to
        // 32.
        const auto via = std::find_if(design_.board->vias.begin(), design_.board->vias.end(),
                                      [&](const auto& v) { return v.at == track->end; });
        ASSERT_NE(via, design_.board->vias.end()) << pad.name;
        EXPECT_EQ(via->net, pad.net);
        EXPECT_EQ(via->from, 1);
        EXPECT_EQ(via->to, 32);
        ++routed;
    }
    // Every via belongs to a routed ball: if the counts match, the board holds no other vias.
    EXPECT_EQ(static_cast<std::size_t>(routed), design_.board->vias.size());
    // No two balls share a via site.
    std::set<std::pair<int, int>> viaPlaces;
    // Vias are collected by position, so a set smaller than the via list means two vias share a
    // site.
    for (const auto& via : design_.board->vias) viaPlaces.insert({via.at.x, via.at.y});
    EXPECT_EQ(viaPlaces.size(), design_.board->vias.size());
}

TEST_P(GeneratorInvariants, ResistorNetworksSwapAsGates) {
    const GeneratorOptions& options = GetParam();
    // For RN1 up to RNn: the board part allows part swap, and there are four schematic sub-parts
    // numbered 1 to 4, each with partCount 4 and two pins in part swap group "1" with sequences
    // "1" and "2". With 0 networks the loop does not run.
    for (int k = 1; k <= options.resistorNetworks; ++k) {
        const std::string name = "RN" + std::to_string(k);
        EXPECT_TRUE(BoardComponent(design_, name).partSwap);
        const auto parts = SchParts(design_, name);
        ASSERT_EQ(parts.size(), 4u) << name;
        std::set<int> numbers;
        for (const SchComponentData* part : parts) {
            numbers.insert(part->part);
            EXPECT_EQ(part->partCount, 4);
            ASSERT_EQ(part->pins.size(), 2u);
            std::set<std::string> sequences;
            for (const auto& pin : part->pins) {
                EXPECT_EQ(pin.partSwap, "1");
                sequences.insert(pin.sequence);
            }
            EXPECT_EQ(sequences, (std::set<std::string>{"1", "2"}));
        }
        EXPECT_EQ(numbers, (std::set<int>{1, 2, 3, 4}));
    }
}

TEST_P(GeneratorInvariants, DifferentialPairsAreNamedOnBoardProjectAndPins) {
    const GeneratorOptions& options = GetParam();
    // Board and project must list one entry per requested pair. The loop below matches them by
    // index, so their order must agree as well.
    ASSERT_EQ(static_cast<int>(design_.board->differentialPairs.size()), options.differentialPairs);
    ASSERT_EQ(static_cast<int>(design_.project->differentialPairs.size()),
              options.differentialPairs);
    std::map<std::string, std::string> pairSwapByNet;
    // Maps each net to its pair swap id. Nets are the keys, so two pins on one net count once.
    for (const auto& pin : SchParts(design_, "U1")[0]->pins) {
        if (!pin.pairSwap.empty()) pairSwapByNet[pin.net] = pin.pairSwap;
    }
    // Two nets per pair, e.g. 4 pairs give 8 nets.
    EXPECT_EQ(static_cast<int>(pairSwapByNet.size()), 2 * options.differentialPairs);
    for (std::size_t i = 0; i < design_.board->differentialPairs.size(); ++i) {
        const auto& pair = design_.board->differentialPairs[i];
        EXPECT_EQ(pair.name, design_.project->differentialPairs[i].name);
        EXPECT_EQ(pair.positive, design_.project->differentialPairs[i].positive);
        EXPECT_EQ(pair.negative, design_.project->differentialPairs[i].negative);
        // Both nets of each pair must sit on U1 pins with a pair swap id, and the ids must be the
        // same.
        ASSERT_EQ(pairSwapByNet.count(pair.positive), 1u) << pair.name;
        ASSERT_EQ(pairSwapByNet.count(pair.negative), 1u) << pair.name;
        EXPECT_EQ(pairSwapByNet[pair.positive], pairSwapByNet[pair.negative]);
    }
    // Pairs share their pair swap group with others, or swapping them could do nothing.
    if (options.differentialPairs >= 2) {
        std::map<std::string, int> groupSizes;
        for (const auto& [net, group] : pairSwapByNet) ++groupSizes[group];
        // begin() is the group with the lowest id string, not the smallest group. At least 4 nets
        // there means it holds two pairs or more.
        EXPECT_GE(groupSizes.begin()->second, 4);
    }
}

// Within each bank, the straight lines from the balls to the pins their nets go to cross:
// the nets were handed out in a shuffled order.
TEST_P(GeneratorInvariants, BankConnectionsAreTangled) {
    const GeneratorOptions& options = GetParam();
    // Applies only with at least one memory or connector and 16 or more pins per bank; otherwise
    // the test returns without checking.
    if (options.memories + options.connectors == 0 || options.pinsPerBank < 16) return;
    // For each net, a pad position on a part other than U1. When several such pads share a net,
    // the last one in component and pad order is kept.
    std::map<std::string, Point> farEnd;
    for (const BoardComponentData& component : design_.board->components) {
        if (component.designator == "U1") continue;
        for (const PadData& pad : component.pads) farEnd[pad.net] = pad.at;
    }
    std::map<std::string, std::vector<std::pair<Point, Point>>> lines;  // by bank
    const BoardComponentData& fpga = BoardComponent(design_, "U1");
    const auto& pins = SchParts(design_, "U1")[0]->pins;
    // pins[i] is paired with pads[i]: the test relies on U1's schematic pins and board pads being
    // in the same order.
    for (std::size_t i = 0; i < pins.size(); ++i) {
        if (pins[i].pinSwap.empty() || farEnd.count(pins[i].net) == 0) continue;
        lines[pins[i].pinSwap].push_back({fpga.pads[i].at, farEnd[pins[i].net]});
    }
    for (const auto& [bank, bankLines] : lines) {
        int crossings = 0;
        for (std::size_t a = 0; a < bankLines.size(); ++a) {
            for (std::size_t b = a + 1; b < bankLines.size(); ++b) {
                crossings += Cross(bankLines[a].first, bankLines[a].second, bankLines[b].first,
                                   bankLines[b].second);
            }
        }
        // A bank needs more crossing pairs than lines, e.g. 16 lines need at least 17 crossings.
        EXPECT_GT(crossings, static_cast<int>(bankLines.size())) << "bank " << bank;
    }
}

// Every TEST_P of GeneratorInvariants runs once for each of the six option sets;
// GeneratorOptions{} is the default-constructed set.
INSTANTIATE_TEST_SUITE_P(
    Options, GeneratorInvariants,
    ::testing::Values(GeneratorOptions{},              // the defaults
                      Options(4, 64, 2, 2, 2, 4),      // the bundled example
                      Options(2, 200, 1, 1, 1, 2, 7),  // the largest groups asked for
                      Options(3, 10, 0, 0, 1, 0, 3),   // nothing beyond the FPGA to wire to
                      Options(1, 5, 0, 2, 0, 9, 5),    // pairs only on connectors
                      Options(0, 0, 1, 0, 0, 1, 9)),   // no bank at all
    ByPrinted());

}  // namespace

}  // namespace tessaro::test
