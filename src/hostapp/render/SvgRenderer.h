// Drawing a board as SVG: copper by layer, pads, vias, the unrouted connections with their
// crossings marked, swappable components outlined, and a legend.
#pragma once

#include <cstdint>
#include <ostream>
#include <string>

namespace hostapp {

class Board;

// What the legend states about the board's unrouted connections.
struct RatsnestSummary {
    int connections = 0;
    double totalLength = 0;  // internal units
    long long crossings = 0;
};

RatsnestSummary SummariseRatsnest(Board& board);
// Marks at most the first 2000 crossings; the legend counts them all. Writes through
// files::OutputFile (raises files::OutputError).
void WriteBoardSvg(Board& board, const std::string& path, const std::string& title);
void DrawBoardSvg(Board& board, std::ostream& out, const std::string& title);

}  // namespace hostapp
