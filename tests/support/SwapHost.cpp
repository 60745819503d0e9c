#include "support/SwapHost.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
#include <stdexcept>

#include <sys/wait.h>
#include <unistd.h>

#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Analyze.h"

namespace tessaro::optim_test {

using namespace hostapp::design;

namespace {
// Board units per mil. For example, 20 mil pads are 200000 units wide and 8 mil tracks 80000.
constexpr std::int32_t UnitsPerMil = 10000;
}

DesignBuilder::DesignBuilder() {
    design_.unit = Unit::Mil;
    ProjectData project;
    project.file = "optim.prj";
    // The project marks all pins as swappable.
    project.swapping.allPins = true;
    design_.project = project;
    design_.schematics.push_back(SheetData{"optim.sch", {}});
    BoardData board;
    board.file = "optim.pcb";
    design_.board = board;
}

// Finds the component by designator or appends one whose ids and texts come from the designator
// (uniqueId "U1ID" for "U1"). The returned reference is used at once, before any further push_back
// into the same vector could move it.
SchComponentData& DesignBuilder::Sch(const std::string& designator) {
    auto& components = design_.schematics[0].components;
    for (auto& c : components)
        if (c.designator == designator) return c;
    SchComponentData c;
    c.uniqueId = designator + "ID";
    c.designator = designator;
    c.comment = designator;
    c.libraryReference = designator;
    components.push_back(c);
    return components.back();
}

// `swaps` only matters when the component is created. A component that already exists keeps its
// first flag, so SwapPin then FixedPin on one designator leaves it swappable.
BoardComponentData& DesignBuilder::Pcb(const std::string& designator, bool swaps) {
    auto& components = design_.board->components;
    for (auto& c : components)
        if (c.designator == designator) return c;
    BoardComponentData c;
    c.uniqueId = designator + "ID";
    c.designator = designator;
    c.pinSwap = swaps;
    components.push_back(c);
    return components.back();
}

void DesignBuilder::AddNet(const std::string& net) {
    auto& nets = design_.board->nets;
    // Empty nets and nets already listed are skipped, so the list holds each named net once in
    // first-use order.
    if (!net.empty() && std::find(nets.begin(), nets.end(), net) == nets.end()) nets.push_back(net);
}

DesignBuilder& DesignBuilder::SwapPin(const std::string& designator, const std::string& pad,
                                      int xMil, int yMil, const std::string& net,
                                      const std::string& swapId, int layer) {
    SchPinData pin;
    pin.designator = pad;
    pin.name = pad;
    pin.net = net;
    pin.pinSwap = swapId;
    Sch(designator).pins.push_back(pin);
    PadData p;
    p.name = pad;
    // Mils times 10000: x = 100 mil becomes 1000000 units. A 32-bit coordinate holds up to about
    // 214748 mil.
    p.at = {xMil * UnitsPerMil, yMil * UnitsPerMil};
    p.layer = layer;
    p.sizeX = p.sizeY = 20 * UnitsPerMil;
    p.net = net;
    Pcb(designator, true).pads.push_back(p);
    AddNet(net);
    return *this;
}

DesignBuilder& DesignBuilder::FixedPin(const std::string& designator, const std::string& pad,
                                       int xMil, int yMil, const std::string& net, int layer) {
    SchPinData pin;
    pin.designator = pad;
    pin.name = pad;
    pin.net = net;
    // Same as SwapPin except that the schematic pin keeps its default swap id and the board
    // component is created non-swapping.
    Sch(designator).pins.push_back(pin);
    PadData p;
    p.name = pad;
    p.at = {xMil * UnitsPerMil, yMil * UnitsPerMil};
    p.layer = layer;
    p.sizeX = p.sizeY = 20 * UnitsPerMil;
    p.net = net;
    Pcb(designator, false).pads.push_back(p);
    AddNet(net);
    return *this;
}

DesignBuilder& DesignBuilder::Track(int x1Mil, int y1Mil, int x2Mil, int y2Mil,
                                    const std::string& net, int layer) {
    TrackData t;
    t.start = {x1Mil * UnitsPerMil, y1Mil * UnitsPerMil};
    t.end = {x2Mil * UnitsPerMil, y2Mil * UnitsPerMil};
    t.width = 8 * UnitsPerMil;
    t.layer = layer;
    t.net = net;
    design_.board->tracks.push_back(t);
    AddNet(net);
    return *this;
}

DesignBuilder& DesignBuilder::Imperial() {
    design_.board->displayUnit = DisplayUnit::Imperial;
    return *this;
}

DesignData DesignBuilder::Build() const {
    return design_;
}

// Pin i (named i+1) sits at x = i·pitch and carries net N(i+1) to J1 pad i+1 at x =
// order[i]·pitch, y = 1000. With order {1, 0} and pitch 100, N1 runs from 0 to 100 and N2 from 100
// to 0, so the two connections cross.
DesignData FanDesign(const std::vector<int>& order, int pitchMil) {
    DesignBuilder b;
    for (std::size_t i = 0; i < order.size(); ++i) {
        const std::string net = "N" + std::to_string(i + 1);
        const int x = static_cast<int>(i) * pitchMil;
        b.SwapPin("U1", std::to_string(i + 1), x, 0, net);
        b.FixedPin("J1", std::to_string(i + 1), order[i] * pitchMil, 1000, net);
    }
    return b.Build();
}

DesignData ShuffledFan(int pins, unsigned seed, int groups) {
    std::vector<int> order(static_cast<std::size_t>(pins));
    // Order starts as 0..pins-1 and is shuffled by an mt19937 seeded with `seed`, so one seed
    // gives one layout with a given standard library.
    std::iota(order.begin(), order.end(), 0);
    std::mt19937 random(seed);
    std::shuffle(order.begin(), order.end(), random);
    DesignBuilder b;
    for (int i = 0; i < pins; ++i) {
        const std::string net = "N" + std::to_string(i + 1);
        // Splits pins into `groups` runs of ids by integer division. With 10 pins and 3 groups,
        // pins 0–3 get "1", 4–6 get "2" and 7–9 get "3".
        const std::string swapId = std::to_string(1 + i * groups / pins);
        const int x = i * 100;
        // Every third pin leaves on the bottom layer; every fourth has a stub of routing,
        // so lines start away from the pad and on several layers.
        const int padLayer = i % 3 == 0 ? 74 : 1;
        b.SwapPin("U1", std::to_string(i + 1), x, 0, net, swapId, padLayer);
        if (i % 4 == 1) b.Track(x, 0, x + 30, 60, net, 1);
        // J1 pads alternate between layers 1 and 32 by the parity of their shuffled position.
        const int targetLayer = order[static_cast<std::size_t>(i)] % 2 == 0 ? 1 : 32;
        b.FixedPin("J1", std::to_string(i + 1), order[static_cast<std::size_t>(i)] * 100, 1500, net,
                   targetLayer);
    }
    return b.Build();
}

// Same setup as StandInHost, except that the person is always the scripted one, with unscripted
// notices allowed.
SwapHost::SwapHost(DesignData design) {
    platform::ResetPlatform();
    AbortRequested = false;
    app_ = std::make_unique<hostapp::HostApplication>(std::move(design),
                                                      ::testing::TempDir() + "optim");
    SetClient(app_->Client());
    person.AllowUnscriptedNotices();
    platform::SetCurrentPerson(&person);
}

SwapHost::~SwapHost() {
    platform::SetCurrentPerson(nullptr);
    SetClient(nullptr);
    app_.reset();
    AbortRequested = false;
    platform::ResetPlatform();
}

std::unique_ptr<TSwapDataSet> SwapHost::Analysed(bool buildOnly) {
    auto data = std::make_unique<TSwapDataSet>(BoardPath(), smPinSwap);
    // Throws logic_error rather than returning a data set the analysis rejected.
    if (!Analyze(*data, "", buildOnly)) throw std::logic_error("the analysis refused the board");
    return data;
}

std::string SwapHost::PadNet(const std::string& ref) {
    host::IPCB_Pad* pad = Board().FindPadByRef(ref);
    if (!pad) throw std::logic_error("no pad " + ref);
    host::IPCB_Net* net = pad->Net();
    return net ? platform::Narrow(net->Name()) : std::string();
}

TSwapSubNet* SubNetOf(TSwapDataSet& data, SwapHost& host, const std::string& ref) {
    TSwapPin* pin = data.FindPinByPad(host.Board().FindPadByRef(ref));
    // Throws when the pad has no pin in the data set or the pin has no sub-net.
    if (!pin || !pin->SubNet) throw std::logic_error("no swappable sub-net at " + ref);
    return pin->SubNet;
}

void Recount(TSwapDataSet& data) {
    // Each swappable sub-net's crossing list is rebuilt before CountCrossings sums them, and the
    // connection cost is then taken fresh from the lengths.
    for (TSwapSubNet* s : data.SwapSubNets) data.BuildCrossings(s);
    data.XOvers = data.CountCrossings();
    data.ConnectionCost = FreshLength(data);
}

double FreshLength(const TSwapDataSet& data) {
    double length = 0;
    // Sum of ConnectionLength over the swappable sub-nets; 0 when there are none.
    for (const TSwapSubNet* s : data.SwapSubNets) length += data.ConnectionLength(s);
    return length;
}

namespace {

// The child closes the read end, runs `run` and turns a std::exception into the text "exception:
// …", so the parent always gets a string. It writes in a loop because write may take only part of
// the buffer, stops on an error, and leaves with _exit so the parent's exit handlers and static
// destructors do not run in it.
pid_t RunInChild(const std::function<std::string()>& run, int (&channel)[2]) {
    if (pipe(channel) != 0) throw std::runtime_error("pipe failed");
    const pid_t pid = fork();
    if (pid < 0) throw std::runtime_error("fork failed");
    if (pid == 0) {
        close(channel[0]);
        std::string out;
        try {
            out = run();
        } catch (const std::exception& e) {
            out = std::string("exception: ") + e.what();
        }
        const char* p = out.data();
        std::size_t left = out.size();
        while (left > 0) {
            const ssize_t n = write(channel[1], p, left);
            if (n <= 0) break;
            p += n;
            left -= static_cast<std::size_t>(n);
        }
        _exit(0);
    }
    // The parent drops its write end so that the reader sees end of file once the child exits.
    close(channel[1]);
    return pid;
}

std::string ReadAll(int fd) {
    std::string out;
    char buffer[4096];
    ssize_t n;
    // Reads until read returns 0 (end of file) or an error, then closes the descriptor.
    while ((n = read(fd, buffer, sizeof buffer)) > 0)
        out.append(buffer, static_cast<std::size_t>(n));
    close(fd);
    return out;
}

}  // namespace

std::pair<std::string, std::string> TwinRuns(const std::function<std::string()>& run) {
    int first[2], second[2];
    // Both children are forked before the parent allocates anything.
    const pid_t a = RunInChild(run, first);
    const pid_t b = RunInChild(run, second);
    std::pair<std::string, std::string> out;
    // The first pipe is drained completely before the second, so the second child may wait on a
    // full pipe until the parent reaches it.
    out.first = ReadAll(first[0]);
    out.second = ReadAll(second[0]);
    int status = 0;
    // Both children are reaped; their exit status is not examined.
    waitpid(a, &status, 0);
    waitpid(b, &status, 0);
    return out;
}

}  // namespace tessaro::optim_test
