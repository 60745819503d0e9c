// A board's ratsnest as the person at the screen sees it, measured without the plug-in: the
// total length of the connection lines, the crossing pairs as the optimisation report counts
// them (the plug-in's layer rule and inclusive test, host/LineCrossing.h) and the proper
// crossings (two lines crossing in their interiors, layers aside), and per pin swap group how
// far its pins' connections are from the shortest assignment of the group's nets.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "hostapp/design/DesignData.h"

namespace hostapp {

class Board;

// A pin swap group: the pins of one board component (with pin swapping on) whose schematic
// pins carry the same pin swap id. Each pin's cost for a net is the straight distance from
// the copper piece of its pad to the nearest anchor of that net's copper outside the group.
struct GroupMeasure {
    std::string component;
    std::string id;
    std::size_t pins = 0;
    double length = 0;      // of the nets the pins carry now
    double lowerBound = 0;  // of the best assignment of the same nets (Hungarian method)
    // The net each pin would carry in that assignment, by pad name.
    std::vector<std::pair<std::string, std::string>> bestNets;
};

struct RatsnestMeasure {
    std::size_t lines = 0;
    double length = 0;  // board units
    std::int64_t countedCrossings = 0;
    std::int64_t properCrossings = 0;
    // Proper crossings with at least one line of a net that a pin swap group carries: the
    // only ones a pin swap can take away.
    std::int64_t movableCrossings = 0;
    std::vector<GroupMeasure> groups;
};

RatsnestMeasure MeasureRatsnest(Board& board, const design::DesignData& design);

// Minimum-cost assignment of rows to columns (rows <= cols) by the Hungarian method; the
// column of each row. Kept beside the measurement as an independent check on the plug-in.
std::vector<int> HungarianAssignment(const std::vector<double>& cost, std::size_t rows,
                                     std::size_t cols);

}  // namespace hostapp
