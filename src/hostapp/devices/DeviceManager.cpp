/*
 * Wraps the design file's device records as objects the host can query: a DeviceManager owns one
 * Device per DeviceData, and each Device owns one DevicePin per pin record. Every accessor reads
 * the referenced design data directly and widens its text to UTF-16 when asked. All three types
 * answer QueryInterface only for IUnknown, through the shared AnswerIdentity helper. The lookup by
 * name first passes its call name to the fault injector, then searches the devices in design
 * order.
 */
#include "hostapp/devices/DeviceManager.h"

#include "hostapp/FaultInjector.h"
#include "platform/Platform.h"

namespace hostapp::devices {

namespace {

// Hands out `self` as IUnknown with one added reference, as an interface query requires. A null
// `out` returns E_POINTER before anything is written. Any other interface id clears *out and
// returns E_NOINTERFACE.
template <class T>
host::Status AnswerIdentity(T* self, const host::Guid& iid, void** out) {
    if (!out) return host::E_POINTER;
    *out = nullptr;
    if (!(iid == host::IID_IUnknown)) return host::E_NOINTERFACE;
    *out = static_cast<host::IUnknown*>(self);
    self->AddRef();
    return host::S_OK;
}

}  // namespace

host::Status DevicePin::QueryInterface(const host::Guid& iid, void** out) {
    return AnswerIdentity(this, iid, out);
}
std::u16string DevicePin::Name() {
    return platform::Widen(data_.number);
}
std::u16string DevicePin::Bank() {
    return platform::Widen(data_.bank);
}
// The first set flag wins, in the order IO, CLK, VREF, CONFIG, so a pin marked both io and clock
// reads "IO". A pin with no flag set gives the empty string.
std::u16string DevicePin::PinType() {
    if (data_.io) return u"IO";
    if (data_.clock) return u"CLK";
    if (data_.vref) return u"VREF";
    if (data_.config) return u"CONFIG";
    return u"";
}
bool DevicePin::IsKind(host::DevicePinKind kind) {
    switch (kind) {
        case host::ePinIO:
            return data_.io;
        case host::ePinClock:
            return data_.clock;
        case host::ePinVRef:
            return data_.vref;
        case host::ePinConfig:
            return data_.config;
    }
    return false;
}
// An index outside diff, including any negative one, gives the empty string rather than failing.
std::u16string DevicePin::DiffText(int index) {
    if (index < 0 || static_cast<std::size_t>(index) >= data_.diff.size()) return u"";
    return platform::Widen(data_.diff[static_cast<std::size_t>(index)]);
}
// diffKinds is read as one row per kind with two flags each. A kind out of range, or a flag other
// than 0 or 1, reads as false.
bool DevicePin::DiffKind(int kind, int flag) {
    if (kind < 0 || kind >= host::DiffKindCount || flag < 0 || flag > 1) return false;
    return data_.diffKinds[static_cast<std::size_t>(kind)][static_cast<std::size_t>(flag)];
}

// Each pin refers to its record inside data_'s own pin list, so that list must stay unchanged
// while the pins are used.
Device::Device(const design::DeviceData& data) : data_(data) {
    for (const auto& pin : data_.pins) pins_.push_back(std::make_unique<DevicePin>(pin));
}
host::Status Device::QueryInterface(const host::Guid& iid, void** out) {
    return AnswerIdentity(this, iid, out);
}
std::u16string Device::Name() {
    return platform::Widen(data_.name);
}
std::u16string Device::Vendor() {
    return platform::Widen(data_.vendor);
}
host::IDevicePin* Device::Pin(int index) {
    if (index < 0 || index >= PinCount()) return nullptr;
    return pins_[static_cast<std::size_t>(index)].get();
}

DeviceManager::DeviceManager(const std::vector<design::DeviceData>& devices, FaultInjector& faults)
    : faults_(faults) {
    for (const auto& device : devices) devices_.push_back(std::make_unique<Device>(device));
}
host::Status DeviceManager::QueryInterface(const host::Guid& iid, void** out) {
    return AnswerIdentity(this, iid, out);
}
// Converts the UTF-16 name to narrow text once, then tries each device in design order with
// platform::SameText. The first device it accepts is returned, or null if none is accepted.
host::IDevice* DeviceManager::GetDeviceByName(const std::u16string& name) {
    faults_.Check("IDeviceManager.GetDeviceByName");
    const std::string wanted = platform::Narrow(name);
    for (const auto& device : devices_)
        if (platform::SameText(device->NameText(), wanted)) return device.get();
    return nullptr;
}

}  // namespace hostapp::devices
