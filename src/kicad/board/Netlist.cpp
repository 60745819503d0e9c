/*
 * Parses a KiCad netlist export into a Netlist whose symbols are keyed by reference. The text goes
 * through ParseSExpr first, and its errors are rethrown as KicadError; the root must then be an
 * export list. Three passes follow in a fixed order. Library parts build a pin table per part
 * name. Components copy that table into each symbol and collect their units. Nets then overwrite
 * pin names and types node by node, so the nets pass must come after the components pass.
 */
#include "kicad/board/Netlist.h"

#include "kicad/board/KicadBoard.h"
#include "kicad/board/SExpr.h"

namespace kicad {

namespace {

// Returns the first atom after the head of the first child list with that head, so (ref U3) gives
// "U3". A missing list, or a list whose second item is not an atom, gives an empty string.
std::string Text(const SNode& owner, std::string_view head) {
    const SNode* node = owner.Find(head);
    return node != nullptr ? std::string(node->Atom(1)) : std::string();
}

}  // namespace

Netlist ReadNetlist(std::string_view text) {
    SNode root;
    try {
        root = ParseSExpr(text);
    } catch (const SExprError& error) {
        throw KicadError(error.what());
    }
    if (root.Head() != "export") throw KicadError("not a KiCad netlist: no (export …)");
    Netlist netlist;
    // Library parts give pin names and types by part name; placed symbols refer to them.
    std::map<std::string, std::map<std::string, NetlistPin>> partPins;
    if (const SNode* libparts = root.Find("libparts")) {
        for (const SNode* libpart : libparts->FindAll("libpart")) {
            // operator[] creates an empty table even for a libpart without pins. Two libparts with
            // the same part name merge into one table, and a later pin overwrites an earlier one
            // of equal number.
            auto& pins = partPins[Text(*libpart, "part")];
            if (const SNode* list = libpart->Find("pins")) {
                for (const SNode* pin : list->FindAll("pin"))
                    pins[Text(*pin, "num")] = {Text(*pin, "name"), Text(*pin, "type")};
            }
        }
    }
    if (const SNode* components = root.Find("components")) {
        for (const SNode* comp : components->FindAll("comp")) {
            NetlistSymbol symbol;
            symbol.reference = Text(*comp, "ref");
            symbol.value = Text(*comp, "value");
            if (const SNode* source = comp->Find("libsource")) symbol.part = Text(*source, "part");
            // A component without libsource has an empty part name, which matches only a libpart
            // that also had no part entry.
            if (const auto it = partPins.find(symbol.part); it != partPins.end())
                symbol.pins = it->second;
            if (const SNode* units = comp->Find("units")) {
                for (const SNode* unit : units->FindAll("unit")) {
                    NetlistUnit entry{Text(*unit, "name"), {}};
                    if (const SNode* pins = unit->Find("pins")) {
                        for (const SNode* pin : pins->FindAll("pin"))
                            entry.pins.push_back(Text(*pin, "num"));
                    }
                    symbol.units.push_back(std::move(entry));
                }
            }
            // A repeated reference replaces the earlier symbol wholesale.
            netlist.symbols[symbol.reference] = std::move(symbol);
        }
    }
    // The nets name each pin's function as placed, which wins over the library's name.
    if (const SNode* nets = root.Find("nets")) {
        for (const SNode* net : nets->FindAll("net")) {
            for (const SNode* node : net->FindAll("node")) {
                const auto it = netlist.symbols.find(Text(*node, "ref"));
                // A node naming a reference not among the components is skipped silently.
                if (it == netlist.symbols.end()) continue;
                // operator[] adds a pin the library did not list, with an empty name and type
                // unless this node supplies them.
                NetlistPin& pin = it->second.pins[Text(*node, "pin")];
                // An empty pinfunction or pintype keeps the library's value rather than blanking
                // it.
                if (const std::string function = Text(*node, "pinfunction"); !function.empty())
                    pin.name = function;
                if (const std::string type = Text(*node, "pintype"); !type.empty()) pin.type = type;
            }
        }
    }
    return netlist;
}

}  // namespace kicad
