/*
 * Adapts the toolkit's layout store to the host option store. Both Read and Write fold group and
 * section into one host group through HostGroup and convert texts to and from wide strings.
 */
#include "plugin/frame/base/OptionStoreLayout.h"

#include "plugin/frame/base/HostAccess.h"

namespace tessaro {

std::string TOptionStoreLayout::HostGroup(const std::string& group, const std::string& section) {
    // For example, group "Grid" and section "Columns" give the host group "Grid\Columns".
    return group + "\\" + section;
}

std::optional<std::string> TOptionStoreLayout::Read(const std::string& group,
                                                    const std::string& section,
                                                    const std::string& key) {
    // The store only answers with a default, so a key is missing when two different defaults
    // both come back.
    const std::u16string hostGroup = W(HostGroup(group, section)), hostKey = W(key);
    const std::u16string first = store_.ReadString(hostGroup, hostKey, u"");
    if (!first.empty()) return N(first);
    const std::u16string second = store_.ReadString(hostGroup, hostKey, u"?");
    // A stored "?" was already returned by the first read, so only a missing key can yield the "?"
    // default here.
    if (second == u"?") return std::nullopt;
    // Both reads came back empty, so the key holds an empty text.
    return std::string();
}

void TOptionStoreLayout::Write(const std::string& group, const std::string& section,
                               const std::string& key, const std::string& value) {
    store_.WriteString(W(HostGroup(group, section)), W(key), W(value));
}

}  // namespace tessaro
