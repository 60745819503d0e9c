// Designs for the tests and the benchmarks, written in a few lines. Every length and
// coordinate is in millimetres; the named boards at the end are the small designs the suites
// share.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"

namespace tessaro::test {

namespace design = hostapp::design;

std::int32_t Mm(double millimetres);
double ToMm(double units);
design::Point At(double x, double y);

design::PadData Pad(std::string name, double x, double y, std::string net, int layer = 1,
                    design::PadShape shape = design::PadShape::Round, double sizeX = 1.0,
                    double sizeY = 1.0);
design::TrackData Track(double x1, double y1, double x2, double y2, std::string net, int layer = 1,
                        double width = 0.2);
design::ViaData Via(double x, double y, std::string net, int from = 1, int to = 32,
                    double diameter = 0.6);
design::ArcData Arc(double cx, double cy, double radius, double start, double end, std::string net,
                    int layer = 1, double width = 0.2);

struct PinSpec {
    std::string designator = {};
    std::string net = {};  // the compiled design's net ("" none)
    std::string pinSwap = {};
    std::string partSwap = {};
    std::string sequence = {};
    std::string pairSwap = {};
};

// A schematic pin named "P" + its designator.
design::SchPinData Pin(const PinSpec& spec);
// One placed sub-part of a schematic component.
design::SchComponentData Sch(const std::string& designator, const std::string& uniqueId,
                             const std::vector<PinSpec>& pins, int part = 1, int partCount = 1);

// A board component with its pads given in full.
design::BoardComponentData Component(std::string designator, std::string uniqueId,
                                     std::vector<design::PadData> pads, bool pinSwap = false,
                                     bool partSwap = false, int kind = 0);

struct PadSpec {
    std::string name = {};
    double x = 0;
    double y = 0;
    std::string net = {};  // "" none
    int layer = 1;         // 74: through-hole
};

// A board component with 1 mm square pads (1.6 mm round ones for through-hole pads).
design::BoardComponentData Footprint(const std::string& designator, const std::string& uniqueId,
                                     const std::vector<PadSpec>& pads, bool pinSwap = true,
                                     bool partSwap = false, int kind = 0);

// A bare board "test.pcb" with the given nets, for tests that open a board on its own.
design::BoardData Board(std::vector<std::string> nets);
// A project "model.prj" with one sheet "model.sch" and a board "model.pcb".
design::DesignData NewDesign(bool allPins = true, bool whereSchematicAllows = true);
// Lists every net named on the board in board.nets (after the design is written).
void ListNets(design::DesignData& design);

// Pins of one schematic sheet and their pads, added one at a time to a NewDesign.
class DesignBuilder {
  public:
    DesignBuilder();
    // A pad of a swappable component with its pin swap id ("" for none) and net ("" none).
    DesignBuilder& SwapPin(const std::string& designator, const std::string& pad, double x,
                           double y, const std::string& net, const std::string& swapId = "1",
                           int layer = 1);
    // A pad of a component that does not swap.
    DesignBuilder& FixedPin(const std::string& designator, const std::string& pad, double x,
                            double y, const std::string& net, int layer = 1);
    DesignBuilder& Track(double x1, double y1, double x2, double y2, const std::string& net,
                         int layer = 1);
    DesignBuilder& Imperial();
    design::DesignData Build() const;

  private:
    DesignBuilder& AddPin(const std::string& designator, const std::string& pad, double x, double y,
                          const std::string& net, const std::string& swapId, bool swaps, int layer);
    void AddNet(const std::string& net);
    design::DesignData design_;
};

// --- Named small boards ---

// n pins of U1 in one pin swap group along y = 0 on nets N1 to Nn that reach nothing else:
// no exchange changes the cost.
design::DesignData PinRow(int pins, double pitch = 2.54);
// n pins of U1 in one pin swap group along y = 0, each wired to a pad of J1 along
// y = 25.4 mm in the order of `order` (pin i's net lands at J1 position order[i]).
design::DesignData FanDesign(const std::vector<int>& order, double pitch = 2.54);
// A fan of n pins with the J1 pads shuffled by a seed, on both layers, some with routing.
design::DesignData ShuffledFan(int pins, unsigned seed, int groups = 1);

// The workspace demo: a PCB project with two sheets, a library and a board. U1 is a two-part
// component whose second part is placed after R1; C1 has no board partner and J9 no
// schematic partner.
constexpr const char* kDemoFolder = "/designs/demo";
constexpr const char* kDemoU1Id = "\\SHEET1\\C0FFEE01";  // the board has "C0FFEE01"
design::DesignData WorkspaceDemo();
// The full path of a document of the workspace demo.
std::string DemoPath(const std::string& fileName);
// A board component with a row of tiny pads named `padNames`, carrying no nets.
design::BoardComponentData PadRow(std::string designator, std::string uniqueId,
                                  const std::vector<std::string>& padNames);

// A generated FPGA board: `banks` banks of `pinsPerBank` swappable pins each (one pin swap
// group per bank).
design::DesignData GeneratedBoard(int banks, int pinsPerBank, std::uint32_t seed = 1);

}  // namespace tessaro::test
