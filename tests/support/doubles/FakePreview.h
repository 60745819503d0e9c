// A stand-in for the host's footprint view embedded in a panel: shows one component with a
// few pads and keeps the pads the person selected in it.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "ui/EmbeddedView.h"

namespace tessaro::test {

class FakePreview : public ui::EmbeddedView {
  public:
    FakePreview(std::string component, std::vector<std::string> pads)
        : component_(std::move(component)), pads_(std::move(pads)) {}

    platform::Value Snapshot() const override {
        platform::Value record = platform::Value::MakeObject();
        record["component"] = component_;
        platform::Value selected = platform::Value::MakeArray();
        for (const auto& pad : selected_) selected.Push(pad);
        record["selectedPads"] = std::move(selected);
        record["padColours"] = platform::Value::MakeObject();
        return record;
    }
    std::string SelectItems(const std::vector<std::string>& items) override {
        for (const auto& item : items)
            if (std::find(pads_.begin(), pads_.end(), item) == pads_.end())
                return "no such pad " + item;
        selected_ = items;
        return "";
    }
    void Clicked() override { ++clicks; }

    int clicks = 0;

  private:
    std::string component_;
    std::vector<std::string> pads_;
    std::vector<std::string> selected_;
};

}  // namespace tessaro::test
