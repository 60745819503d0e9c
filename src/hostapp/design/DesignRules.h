// What reading and writing agree on beyond the fields themselves: which layers each kind of
// object may sit on, and the words the file uses for units, shapes and display units.
#pragma once

#include <cstddef>
#include <optional>
#include <string>

#include "hostapp/design/DesignData.h"

namespace hostapp::design::detail {

constexpr int kTopLayer = 1;
constexpr int kBottomLayer = 32;
constexpr int kMultiLayer = 74;

// Pads sit on the top or bottom layer, or on every layer (through-hole).
inline bool IsPadLayer(int layer) {
    return layer == kTopLayer || layer == kBottomLayer || layer == kMultiLayer;
}
// Tracks, arcs, fills, regions and via ends lie on one signal layer.
inline bool IsSignalLayer(int layer) {
    return layer >= kTopLayer && layer <= kBottomLayer;
}

enum class LayerUse { Pad, Signal };

inline bool LayerAllowed(int layer, LayerUse use) {
    return use == LayerUse::Pad ? IsPadLayer(layer) : IsSignalLayer(layer);
}

// The highest component kind the host knows (0 standard, 3 and 4 net ties).
constexpr int kMaxComponentKind = 6;

// One word of the file for one value; the first word of a list is the value's default.
template <class E>
struct Word {
    E value;
    const char* text;
};

inline constexpr Word<Unit> kUnitWords[] = {
    {Unit::Millimetre, "mm"}, {Unit::Mil, "mil"}, {Unit::Internal, "internal"}};
inline constexpr Word<PadShape> kPadShapeWords[] = {
    {PadShape::Round, "round"}, {PadShape::Rectangular, "rect"}, {PadShape::Rounded, "rounded"}};
inline constexpr Word<DisplayUnit> kDisplayUnitWords[] = {{DisplayUnit::Metric, "metric"},
                                                          {DisplayUnit::Imperial, "imperial"}};

template <class E, std::size_t N>
const char* TextOf(const Word<E> (&words)[N], E value) {
    for (const Word<E>& word : words) {
        if (word.value == value) return word.text;
    }
    return words[0].text;
}

template <class E, std::size_t N>
std::optional<E> ValueOf(const Word<E> (&words)[N], const std::string& text) {
    for (const Word<E>& word : words) {
        if (text == word.text) return word.value;
    }
    return std::nullopt;
}

// The words for a refusal: "a", "b" or "c".
template <class E, std::size_t N>
std::string Alternatives(const Word<E> (&words)[N]) {
    std::string text;
    for (std::size_t i = 0; i < N; ++i) {
        if (i > 0) text += i + 1 == N ? " or " : ", ";
        text += '"';
        text += words[i].text;
        text += '"';
    }
    return text;
}

}  // namespace hostapp::design::detail
