// What the workspace knows of FPGA projects and their ties to components: ports of a main
// document, configurations with their constraint records, a component's linked items, and
// the project's differential pairs as a component sees them.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "host/Workspace.h"
#include "hostapp/design/DesignData.h"
#include "hostapp/workspace/HostOwned.h"

namespace hostapp::ws {

class Port : public HostOwned<host::IPort> {
  public:
    explicit Port(const design::PortData& data) : data_(data) {}
    std::u16string DM_Name() override;
    bool DM_Excluded() override { return data_.excluded; }

  private:
    const design::PortData& data_;
};

class Constraint : public HostOwned<host::IConstraint> {
  public:
    explicit Constraint(const design::ConstraintData& data) : data_(data) {}
    std::u16string DM_Kind() override;
    std::u16string DM_TargetId() override;
    int DM_ValueCount() override { return static_cast<int>(data_.values.size()); }
    std::u16string DM_ValueName(int index) override;  // "" out of range
    std::u16string DM_Value(int index) override;

  private:
    const design::ConstraintData& data_;
};

class Configuration : public HostOwned<host::IConfiguration> {
  public:
    explicit Configuration(const design::ConfigurationData& data);
    std::u16string DM_Name() override;
    std::u16string DM_DeviceName() override;
    int DM_ConstraintCount() override { return static_cast<int>(constraints_.size()); }
    host::IConstraint* DM_Constraints(int index) override;

    const std::string& Name() const { return data_.name; }

  private:
    const design::ConfigurationData& data_;
    std::vector<std::unique_ptr<Constraint>> constraints_;
};

class LinkedItem : public HostOwned<host::ILinkedItem> {
  public:
    LinkedItem(std::string kind, std::string name, std::string value);
    std::u16string DM_Kind() override;
    std::u16string DM_Name() override;
    std::u16string DM_Value() override;
    host::ILinkedItem* DM_SubItem(const std::u16string& name) override;

    LinkedItem& AddSubItem(std::string kind, std::string name, std::string value);

  private:
    std::string kind_, name_, value_;
    std::vector<std::unique_ptr<LinkedItem>> subItems_;
};

// A component's linked "Sub-Project" item (kind "SCH") with its "Configuration" sub-item.
std::unique_ptr<LinkedItem> SubProjectItem(const design::SubProjectLinkData& link);

class ProjectPair : public HostOwned<host::IDifferentialPair> {
  public:
    explicit ProjectPair(const design::DifferentialPairData& data) : data_(data) {}
    std::u16string DM_Name() override;
    std::u16string DM_PositiveNetName() override;
    std::u16string DM_NegativeNetName() override;

    const design::DifferentialPairData& Data() const { return data_; }

  private:
    const design::DifferentialPairData& data_;
};

}  // namespace hostapp::ws
