// FPGA pin constraint files after a board's pin swaps. Four formats name package pins:
//   .pcf  (iCE40, nextpnr)  set_io [options] PORT PIN
//   .lpf  (ECP5)            LOCATE COMP "PORT" SITE "PIN";
//   .xdc  (Xilinx)          set_property PACKAGE_PIN PIN [get_ports PORT]
//                           set_property -dict { PACKAGE_PIN PIN ... } [get_ports PORT]
//   .qsf  (Intel)           set_location_assignment PIN_PIN -to PORT
// The signal that sat on a package pin follows its net to the pin the board moved it to, so
// each line's pin is rewritten through the board's permutation. Port names are never looked
// at: they differ from net names on real boards and one pin may carry several. Every byte but
// the rewritten pins stays as it was: comments, spacing, unrelated lines, line endings.
#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kicad {

enum class ConstraintFormat { Pcf, Lpf, Xdc, Qsf };

// By the file name's extension, without regard to case; nullopt for any other.
std::optional<ConstraintFormat> ConstraintFormatOf(const std::string& fileName);

// Old package pin to new package pin: the signal on the key now sits on the value. Pins
// compare without regard to ASCII case; the new pin is written as the value spells it.
using PinMoves = std::map<std::string, std::string>;

// A package pin named in a constraint file: where its text stands (byte offsets in the file).
struct PinMention {
    std::size_t line = 0;  // from 1
    std::size_t offset = 0;
    std::size_t length = 0;
};

std::vector<PinMention> FindPinMentions(std::string_view text, ConstraintFormat format);

struct ConstraintRewrite {
    std::string text;
    std::vector<std::size_t> changedLines;  // from 1, ascending
    // Pins the board moved that no line names, in the order of `moves`' keys.
    std::vector<std::string> unnamedPins;
};

ConstraintRewrite RewriteConstraints(std::string_view text, ConstraintFormat format,
                                     const PinMoves& moves);

}  // namespace kicad
