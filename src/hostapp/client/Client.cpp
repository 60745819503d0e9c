/*
 * Provides the client services the plug-in reaches: documents found by path, an option store of
 * groups of key/value texts, questions about which servers exist, and forwarding of status texts.
 * Most interface methods first pass their name to the fault injector, which can throw before any
 * state changes. Texts cross the interface as UTF-16 and are stored narrowed. The option store
 * keeps everything in memory and, with group and key names compared without case, merges a JSON
 * file's contents over what was written before once SetFile names that file. After that, each
 * WriteString rewrites the whole file.
 */
#include "hostapp/client/Client.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <stdexcept>
#include <utility>

#include "hostapp/FaultInjector.h"
#include "hostapp/files/OutputFile.h"
#include "platform/Platform.h"

namespace hostapp::client {

using platform::Narrow;
using platform::Widen;

// ---- ServerDocument --------------------------------------------------------------------------

ServerDocument::ServerDocument(std::string fullPath, std::string kind, bool modified,
                               FaultInjector& faults)
    : fullPath_(std::move(fullPath)),
      kind_(std::move(kind)),
      modified_(modified),
      faults_(faults) {}

// Returns the full path, not just the last part of it.
std::u16string ServerDocument::FileName() {
    return Widen(fullPath_);
}
std::u16string ServerDocument::Kind() {
    return Widen(kind_);
}

void ServerDocument::SetModified(bool value) {
    // The fault check comes first, so an injected failure leaves the flag unchanged.
    faults_.Check("IServerDocument.SetModified");
    modified_ = value;
}

// ---- OptionStore -------------------------------------------------------------------------------

bool OptionStore::NoCase::operator()(const std::string& a, const std::string& b) const {
    // Used as the map order, so keys that differ only in letter case, such as "Grid" and "GRID",
    // are the same key.
    return platform::CompareText(a, b) < 0;
}

std::u16string OptionStore::ReadString(const std::u16string& group, const std::u16string& key,
                                       const std::u16string& defaultValue) {
    faults_.Check("IOptionStore.ReadString");
    auto g = groups_.find(Narrow(group));
    // A missing group or key gives the default and creates nothing.
    if (g == groups_.end()) return defaultValue;
    auto k = g->second.find(Narrow(key));
    return k == g->second.end() ? defaultValue : Widen(k->second);
}

void OptionStore::WriteString(const std::u16string& group, const std::u16string& key,
                              const std::u16string& value) {
    faults_.Check("IOptionStore.WriteString");
    // operator[] creates the group when needed; the file is written only once SetFile has named
    // one.
    groups_[Narrow(group)][Narrow(key)] = Narrow(value);
    if (!file_.empty()) Save();
}

void OptionStore::SetFile(const std::string& path) {
    std::map<std::string, Group, NoCase> loaded;
    std::error_code ec;
    // A file that does not exist, or whose existence cannot be checked (the error code prevents an
    // exception), is loaded as empty.
    if (std::filesystem::exists(path, ec)) {
        std::ifstream in(path, std::ios::binary);
        if (!in) throw std::runtime_error("option file " + path + ": cannot be opened");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json json =
            nlohmann::json::parse(text.str(), nullptr, /*allow_exceptions=*/false);
        if (json.is_discarded() || !json.is_object())
            throw std::runtime_error("option file " + path + ": not a JSON object of groups");
        for (const auto& [group, keys] : json.items()) {
            if (!keys.is_object())
                throw std::runtime_error("option file " + path + ": group \"" + group +
                                         "\" is not an object of keys");
            for (const auto& [key, value] : keys.items()) {
                if (!value.is_string())
                    throw std::runtime_error("option file " + path + ": value of \"" + group + "/" +
                                             key + "\" is not a text");
                // The case-free map merges keys that differ only in case, and the later assignment
                // wins.
                loaded[group][key] = value.get<std::string>();
            }
        }
    }
    // What was written before the file was named is kept, unless the file says otherwise.
    for (auto& [group, keys] : groups_)
        for (auto& [key, value] : keys) loaded[group].emplace(key, value);
    // groups_ and file_ change only after the whole file has been read, so a throw above leaves
    // the store as it was.
    groups_ = std::move(loaded);
    file_ = path;
}

void OptionStore::Save() const {
    // ordered_json keeps insertion order, so the file lists groups and keys in the store's
    // case-free order.
    nlohmann::ordered_json json = nlohmann::ordered_json::object();
    for (const auto& [group, keys] : groups_) {
        auto& node = json[group];
        node = nlohmann::ordered_json::object();
        for (const auto& [key, value] : keys) node[key] = value;
    }
    // The store rewrites the file it read; every other input of the run stays untouched.
    try {
        files::WriteOutputFile(file_, json.dump(2) + "\n", file_);
    } catch (const files::OutputError& error) {
        // A failed write reaches the plug-in as an E_FAIL host error instead of an output error.
        throw host::HostError(host::E_FAIL,
                              std::string("cannot write option file ") + error.what());
    }
}

// ---- Client ------------------------------------------------------------------------------------

Client::Client(std::uintptr_t mainWindow, Servers servers, host::IOptionStore& options,
               std::function<void(int, const std::u16string&)> status, FaultInjector& faults)
    : mainWindow_(mainWindow),
      servers_(servers),
      options_(options),
      status_(std::move(status)),
      faults_(faults) {}

ServerDocument* Client::FindDocument(const std::string& path) const {
    // A linear search by path, ignoring letter case; null when no document matches.
    for (auto* document : documents_)
        if (platform::SameText(document->Path(), path)) return document;
    return nullptr;
}

host::IServerDocument* Client::GetDocumentByPath(const std::u16string& path) {
    faults_.Check("IClient.GetDocumentByPath");
    return FindDocument(Narrow(path));
}

bool Client::StartServer(const std::u16string& kind) {
    faults_.Check("IClient.StartServer");
    // Both editors run from the start; asking for one just says whether it exists.
    std::string name = Narrow(kind);
    // "SCH" and "SCHLIB" both ask about the schematic server; any kind other than these and "PCB"
    // gives false.
    if (platform::SameText(name, "SCH") || platform::SameText(name, "SCHLIB"))
        return servers_.sch != nullptr;
    if (platform::SameText(name, "PCB")) return servers_.pcb != nullptr;
    return false;
}

void Client::UpdateStatus(int code, const std::u16string& text) {
    // Forwarded unchanged, with no fault check.
    status_(code, text);
}

}  // namespace hostapp::client
