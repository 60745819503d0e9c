// An FPGA device manager offered as "VantorManager.dll", with device pins chosen by the test.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Device.h"
#include "platform/Platform.h"
#include "support/doubles/CountedDouble.h"

namespace tessaro::test {

// Each pin reports bank "0" and type IO; only its name, pair name and polarity come from the test.
class FakeDevicePin : public Counted<host::IDevicePin> {
  public:
    FakeDevicePin(std::string name, std::string pair, bool positive, bool negative)
        : name_(std::move(name)),
          pair_(std::move(pair)),
          positive_(positive),
          negative_(negative) {}
    std::u16string Name() override { return platform::Widen(name_); }
    std::u16string Bank() override { return u"0"; }
    std::u16string PinType() override { return u"IO"; }
    bool IsKind(host::DevicePinKind kind) override { return kind == host::ePinIO; }
    // Only index 0 carries text, the pair name; every other index gives an empty string.
    std::u16string DiffText(int index) override { return index == 0 ? DiffPairName() : u""; }
    bool DiffKind(int kind, int flag) override {
        // True only for kind 0: flag 0 answers the positive flag, flag 1 the negative one, and any
        // other flag gives false. A pin built with positive true and negative false gives
        // DiffKind(0, 0) true and DiffKind(0, 1) false.
        return kind == 0 && (flag == 0 ? positive_ : flag == 1 && negative_);
    }
    std::u16string DiffPairName() override { return platform::Widen(pair_); }
    bool IsDiffPositive() override { return positive_; }
    bool IsDiffNegative() override { return negative_; }

  private:
    std::string name_, pair_;
    bool positive_, negative_;
};

// The device is also its own manager: GetDeviceByName hands back this device when the name matches
// under platform::SameText, and null otherwise.
class FakeDevice : public Counted<host::IDevice, host::IDeviceManager> {
  public:
    FakeDevice(std::string name, std::vector<FakeDevicePin> pins)
        : name_(std::move(name)), pins_(std::move(pins)) {}
    std::u16string Name() override { return platform::Widen(name_); }
    std::u16string Vendor() override { return u"ALTERA"; }
    int PinCount() override { return static_cast<int>(pins_.size()); }
    host::IDevicePin* Pin(int index) override {
        if (index < 0 || static_cast<std::size_t>(index) >= pins_.size()) return nullptr;
        // The pointer points into pins_, so it stays valid while the device lives and pins_ is not
        // changed.
        return &pins_[static_cast<std::size_t>(index)];
    }
    host::IDevice* GetDeviceByName(const std::u16string& name) override {
        return platform::SameText(platform::Narrow(name), name_) ? this : nullptr;
    }

    // Offers this device through the module the plug-in looks for, until destroyed.
    void Register() {
        current = this;
        // A captureless lambda converts to a plain function pointer, so it cannot hold `this` and
        // reads the static `current` instead; a later Register on another device takes the module
        // over.
        host::GetDeviceManagerFunc get = [] { return static_cast<host::IDeviceManager*>(current); };
        platform::RegisterModule("VantorManager.dll",
                                 {{"GetDeviceManager", reinterpret_cast<void*>(get)}});
    }
    ~FakeDevice() override {
        // A device replaced by a later Register leaves the module alone, so destroying it does not
        // remove the newer registration.
        if (current == this) {
            platform::UnregisterModule("VantorManager.dll");
            current = nullptr;
        }
    }

  private:
    // Shared by all devices, so at most one is offered at a time.
    static inline FakeDevice* current = nullptr;
    std::string name_;
    std::vector<FakeDevicePin> pins_;
};

}  // namespace tessaro::test
