// The FPGA data of one component for its configuration dialog: the device and its pins by
// key, the sub-project configuration that applies, the main document's ports, and the
// constraint values of the port that belongs to a pin. Gathered once at load; only read.
#pragma once

#include <string>
#include <vector>

#include "host/Device.h"
#include "host/HostTypes.h"
#include "host/Workspace.h"

namespace tessaro {

// The key a device pin number or a schematic designator is looked up under: on "XILINX" and
// "ACTEL" devices (vendor without regard to ASCII case) a text that is a whole decimal number
// gets a "P" in front; any other text is its own key.
std::string DevicePinKey(const std::string& vendor, const std::string& text);

// Where the component's FPGA sub-project and configuration are named.
struct SubProjectLink {
    std::string file;           // "" when the component links none
    std::string configuration;  // "" when none is named
};
SubProjectLink FindSubProjectLink(host::IComponent* component);

// The first value of that name in the configuration's first "Port" record for the port
// (names and kinds compared without regard to ASCII case); "" when there is none.
std::string PortConstraintValue(host::IConfiguration* configuration, const std::string& port,
                                const std::string& valueName);

// What the pin table shows of a pin's port.
struct PinConstraints {
    std::string port;        // "" when no port belongs to the pin
    std::string ioStandard;  // long form
    std::string slewRate;
    std::string driveStrength;
};

class TFpgaDeviceData {
  public:
    // `component` is the project component (may be nullptr), `project` the project that
    // holds it; the sub-project path is taken relative to the project's file.
    void Load(host::IComponent* component, host::IProject* project);

    bool IsFpga() const { return static_cast<bool>(device_); }
    host::IDevice* Device() const { return device_.get(); }
    host::IConfiguration* Configuration() const { return configuration_.get(); }
    const std::string& Vendor() const { return vendor_; }
    // The ports of the main document the host does not flag as excluded, in its order.
    std::vector<host::IPort*> Ports() const;

    host::IDevicePin* DevicePinOf(const std::string& designator) const;
    // A port belongs to a pin when the key of its "FPGA_PINNUM" value equals the pin's key,
    // compared without regard to case; the first such port in document order wins.
    std::string PortOfPin(const std::string& designator) const;
    PinConstraints ConstraintsOf(const std::string& designator) const;

  private:
    struct PortEntry {
        host::Ref<host::IPort> port;
        std::string name;
        std::string pinNumber;  // its "FPGA_PINNUM" value
    };
    struct IndexEntry {
        std::string key;  // upper case
        host::Ref<host::IDevicePin> pin;
    };

    void LoadSubProject(host::IComponent* component, host::IProject* project);
    void LoadDevice(host::IComponent* component);
    std::string Key(const std::string& text) const;

    host::Ref<host::IDevice> device_;
    std::string vendor_;
    std::vector<IndexEntry> pinIndex_;  // sorted by key
    host::Ref<host::IConfiguration> configuration_;
    std::vector<PortEntry> ports_;
};

}  // namespace tessaro
