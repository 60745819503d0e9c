// A KiCad netlist export (.net, the S-expression form): what the schematic says of each
// symbol that the board does not keep — pin names and types, and which pins form which unit.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace kicad {

struct NetlistPin {
    std::string name;
    std::string type;  // KiCad's pin type word, e.g. "input", "power_in"
};

struct NetlistUnit {
    std::string name;
    std::vector<std::string> pins;  // pin numbers
};

struct NetlistSymbol {
    std::string reference;
    std::string value;
    std::string part;                        // the library symbol's name
    std::map<std::string, NetlistPin> pins;  // by pin number
    std::vector<NetlistUnit> units;          // empty when the netlist does not say
};

struct Netlist {
    std::map<std::string, NetlistSymbol> symbols;  // by reference
};

// Raises KicadError when the text is not a KiCad netlist.
Netlist ReadNetlist(std::string_view text);

}  // namespace kicad
