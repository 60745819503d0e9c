// Saved grid layouts in the host's option store: the toolkit's layout store over
// host::IOptionStore, which knows groups and keys only. A section becomes the host group
// group + "\" + section.
#pragma once

#include <optional>
#include <string>

#include "host/Client.h"
#include "ui/LayoutStore.h"

namespace tessaro {

class TOptionStoreLayout : public ui::LayoutStore {
  public:
    // The store is the host's; it is neither kept alive nor freed here.
    explicit TOptionStoreLayout(host::IOptionStore& store) : store_(store) {}

    std::optional<std::string> Read(const std::string& group, const std::string& section,
                                    const std::string& key) override;
    void Write(const std::string& group, const std::string& section, const std::string& key,
               const std::string& value) override;

    static std::string HostGroup(const std::string& group, const std::string& section);

  private:
    host::IOptionStore& store_;
};

}  // namespace tessaro
