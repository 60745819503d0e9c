/*
 * Makes itself the current person for its lifetime and passes every question on to the host's
 * scripted person. Before each point pick it first records which primitives the board shows
 * highlighted. The destructor makes the host's person current again, and since it reads host_, the
 * watcher must be destroyed while the host still exists.
 */
#include "support/HighlightWatcher.h"

#include "platform/Platform.h"

namespace tessaro::test {

HighlightWatcher::HighlightWatcher(StandInHost& host) : host_(host) {
    platform::SetCurrentPerson(this);
}

HighlightWatcher::~HighlightWatcher() {
    platform::SetCurrentPerson(&host_.person);
}

// Answer and Choose only forward, recording nothing.
platform::Button HighlightWatcher::Answer(const platform::Dialog& dialog) {
    return host_.person.Answer(dialog);
}

std::optional<platform::BoardPoint> HighlightWatcher::PickPoint(const std::string& prompt) {
    Seen seen;
    // Pads are keyed "component-pad", such as "U1-5"; any other highlighted primitive is keyed by
    // its net name, or "" when it carries no net.
    for (host::IPCB_Primitive* prim : host_.Board().ShownHighlight()) {
        if (prim->ObjectId() == host::ePadObject) {
            auto* pad = static_cast<host::IPCB_Pad*>(prim);
            seen.pads.insert(platform::Narrow(pad->Component()->Name()) + "-" +
                             platform::Narrow(pad->Name()));
        } else {
            host::IPCB_Net* net = prim->Net();
            seen.otherCopperNets.insert(net ? platform::Narrow(net->Name()) : "");
        }
    }
    // The snapshot is stored before the pick is forwarded, so Shown holds one entry per PickPoint
    // call in call order, cancelled picks included.
    shown_.push_back(seen);
    return host_.person.PickPoint(prompt);
}

int HighlightWatcher::Choose(const std::string& prompt, const std::vector<std::string>& options) {
    return host_.person.Choose(prompt, options);
}

// Both sets print in sorted order, so equal Seen values always print the same text in failure
// messages.
std::ostream& operator<<(std::ostream& out, const HighlightWatcher::Seen& seen) {
    out << "pads {";
    for (const std::string& pad : seen.pads) out << " " << pad;
    out << " } other copper on {";
    for (const std::string& net : seen.otherCopperNets) out << " " << net;
    return out << " }";
}

}  // namespace tessaro::test
