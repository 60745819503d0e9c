// The analysis before optimising: the build in its fixed order, the problems it found told
// to the person (or to the message panel), and the abort check of long optimisations.
#include "plugin/model/Analyze.h"

#include <string>

#include "platform/Platform.h"
#include "plugin/frame/base/Brackets.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "plugin/model/Optimizer_Data.h"

namespace tessaro {

// Only CheckAbort sets this to true. Once it is true, CheckAbort returns at once: it no longer
// counts calls or drains the message queue.
bool AbortRequested = false;

namespace {

// Calls of CheckAbort over the plug-in's life; unsigned so that it wraps instead of
// overflowing on very long runs.
std::uint32_t abortChecks = 0;
// abortChecks counts from 0, so calls 1 to 49 return early, and calls 50, 100, 150 and so on drain
// the queue.
constexpr std::uint32_t AbortCheckInterval = 50;

constexpr const char* MessageSource = "Tessaro";
// Image indices passed to AddMessage with warning and error entries.
constexpr int WarningImage = 7;
constexpr int ErrorImage = 8;

// Drops the entry quietly when there is no workspace or no messages manager. The document column
// gets the data set's file name without its folder.
void AddPanelEntry(const TSwapDataSet& dataSet, const char* messageClass, const std::string& text,
                   int image) {
    host::IWorkspace* workspace = Workspace();
    host::IMessagesManager* messages = workspace ? workspace->DM_MessagesManager() : nullptr;
    if (messages == nullptr) return;
    messages->AddMessage(W(messageClass), W(text), W(MessageSource),
                         W(ExtractFileName(dataSet.FileName)), u"", u"", image, 0, 0, 0);
}

// With no project, nothing may swap. Either of the two project options is enough.
bool ProjectPermitsSwapping(const TSwapDataSet& dataSet) {
    host::IProject* project = dataSet.Project;
    return project && (project->DM_PinSwapAllowAll() || project->DM_PinSwapAllowWhereSchematic());
}

// Members of one list of the net that belong to the component with that grouping value.
int CountGroupMembers(host::INet* net, host::NetMemberList list, const std::u16string& grouping) {
    int count = 0;
    const int members = net->DM_MemberCount(list);
    for (int i = 0; i < members; ++i) {
        host::INetItem* member = net->DM_Member(list, i);
        if (member && platform::SameText(N(member->DM_GroupingValue()), N(grouping))) ++count;
    }
    return count;
}

// The schematic allows a pin to swap when it is its component's only pin on its net.
bool SchematicAllowsSwap(host::INetItem* schPin) {
    // A pin with no flattened net is never swappable.
    host::INet* net = schPin->DM_FlattenedNet();
    if (net == nullptr) return false;
    const std::u16string grouping = schPin->DM_GroupingValue();
    const int all = CountGroupMembers(net, host::eAllMembers, grouping);
    const int nonPins = CountGroupMembers(net, host::eNonPinMembers, grouping);
    const int pins = CountGroupMembers(net, host::ePinMembers, grouping);
    // Worked example for members sharing the pin's grouping value: one pin plus one non-pin with
    // all = 2 gives true. Two pins gives false. A count of all = 3 with pins = 1 and nonPins = 1
    // gives false, because some member is in neither list.
    return pins == 1 && nonPins <= 1 && nonPins + pins == all;
}

// Runs the build steps; false when no component takes part.
bool Build(TSwapDataSet& dataSet, const std::string& filter) {
    ShowStatusText(2, "Building Swap Map...");
    dataSet.CollectComponentsStep(filter, false);
    // An empty component list ends the build. The error is shown unless the data set is Silent.
    if (dataSet.Components.empty()) {
        ReportError(dataSet, "No Components have been enabled for Swapping in PCB Document\r\r" +
                                 ExtractFileName(dataSet.FileName));
        return false;
    }
    // Every component gets its pins and groups first, because DropSmallGroups judges groups by
    // their final pin counts.
    for (TSwapComponent* component : dataSet.Components)
        dataSet.BuildPinAndSwapGroupLists(component);
    dataSet.DropSmallGroups();
    dataSet.SortPinSwapGroups();

    ShowStatusText(2, "Analyzing Nets...");
    // The order matters. Links need the sub-nets and hot spots. Sub-parts need the group sub-nets
    // that the links fill in. DropInactiveGroups clears Pin before ClassifySubNets reads it. Group
    // nets are reset only for the groups that survive.
    dataSet.BuildNetList();
    dataSet.BuildSubNetLists();
    dataSet.LinkSubNetsToPins();
    dataSet.BuildSubParts();
    dataSet.DropInactiveGroups();
    dataSet.ClassifySubNets();
    dataSet.ResetAllGroupNets();
    return true;
}

// Reports pads and pins that cannot take part; true when the caller may go on.
bool ConfirmProblems(const TSwapDataSet& dataSet) {
    // With nothing to report, the caller goes on without any message or question.
    if (dataSet.UnmatchedPins <= 0 && dataSet.UnswappablePins <= 0) return true;
    // In message-panel mode the problems are only listed, and the run always continues.
    if (dataSet.ReportToMessages) {
        if (dataSet.UnmatchedPins > 0)
            Warn(dataSet, std::to_string(dataSet.UnmatchedPins) +
                              " Pins could not be matched to Schematic Pins");
        if (dataSet.UnswappablePins > 0)
            Warn(dataSet, std::to_string(dataSet.UnswappablePins) +
                              " Pins can not be swapped based on current Project Settings");
        return true;
    }
    std::string question = "There are \r\r";
    if (dataSet.UnmatchedPins > 0)
        question += std::to_string(dataSet.UnmatchedPins) +
                    " Pins that could not be matched to Schematic Pins" + "\r\r";
    if (dataSet.UnswappablePins > 0)
        question += std::to_string(dataSet.UnswappablePins) +
                    " Pins that cannot be swapped based on current Project Settings" + "\r\r";
    question += "Confirm Continue?";
    // Only here can the person stop the run, by answering no.
    return AskYesNo("Net/Pin Optimizer", question);
}

}  // namespace

bool Analyze(TSwapDataSet& dataSet, const std::string& filter, bool buildOnly) {
    // This error does not stop the build. Without permission, PinMaySwap refuses every pin, so
    // each one is counted as unswappable and raised again in ConfirmProblems.
    if (!ProjectPermitsSwapping(dataSet))
        ReportError(dataSet,
                    "No Swapping is allowed under current Project Settings.\r\rSwapping can be "
                    "enabled in the Project Options Form.");
    BusyCursor cursor;
    StatusPhase phase;
    bool result = false;
    // Build only increments these counters, so they must start at zero on each analysis.
    dataSet.UnswappablePins = 0;
    dataSet.UnmatchedPins = 0;
    if (Build(dataSet, filter)) {
        result = ConfirmProblems(dataSet);
        if (result) {
            ShowStatusText(2, "Finding Closest Sub-Net Neighbors...");
            // With buildOnly, the cost setup is skipped, although the status text is still shown.
            if (!buildOnly) dataSet.InitialiseCost();
        }
    }
    // Closed explicitly, in the reverse order of opening.
    phase.Close();
    cursor.Close();
    return result;
}

bool BuildSilently(TSwapDataSet& dataSet) {
    // Silent stays set on the data set. Later calls to Warn and ReportError do nothing, and Build
    // skips its cross-probe entries. ConfirmProblems is never run, so the counts are not acted on.
    dataSet.Silent = true;
    dataSet.UnswappablePins = 0;
    dataSet.UnmatchedPins = 0;
    return Build(dataSet, "");
}

bool CollectComponents(TSwapDataSet& dataSet, const std::string& filter) {
    BusyCursor cursor;
    dataSet.UnswappablePins = 0;
    dataSet.UnmatchedPins = 0;
    // With a board, includeAll is true, so every matched component is taken whatever its swap
    // settings. Without a board, the library document's components are collected instead.
    if (dataSet.BoardRef != nullptr)
        dataSet.CollectComponentsStep(filter, true);
    else
        dataSet.CollectLibraryComponents(filter);
    cursor.Close();
    return true;
}

bool PinMaySwap(const TSwapDataSet& dataSet, const TSwapPin* pin) {
    if (pin == nullptr || pin->SchPin == nullptr) return false;
    host::IProject* project = dataSet.Project;
    if (project == nullptr) return false;
    // AllowAll wins over the schematic-based rule.
    if (project->DM_PinSwapAllowAll()) return true;
    if (project->DM_PinSwapAllowWhereSchematic()) return SchematicAllowsSwap(pin->SchPin);
    return false;
}

void Warn(const TSwapDataSet& dataSet, const std::string& message) {
    // Silent takes precedence over ReportToMessages.
    if (dataSet.Silent) return;
    if (dataSet.ReportToMessages)
        AddPanelEntry(dataSet, "Warning", message, WarningImage);
    else
        ShowWarning(message, "Warning");
}

void ReportError(const TSwapDataSet& dataSet, const std::string& message) {
    if (dataSet.Silent) return;
    if (dataSet.ReportToMessages) {
        std::string text = message;
        // Only the first '\r' is removed. For example, "A\r\rB" becomes "A\rB".
        if (const auto cr = text.find('\r'); cr != std::string::npos) text.erase(cr, 1);
        AddPanelEntry(dataSet, "Error", text, ErrorImage);
    } else {
        ShowError(message, "Error");
    }
}

void CheckAbort() {
    if (AbortRequested) return;
    ++abortChecks;
    if (abortChecks % AbortCheckInterval != 0) return;
    platform::Message message;
    // Every message other than Escape is passed on to its window. An Escape answered with no is
    // simply dropped, and draining continues.
    while (platform::PeekMessage(message, true)) {
        const bool keyDown =
            message.message == platform::WM_KEYDOWN || message.message == platform::WM_SYSKEYDOWN;
        if (keyDown && message.wParam == platform::VK_ESCAPE) {
            if (ConfirmYesNo("Abort Pin/Net Optimization Yes/No?")) AbortRequested = true;
        } else {
            platform::SendMessage(message.window, message.message, message.wParam, message.lParam);
        }
    }
}

std::int32_t AbortCheckCount() {
    // After 2147483647 calls, the cast turns the count negative: 2147483648 reads as -2147483648.
    return static_cast<std::int32_t>(abortChecks);
}

}  // namespace tessaro
