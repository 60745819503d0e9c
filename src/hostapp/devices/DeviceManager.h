// The FPGA device manager the host offers as "VantorManager.dll": the devices of the design
// file's `devices`, found by name without regard to letter case.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Device.h"
#include "host/RefCounted.h"
#include "hostapp/design/DesignData.h"

namespace hostapp {

class FaultInjector;

namespace devices {

// Holds a reference to its design pin record, not a copy, so the record must stay alive and
// unmoved as long as the pin is used.
class DevicePin final : public host::HostOwnedCount<host::IDevicePin> {
  public:
    explicit DevicePin(const design::DevicePinData& data) : data_(data) {}
    host::Status QueryInterface(const host::Guid& iid, void** out) override;
    std::u16string Name() override;
    std::u16string Bank() override;
    std::u16string PinType() override;
    bool IsKind(host::DevicePinKind kind) override;
    std::u16string DiffText(int index) override;
    bool DiffKind(int kind, int flag) override;
    // These are shorthands for diff entry 0 and kind 0: flag 0 answers positive and flag 1 answers
    // negative.
    std::u16string DiffPairName() override { return DiffText(0); }
    bool IsDiffPositive() override { return DiffKind(0, 0); }
    bool IsDiffNegative() override { return DiffKind(0, 1); }

  private:
    const design::DevicePinData& data_;
};

class Device final : public host::HostOwnedCount<host::IDevice> {
  public:
    explicit Device(const design::DeviceData& data);
    host::Status QueryInterface(const host::Guid& iid, void** out) override;
    std::u16string Name() override;
    std::u16string Vendor() override;
    int PinCount() override { return static_cast<int>(pins_.size()); }
    host::IDevicePin* Pin(int index) override;

    // The narrow name lets DeviceManager's lookup compare text without widening each device name.
    const std::string& NameText() const { return data_.name; }

  private:
    const design::DeviceData& data_;
    // The pins are built in the constructor and owned here, so pointers returned by Pin stay valid
    // as long as the Device lives.
    std::vector<std::unique_ptr<DevicePin>> pins_;
};

class DeviceManager final : public host::HostOwnedCount<host::IDeviceManager> {
  public:
    DeviceManager(const std::vector<design::DeviceData>& devices, FaultInjector& faults);
    host::Status QueryInterface(const host::Guid& iid, void** out) override;
    host::IDevice* GetDeviceByName(const std::u16string& name) override;

  private:
    // Each Device refers into the vector given to the constructor, so that vector must not be
    // resized or destroyed while the manager lives.
    std::vector<std::unique_ptr<Device>> devices_;
    // The injector is referenced, not owned, so it must outlive the manager.
    FaultInjector& faults_;
};

}  // namespace devices
}  // namespace hostapp
