// Asking a command launcher whether a command is offered, as the host does before showing it
// in a menu.
#pragma once

#include <cstdint>
#include <string>

#include "host/Client.h"
#include "host/Plugin.h"

namespace tessaro::test {

struct CommandState {
    host::Status status;
    std::int32_t enabled, checked, visible;
    std::string caption, image;
};

// The flags and texts start with values no launcher answers, so one left unset shows.
inline CommandState AskCommandState(host::ICommandLauncher* launcher, const char* command,
                                    const char* parameters, host::IServerDocumentView* view) {
    CommandState s{};
    s.enabled = s.checked = s.visible = 12345;
    char caption[host::CheckTextSize] = "stale caption";
    char image[host::CheckTextSize] = "stale image";
    s.status = launcher->GetCommandState(command, parameters, view, &s.enabled, &s.checked,
                                         &s.visible, caption, image);
    s.caption = caption;
    s.image = image;
    return s;
}

}  // namespace tessaro::test
