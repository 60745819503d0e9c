// The PCB server's footprint view: one component's pads as a form embeds them, with the
// selection and pad colours the plug-in sets through parameter texts, and the listener told
// when the person selects pads.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "host/Pcb.h"
#include "host/RefCounted.h"

namespace hostapp {

class FaultInjector;

class FootprintView final : public host::FreedOnLastRelease<host::IPCB_FootprintView> {
  public:
    explicit FootprintView(FaultInjector* faults);
    ~FootprintView() override;

    host::Status QueryInterface(const host::Guid& iid, void** out) override;
    void SetParameters(const std::u16string& parameters) override;
    void ShowComponent(host::IPCB_Component* component) override;
    void SelectPads(const std::u16string& pads) override;
    void SetSelectionListener(host::IModelEditorSelectionListener* listener) override;
    host::Status PersonSelectsPads(const std::u16string& pads) override;
    std::u16string ShownComponent() override;
    int PadCount() override;
    host::FootprintPad Pad(int index) override;
    std::u16string SelectedPads() override;
    std::int32_t PadColour(const std::u16string& pad) override;

    // Settings other than pad colours, by name as last given (e.g. "2DOnly").
    const std::map<std::string, std::string>& Settings() const { return settings_; }

  private:
    int IndexOf(const std::string& pad) const;  // -1: not shown

    FaultInjector* faults_;
    std::string component_;
    std::vector<host::FootprintPad> pads_;
    std::vector<bool> selected_;
    std::vector<std::int32_t> colours_;  // -1: none
    std::map<std::string, std::string> settings_;
    host::IModelEditorSelectionListener* listener_ = nullptr;  // counted
};

}  // namespace hostapp
