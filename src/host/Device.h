// The FPGA device manager: device pin data by device name.
#pragma once

#include <string>

#include "host/HostTypes.h"

namespace host {

// The four pin kinds a device pin may be (any number of them at once).
enum DevicePinKind : int { ePinIO = 0, ePinClock = 1, ePinVRef = 2, ePinConfig = 3 };
constexpr int DevicePinKindCount = 4;
// A device pin reports three differential texts and four differential kinds of two flags.
constexpr int DiffTextCount = 3;
constexpr int DiffKindCount = 4;

class TESSARO_HOST_INTERFACE IDevicePin : public IUnknown {
  public:
    virtual std::u16string Name() = 0;  // the pin number, e.g. "P12"
    virtual std::u16string Bank() = 0;
    // "IO", "CLK", "VREF", "CONFIG" for the first kind the pin is, in that order; "" for none.
    virtual std::u16string PinType() = 0;
    virtual bool IsKind(DevicePinKind kind) = 0;
    // The differential texts 0..2 ("" when the pin is in no pair); 0 names the pair.
    virtual std::u16string DiffText(int index) = 0;
    // Flag 0 or 1 of differential kind 0..3; out of range reads false.
    virtual bool DiffKind(int kind, int flag) = 0;
    virtual std::u16string DiffPairName() = 0;  // DiffText(0)
    // The two flags of the first differential kind: the pin is its pair's positive or
    // negative member.
    virtual bool IsDiffPositive() = 0;
    virtual bool IsDiffNegative() = 0;
};

class TESSARO_HOST_INTERFACE IDevice : public IUnknown {
  public:
    virtual std::u16string Name() = 0;
    virtual std::u16string Vendor() = 0;  // e.g. "XILINX"
    virtual int PinCount() = 0;
    virtual IDevicePin* Pin(int index) = 0;  // nullptr out of range
};

class TESSARO_HOST_INTERFACE IDeviceManager : public IUnknown {
  public:
    virtual IDevice* GetDeviceByName(const std::u16string& name) = 0;  // nullptr: unknown
};

// The export "GetDeviceManager" of the module "VantorManager.dll".
using GetDeviceManagerFunc = IDeviceManager* (*)();

}  // namespace host
