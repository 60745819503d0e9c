// The timers' virtual tick count and the desktop's system colours.
#include <limits>

#include "platform/Platform.h"
#include "platform/PlatformState.h"

namespace platform {
namespace {

Colour DefaultColour(SystemColourId id) {
    switch (id) {
        case SystemColourId::Window:
            return 0x00FFFFFF;
        case SystemColourId::WindowText:
            return 0x00000000;
        case SystemColourId::ButtonFace:
            return 0x00F0F0F0;
        case SystemColourId::ButtonShadow:
            return 0x00A0A0A0;
        case SystemColourId::GrayText:
            return 0x006D6D6D;
        case SystemColourId::Highlight:
            return 0x00D77800;  // (0,120,215)
        case SystemColourId::HighlightText:
            return 0x00FFFFFF;
    }
    return 0;
}

}  // namespace

std::uint64_t Ticks() {
    return detail::GetState().ticks;
}

void AdvanceTicks(std::uint64_t ms) {
    auto& ticks = detail::GetState().ticks;
    // A count that wrapped would make every timer due at once, or none ever again.
    ticks = ms > std::numeric_limits<std::uint64_t>::max() - ticks
                ? std::numeric_limits<std::uint64_t>::max()
                : ticks + ms;
}

Colour SystemColour(SystemColourId id) {
    const auto& colours = detail::GetState().systemColours;
    auto it = colours.find(id);
    return it != colours.end() ? it->second : DefaultColour(id);
}

void SetSystemColour(SystemColourId id, Colour colour) {
    detail::GetState().systemColours[id] = colour & 0x00FFFFFF;
}

}  // namespace platform
