/*
 * Gathers the FPGA side of one component in a single Load call: the sub-project and configuration
 * its linked items name, that sub-project's main-document ports with their pin-number constraint,
 * and the device's pins indexed by a vendor-dependent key. LoadSubProject runs before LoadDevice
 * because the device name falls back to the chosen configuration. Afterwards the queries only
 * read: DevicePinOf binary-searches the sorted pin index, PortOfPin scans ports in document order,
 * and ConstraintsOf reads further values of that port from the same configuration.
 */
#include "plugin/config/forms/FpgaDeviceData.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <limits>

#include "platform/Platform.h"
#include "plugin/config/forms/IoStandards.h"
#include "plugin/frame/base/HostAccess.h"

namespace tessaro {

namespace {

// Each byte goes through unsigned char so bytes above 127 never reach std::toupper as negative
// values.
std::string Upper(std::string text) {
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

// A whole number the way the host's integer conversion takes it: digits with an optional
// sign, within 32 bits. "1A" and "" are not.
bool IsWholeNumber(const std::string& text) {
    std::int32_t value = 0;
    const char* first = text.data();
    const char* last = text.data() + text.size();
    // std::from_chars accepts a leading '-' but not '+', so a '+' is skipped by hand; "+" alone
    // then leaves an empty range and fails. Text beyond 32 bits, such as "99999999999", reports an
    // error and is not a whole number.
    if (first != last && *first == '+') ++first;
    const auto [end, error] = std::from_chars(first, last, value);
    // The whole text must be consumed: "12.5" stops at '.' and fails.
    return first != last && error == std::errc() && end == last;
}

// Callers must name the matching function type and check the result for nullptr before calling it.
template <class F>
F HostProgramExport(const char* name) {
    void* address =
        platform::GetProcAddress(platform::GetModuleHandle(platform::HostProgramModule), name);
    return reinterpret_cast<F>(address);
}

}  // namespace

std::string DevicePinKey(const std::string& vendor, const std::string& text) {
    const bool prefixed =
        platform::SameText(vendor, "XILINX") || platform::SameText(vendor, "ACTEL");
    // The front-digit check leaves signed text such as "-5" unprefixed even though IsWholeNumber
    // accepts it. Example on XILINX: "12" becomes "P12", while "A12" and "12A" stay as they are.
    if (prefixed && !text.empty() && std::isdigit(static_cast<unsigned char>(text.front())) &&
        IsWholeNumber(text)) {
        return "P" + text;
    }
    return text;
}

// The first linked item of kind "SCH" named "Sub-Project" decides even when its value is empty;
// the configuration sub-item is read only when a file is named.
SubProjectLink FindSubProjectLink(host::IComponent* component) {
    SubProjectLink link;
    if (component == nullptr) return link;
    const int count = component->DM_LinkedItemCount();
    for (int i = 0; i < count; ++i) {
        host::ILinkedItem* item = component->DM_LinkedItems(i);
        if (item == nullptr || !platform::SameText(N(item->DM_Kind()), "SCH") ||
            !platform::SameText(N(item->DM_Name()), "Sub-Project")) {
            continue;
        }
        link.file = N(item->DM_Value());
        if (!link.file.empty()) {
            if (host::ILinkedItem* sub = item->DM_SubItem(u"Configuration"))
                link.configuration = N(sub->DM_Value());
        }
        break;
    }
    return link;
}

std::string PortConstraintValue(host::IConfiguration* configuration, const std::string& port,
                                const std::string& valueName) {
    if (configuration == nullptr) return "";
    const int records = configuration->DM_ConstraintCount();
    for (int r = 0; r < records; ++r) {
        host::IConstraint* record = configuration->DM_Constraints(r);
        if (record == nullptr || !platform::SameText(N(record->DM_Kind()), "Port") ||
            !platform::SameText(N(record->DM_TargetId()), port)) {
            continue;
        }
        const int values = record->DM_ValueCount();
        for (int v = 0; v < values; ++v)
            if (platform::SameText(N(record->DM_ValueName(v)), valueName))
                return N(record->DM_Value(v));
        // Only the first Port record for the port counts: if it lacks the value, later records for
        // that port are not searched.
        return "";
    }
    return "";
}

void TFpgaDeviceData::Load(host::IComponent* component, host::IProject* project) {
    LoadSubProject(component, project);
    LoadDevice(component);
}

// The sub-project is looked for beside the project file: the workspace must have it open
// and it must compile before its configurations and ports count.
void TFpgaDeviceData::LoadSubProject(host::IComponent* component, host::IProject* project) {
    const SubProjectLink link = FindSubProjectLink(component);
    if (project == nullptr) return;
    auto extractFilePath =
        HostProgramExport<host::ExtractFilePathFunc>("VFSAPI_VFS_ExtractFilePath");
    auto directoryExists =
        HostProgramExport<host::DirectoryExistsFunc>("VFSAPI_VFS_DirectoryExists");
    if (extractFilePath == nullptr || directoryExists == nullptr) return;
    const std::u16string folder = extractFilePath(project->DM_ProjectFullPath());
    if (!directoryExists(folder)) return;
    const std::u16string path = folder + u"\\" + W(link.file);
    host::IWorkspace* workspace = Workspace();
    if (workspace == nullptr) return;
    host::IProject* sub = workspace->DM_GetProjectFromPath(path);
    if (sub == nullptr || !sub->DM_Compile()) return;
    host::IDocument* main = sub->DM_MainDocument();
    if (main == nullptr) return;

    // With no configuration named, one is chosen only when there is no doubt: none listed takes
    // the default, exactly one takes that one, and two or more leave configuration_ null.
    if (link.configuration.empty()) {
        const int count = sub->DM_ConfigurationCount();
        if (count == 0) {
            configuration_ = sub->DM_DefaultConfiguration();
        } else if (count == 1) {
            configuration_ = sub->DM_Configurations(0);
        }
    } else {
        const int count = sub->DM_ConfigurationCount();
        for (int i = 0; i < count; ++i) {
            host::IConfiguration* configuration = sub->DM_Configurations(i);
            // A named configuration must match exactly, case included; with no match
            // configuration_ stays null.
            if (configuration && N(configuration->DM_Name()) == link.configuration) {
                configuration_ = configuration;
                break;
            }
        }
    }

    const int ports = main->DM_PortCount();
    for (int i = 0; i < ports; ++i) {
        host::IPort* port = main->DM_Ports(i);
        if (port == nullptr || port->DM_Excluded()) continue;
        PortEntry entry{port, N(port->DM_Name()), ""};
        // With a null configuration the pin number is "", so this port never belongs to a pin in
        // PortOfPin.
        entry.pinNumber = PortConstraintValue(configuration_.get(), entry.name, "FPGA_PINNUM");
        ports_.push_back(std::move(entry));
    }
}

void TFpgaDeviceData::LoadDevice(host::IComponent* component) {
    host::IDeviceManager* manager = DeviceManager();
    if (manager == nullptr) return;
    std::u16string name;
    if (component != nullptr) {
        // A component's device name is used even when it is empty; the configuration's name
        // applies only without a component.
        name = component->DM_Device();
    } else if (configuration_) {
        name = configuration_->DM_DeviceName();
    }
    device_ = manager->GetDeviceByName(name);
    if (!device_) return;
    // vendor_ must be set before the loop, because Key reads it to build each index key.
    vendor_ = N(device_->Vendor());
    const int count = device_->PinCount();
    for (int i = 0; i < count; ++i)
        if (host::IDevicePin* pin = device_->Pin(i))
            pinIndex_.push_back({Upper(Key(N(pin->Name()))), pin});
    // The stable sort keeps device order among equal keys, so lower_bound returns the first of
    // them. Example on XILINX: pins "12" and "P12" both key to "P12".
    std::stable_sort(pinIndex_.begin(), pinIndex_.end(),
                     [](const IndexEntry& a, const IndexEntry& b) { return a.key < b.key; });
}

std::string TFpgaDeviceData::Key(const std::string& text) const {
    return DevicePinKey(vendor_, text);
}

std::vector<host::IPort*> TFpgaDeviceData::Ports() const {
    std::vector<host::IPort*> ports;
    for (const PortEntry& entry : ports_) ports.push_back(entry.port.get());
    return ports;
}

host::IDevicePin* TFpgaDeviceData::DevicePinOf(const std::string& designator) const {
    // The designator is keyed and upper-cased like the index, so on XILINX both "p12" and "12"
    // look up "P12".
    const std::string key = Upper(Key(designator));
    const auto it = std::lower_bound(
        pinIndex_.begin(), pinIndex_.end(), key,
        [](const IndexEntry& entry, const std::string& wanted) { return entry.key < wanted; });
    return it != pinIndex_.end() && it->key == key ? it->pin.get() : nullptr;
}

std::string TFpgaDeviceData::PortOfPin(const std::string& designator) const {
    const std::string key = Key(designator);
    // Both sides go through Key but not Upper; SameText ignores the case instead. Example on
    // XILINX: pin number "12" keys to "P12" and designator "p12" stays "p12", and the two match.
    for (const PortEntry& entry : ports_)
        if (!entry.pinNumber.empty() && platform::SameText(Key(entry.pinNumber), key))
            return entry.name;
    return "";
}

PinConstraints TFpgaDeviceData::ConstraintsOf(const std::string& designator) const {
    PinConstraints result;
    result.port = PortOfPin(designator);
    if (result.port.empty()) return result;
    host::IConfiguration* configuration = configuration_.get();
    // The stored short form becomes its long form; an empty or unknown value gives "".
    result.ioStandard =
        IoStandardLongForm(PortConstraintValue(configuration, result.port, "FPGA_IOSTANDARD"));
    result.slewRate = PortConstraintValue(configuration, result.port, "FPGA_SLEW");
    result.driveStrength = PortConstraintValue(configuration, result.port, "FPGA_DRIVE");
    return result;
}

}  // namespace tessaro
