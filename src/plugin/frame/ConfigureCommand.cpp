// The run callback of "ConfigureTessaro": which component to configure, found under the
// person's context, named by the parameters, or none (every component).
#include <string>

#include "platform/Platform.h"
#include "plugin/config/forms/Form_ConfigurePinSwap.h"
#include "plugin/frame/Drivers.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Parameters.h"

namespace tessaro {

namespace {

// True only when "ContextSensitive" is present and equals "True" without regard to case; any other
// value turns the context lookups off.
bool ContextSensitive(const char* parameters) {
    std::string value;
    return GetCommandParameter(parameters, "ContextSensitive", value) &&
           platform::SameText(value, "True");
}

}  // namespace

// The component is taken from the host's current schematic document, not from the command's view.
host::ISch_Component* FindContextSchComponent(const char* parameters) {
    if (!ContextSensitive(parameters)) return nullptr;
    host::ISch_ServerInterface* server = SchServer();
    host::ISch_Document* document = server ? server->GetCurrentSchDocument() : nullptr;
    if (document == nullptr) return nullptr;
    // Every kind: the first context object that is a component wins, whatever comes before it.
    const host::SchObjectSet everyKind = ~host::SchObjectSet{0};
    const int count = document->ContextObjectCount(everyKind);
    for (int i = 0; i < count; ++i)
        if (auto* component =
                dynamic_cast<host::ISch_Component*>(document->ContextObject(everyKind, i)))
            return component;
    return nullptr;
}

host::IPCB_Component* FindContextPcbComponent(const char* parameters,
                                              const std::string& documentPath) {
    if (!ContextSensitive(parameters)) return nullptr;
    host::IPCB_ServerInterface* server = PCBServer();
    host::IPCB_Board* board = server ? server->GetPCBBoardByPath(W(documentPath)) : nullptr;
    if (board == nullptr) return nullptr;
    // dynamic_cast yields nullptr when the board's context object is not a component.
    return dynamic_cast<host::IPCB_Component*>(
        board->GetContextObject(host::MkSet(host::eComponentObject), 2));
}

void RunConfigureCommand(host::IServerDocumentView* context, const char* parameters) {
    host::IClient* client = Client();
    // Both editor servers are started before the context searches below, which reach their
    // documents through those servers.
    if (client != nullptr) {
        client->StartServer(u"SCH");
        client->StartServer(u"PCB");
    }
    host::IServerDocument* document = context ? context->OwnerDocument() : nullptr;
    // Without a view or its document the path is empty; it is passed both to the board lookup and
    // to ConfigureSwapInformation.
    const std::string documentPath = document ? N(document->FileName()) : std::string();

    std::string uniqueId;
    // The id comes first from a schematic context component, then from a PCB context component,
    // and only then from the "UniqueId" parameter.
    if (host::ISch_Component* sch = FindContextSchComponent(parameters))
        uniqueId = N(sch->UniqueId());
    else if (host::IPCB_Component* pcb = FindContextPcbComponent(parameters, documentPath))
        uniqueId = N(pcb->UniqueId());
    else
        GetCommandParameter(parameters, "UniqueId", uniqueId);
    ConfigureSwapInformation(documentPath, "", uniqueId);
}

}  // namespace tessaro
