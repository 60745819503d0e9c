#include "plugin/links/CrossProbeMessages.h"

#include <string>
#include <utility>
#include <vector>

#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"

namespace tessaro {

namespace {

constexpr int InformationImage = 27;
constexpr int CrossProbeErrorImage = 73;
constexpr const char* CrossProbeSource = "Dynamic Net/Pin Allocation";

void AddEntry(const std::string& messageClass, const std::string& text, const std::string& source,
              const std::string& documentPath, const std::string& process,
              const std::string& parameters, int image) {
    host::IWorkspace* workspace = Workspace();
    host::IMessagesManager* messages = workspace ? workspace->DM_MessagesManager() : nullptr;
    if (messages == nullptr) return;
    messages->AddMessage(W(messageClass), W(text), W(source), W(ExtractFileName(documentPath)),
                         W(process), W(parameters), image, 0, 0, 0);
}

using ParameterPairs = std::vector<std::pair<std::string, std::string>>;

// The first pair that the host would not read back whole from the parameter text, or none.
// Parameter texts have no quoting: a "|" inside a value ends its pair early (and what
// follows may pose as a pair of its own), and blanks at a value's ends are trimmed away.
const std::pair<std::string, std::string>* FirstUnreadable(const ParameterPairs& pairs,
                                                           const std::string& text) {
    TParameterList back;
    back.ParseParameters(text);
    const auto& items = back.Items();
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        if (i >= items.size() || items[i]->Name != pairs[i].first ||
            items[i]->Value != pairs[i].second)
            return &pairs[i];
    }
    return items.size() == pairs.size() ? nullptr : &pairs.back();
}

// An error entry that cross-probes with the pairs. A link the host would misread (a folder
// name may hold "|") would lead to the wrong object or none: it is left out, and a line
// after the error says why.
void AddCrossProbeError(const std::string& text, const std::string& documentPath,
                        const std::string& process, const ParameterPairs& pairs) {
    std::string parameters;
    for (const auto& [name, value] : pairs) SetCommandParameter(parameters, name, value);
    const auto* unreadable = FirstUnreadable(pairs, parameters);
    if (!unreadable) {
        AddEntry("[Error]", text, CrossProbeSource, documentPath, process, parameters,
                 CrossProbeErrorImage);
        return;
    }
    AddEntry("[Error]", text, CrossProbeSource, documentPath, "", "", CrossProbeErrorImage);
    AddEntry("[Information]",
             "Cross-probe link left out: " + unreadable->first + " \"" + unreadable->second +
                 "\" cannot be passed whole in a link's parameters",
             CrossProbeSource, documentPath, "", "", InformationImage);
}

}  // namespace

void AddInformationMessage(const std::string& text, const std::string& documentPath,
                           const std::string& source) {
    AddEntry("[Information]", text, source, documentPath, "", "", InformationImage);
}

void AddSchCrossProbeError(const std::string& text, const std::string& documentPath,
                           const std::string& objectKind, const std::string& primaryId) {
    AddCrossProbeError(text, documentPath, "SCH:CrossProbeNotify",
                       {{"FullDocumentPath", documentPath},
                        {"Kind", "NetlistObject"},
                        {"ObjectKind", objectKind},
                        {"TargetFileName", ExtractFileName(documentPath)},
                        {"PrimaryId", primaryId}});
}

void AddPcbCrossProbeError(const std::string& text, const std::string& documentPath,
                           const std::string& kind, const std::string& id) {
    AddCrossProbeError(
        text, documentPath, "PCB:CrossProbeNotify",
        {{"TargetFileName", ExtractFileName(documentPath)}, {"Kind", kind}, {"Id", id}});
}

void ReportUnswappableSchPin(host::INetItem* schPin) {
    if (schPin == nullptr) return;
    const std::string id = N(schPin->DM_FullIdentifier());
    AddSchCrossProbeError("Schematic Pin " + id + " cannot be swapped on Schematic",
                          N(schPin->DM_OwnerDocumentFullPath()), "Pin", id);
}

void ReportUnmatchedPad(const std::string& boardPath, host::IPCB_Pad* pad,
                        host::IPCB_Component* component) {
    if (pad == nullptr) return;
    const std::string padName = N(pad->Name());
    const std::string componentName = component ? N(component->Name()) : std::string();
    AddPcbCrossProbeError("PCB Pin " + padName + " cannot be matched to a schematic pin", boardPath,
                          "Pad", componentName + "-" + padName);
}

}  // namespace tessaro
