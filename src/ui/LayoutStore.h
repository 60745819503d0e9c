// Where saved grid layouts live: texts by group, section and key. The plug-in hands the grid
// layout helper one over the host's option store; tests one in memory.
#pragma once

#include <optional>
#include <string>

namespace ui {

class LayoutStore {
  public:
    virtual ~LayoutStore() = default;
    // nullopt when the key was never written.
    virtual std::optional<std::string> Read(const std::string& group, const std::string& section,
                                            const std::string& key) = 0;
    virtual void Write(const std::string& group, const std::string& section, const std::string& key,
                       const std::string& value) = 0;
};

}  // namespace ui
