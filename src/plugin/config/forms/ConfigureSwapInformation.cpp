// The configure command's driver: the document checks, then the component dialog for one
// component or the all-components dialog, and the writing back of what the person confirmed.
#include <cstdio>
#include <memory>
#include <string>

#include "platform/Platform.h"
#include "plugin/config/forms/Form_ConfigurePinSwap.h"
#include "plugin/config/forms/Form_ConfigurePinSwap_Component.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/ComponentSwapData.h"
#include "ui/Application.h"

namespace tessaro {

namespace {

// The project of the document is ready to configure (compiled), or the document is a schematic
// library, which needs none; otherwise the person is told why not.
bool DocumentReady(const std::string& documentPath) {
    host::IWorkspace* workspace = Workspace();
    host::IDocument* document =
        workspace ? workspace->DM_GetDocumentFromPath(W(documentPath)) : nullptr;
    host::IProject* project = document ? document->DM_Project() : nullptr;
    if (project != nullptr && project == workspace->DM_FreeDocumentsProject()) project = nullptr;
    if (document != nullptr && platform::SameText(N(document->DM_DocumentKind()), "SCHLIB")) {
        document->DM_PrepareLibrary();
        return true;
    }
    if (project == nullptr) {
        ShowError("Pin/Net Optimization requires that the board is part of a PCB Project", "Error");
        return false;
    }
    project->DM_Compile();
    if (project->DM_DocumentFlattened() == nullptr) {
        ShowError("Failed to Compile: " + N(project->DM_ProjectFileName()), "Error");
        return false;
    }
    return true;
}

bool ConfigureOneComponent(const std::string& documentPath, const std::string& uniqueId) {
    auto dataSet = std::make_unique<TSwapDataSet>(documentPath, smPinSwap);
    CollectComponents(*dataSet, uniqueId);
    if (dataSet->Components.empty()) {
        ShowError("Unable To Locate Component with UniqueID: " + uniqueId, "Error");
        return false;
    }
    TSwapComponent& component = *dataSet->Components.front();
    LoadComponentSwapData(component);
    if (!ConfigureComponentPinSwap(0, component)) return false;
    RecomputeSwapDataFlags(component);
    if (component.PinSwapDataModified || component.PartSwapDataModified ||
        component.PairSwapDataModified) {
        // A schematic library is asked about its "Sheets" too: the wording has always been so.
        const int subParts =
            component.SchComponent != nullptr ? component.SchComponent->DM_SubPartCount() : 0;
        char text[512];
        std::snprintf(text, sizeof text,
                      "%s has been modified\r\rConfirm update %d Sub-Parts in Schematic Sheets",
                      component.Describe().c_str(), subParts);
        if (AskOkCancel("Confirm Update Schmatic Sheets?", text)) WriteComponentSwapData(component);
    }
    ui::Application::Instance().ProcessMessages();
    return true;
}

bool ConfigureAllComponents(const std::string& documentPath, const std::string& okCaption) {
    auto dataSet = std::make_unique<TSwapDataSet>(documentPath, smPinSwap);
    if (dataSet->Document == nullptr && dataSet->Project == nullptr) return false;
    CollectComponents(*dataSet, "");
    bool confirmed = false;
    {
        TConfigureAllPinSwap dialog(*dataSet);
        dialog.Load();
        if (!okCaption.empty()) dialog.SetOKCaption(okCaption);
        if (dialog.ShowModal() == "OK") {
            dialog.ApplyChanges();
            confirmed = true;
        }
        ui::Application::Instance().ProcessMessages();
    }
    return confirmed;
}

}  // namespace

bool ConfigureSwapInformation(const std::string& documentPath, const std::string& okCaption,
                              const std::string& uniqueId) {
    if (!DocumentReady(documentPath)) return false;
    if (!uniqueId.empty()) return ConfigureOneComponent(documentPath, uniqueId);
    return ConfigureAllComponents(documentPath, okCaption);
}

}  // namespace tessaro
