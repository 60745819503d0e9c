// What every benchmark needs: a generated board opened in the stand-in host, the plug-in's
// code talking to it, and a person who agrees to everything.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>

#include "generator/BoardGenerator.h"
#include "hostapp/HostApplication.h"
#include "platform/Person.h"
#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/model/Analyze.h"
#include "plugin/model/Optimizer_Data.h"

namespace bench {

// Answers with the first Yes or OK among the buttons, else the first button, or OK when there are
// none. It never picks a point and chooses -1.
class AgreeingPerson : public platform::Person {
  public:
    platform::Button Answer(const platform::Dialog& dialog) override {
        for (platform::Button b : dialog.buttons)
            if (b == platform::Button::Yes || b == platform::Button::OK) return b;
        return dialog.buttons.empty() ? platform::Button::OK : dialog.buttons.front();
    }
    std::optional<platform::BoardPoint> PickPoint(const std::string&) override {
        return std::nullopt;
    }
    int Choose(const std::string&, const std::vector<std::string>&) override { return -1; }
};

// FPGA banks of `pinsPerBank` swappable pins each (one pin swap group per bank).
inline generator::GeneratorOptions Board(int banks, int pinsPerBank, std::uint32_t seed = 1) {
    // Only these three options are set; the rest keep the defaults of GeneratorOptions.
    generator::GeneratorOptions options;
    options.seed = seed;
    options.banks = banks;
    options.pinsPerBank = pinsPerBank;
    return options;
}

// Sets process-wide platform and client state while it lives. Copying is deleted because each
// copy's destructor would reset that state.
class Host {
  public:
    explicit Host(const generator::GeneratorOptions& options)
        : Host(generator::GenerateDesign(options)) {}
    explicit Host(hostapp::design::DesignData design) {
        // Resets first, so state from an earlier run can't leak in, then fixes the random seed to
        // 1.
        platform::ResetPlatform();
        app_ = std::make_unique<hostapp::HostApplication>(std::move(design), "/bench");
        tessaro::SetClient(app_->Client());
        platform::SetCurrentPerson(&person_);
        platform::SetFixedRandomSeed(1);
    }
    // Clears the globals before releasing the application and resetting the platform, the reverse
    // of the constructor's order.
    ~Host() {
        platform::SetCurrentPerson(nullptr);
        tessaro::SetClient(nullptr);
        app_.reset();
        platform::ResetPlatform();
    }
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;

    std::string BoardPath() const { return app_->BoardPath(); }
    hostapp::HostApplication& App() { return *app_; }

    // Builds a pin swap data set for the board file and throws runtime_error when Analyze returns
    // false.
    std::unique_ptr<tessaro::TSwapDataSet> Analysed(bool buildOnly = false) {
        auto data = std::make_unique<tessaro::TSwapDataSet>(BoardPath(), tessaro::smPinSwap);
        if (!tessaro::Analyze(*data, "", buildOnly))
            throw std::runtime_error("the analysis refused the generated board");
        return data;
    }

  private:
    // Declared before app_, so the person outlives the application during destruction.
    AgreeingPerson person_;
    std::unique_ptr<hostapp::HostApplication> app_;
};

}  // namespace bench
