// The FPGA data a component's configuration dialog reads: device pins by key, the sub-project
// configuration that applies, the port that belongs to a pin and its constraint values, the
// IO standard names, and the footprint preview wrapped for a form's panel.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "hostapp/HostApplication.h"
#include "hostapp/design/DesignFile.h"
#include "platform/Platform.h"
#include "plugin/config/forms/FootprintPreview.h"
#include "plugin/config/forms/FpgaDeviceData.h"
#include "plugin/config/forms/IoStandards.h"
#include "support/ParamNames.h"
#include "support/TestFiles.h"
#include "support/doubles/PadSelectionListener.h"

namespace tessaro::test {
namespace {

using hostapp::HostApplication;
using hostapp::design::DesignData;

constexpr const char* kFolder = "/designs/config";

DesignData ConfigDesign() {
    return hostapp::design::ReadDesignFile(FixturePath("design-config.json"));
}

// The compiled project component of a designator, and its project.
struct Loaded {
    std::unique_ptr<HostApplication> app;
    TFpgaDeviceData data;
};

// Loads the data of the component whose physical designator matches. If none matches, the data is
// never loaded. If several match, the last one loaded stays.
std::unique_ptr<Loaded> Load(const DesignData& design, const std::string& designator) {
    auto loaded = std::make_unique<Loaded>();
    loaded->app = std::make_unique<HostApplication>(design, kFolder);
    host::IProject* project =
        loaded->app->Workspace()
            ->DM_GetDocumentFromPath(platform::Widen(loaded->app->DocumentPath("main.sch")))
            ->DM_Project();
    host::IDocument* compiled = project->DM_DocumentFlattened();
    for (int i = 0; i < compiled->DM_ComponentCount(); ++i) {
        host::IComponent* component = compiled->DM_Components(i);
        if (platform::Narrow(component->DM_PhysicalDesignator()) == designator)
            loaded->data.Load(component, project);
    }
    return loaded;
}

TEST(FpgaDeviceData, FpgaWithOneConfigurationGivesPinsPortsAndConstraints) {
    auto loaded = Load(ConfigDesign(), "U7");
    const TFpgaDeviceData& data = loaded->data;
    ASSERT_TRUE(data.IsFpga());
    // The sub-project has one configuration, so it is taken even though the component names none.
    ASSERT_NE(data.Configuration(), nullptr);  // the only one, with no name asked for
    EXPECT_EQ(data.Configuration()->DM_Name(), u"Board1");
    ASSERT_EQ(data.Ports().size(), 2u);  // SPARE is excluded
    EXPECT_EQ(data.Ports()[1]->DM_Name(), u"LED1");

    ASSERT_NE(data.DevicePinOf("12"), nullptr);
    EXPECT_EQ(data.DevicePinOf("12")->Name(), u"P12");
    EXPECT_EQ(data.DevicePinOf("p13")->Name(), u"P13");
    // "1A" is not all digits, so it is looked up without a P prefix.
    ASSERT_NE(data.DevicePinOf("1A"), nullptr);  // starts with a digit, not a number
    EXPECT_EQ(data.DevicePinOf("1A")->Name(), u"1A");
    // Pin 15 of U7 has no device pin.
    EXPECT_EQ(data.DevicePinOf("15"), nullptr);

    // LED0's FPGA_PINNUM "p12" keys as P12: case does not matter. The first FPGA_SLEW wins,
    // and the "Pin" record for LED0 is not a port's.
    const PinConstraints pin12 = data.ConstraintsOf("12");
    EXPECT_EQ(pin12.port, "LED0");
    EXPECT_EQ(pin12.ioStandard, "LVCMOS 3.3V (24mA)");
    EXPECT_EQ(pin12.slewRate, "SLOW");
    EXPECT_EQ(pin12.driveStrength, "24");
    // LED1's "13" is itself keyed as P13 on this vendor.
    EXPECT_EQ(data.ConstraintsOf("13").port, "LED1");
    EXPECT_EQ(data.ConstraintsOf("13").ioStandard, "LVDS");
    // SPARE claims P14 but is excluded: no port belongs to pin 14.
    EXPECT_EQ(data.ConstraintsOf("14").port, "");
    EXPECT_EQ(data.ConstraintsOf("14").ioStandard, "");
}

TEST(FpgaDeviceData, TwoConfigurationsAndNoneNamedGiveNoConfiguration) {
    DesignData design = ConfigDesign();
    // U8 now names a device that is known. Its sub-project has two configurations and names
    // neither.
    design.schematics[0].components[1].device = "XC3S400-4PQ208C";  // U8, a known device
    auto loaded = Load(design, "U8");
    EXPECT_TRUE(loaded->data.IsFpga());
    EXPECT_EQ(loaded->data.Configuration(), nullptr);
    // Asking a null configuration for a port value gives an empty text.
    EXPECT_EQ(PortConstraintValue(loaded->data.Configuration(), "X", "FPGA_PINNUM"), "");
    EXPECT_EQ(loaded->data.ConstraintsOf("1").ioStandard, "");
}

TEST(FpgaDeviceData, NamedConfigurationIsTakenAmongSeveral) {
    DesignData design = ConfigDesign();
    // Naming configuration "B" selects it from among several.
    design.schematics[0].components[1].subProject->configuration = "B";
    auto loaded = Load(design, "U8");
    ASSERT_NE(loaded->data.Configuration(), nullptr);
    EXPECT_EQ(loaded->data.Configuration()->DM_Name(), u"B");
}

TEST(FpgaDeviceData, UnknownDeviceIsNotAnFpga) {
    auto loaded = Load(ConfigDesign(), "U8");  // device "XC9999" is not listed
    EXPECT_FALSE(loaded->data.IsFpga());
    EXPECT_EQ(loaded->data.DevicePinOf("1"), nullptr);
}

TEST(FpgaDeviceData, SubProjectThatFailsToCompileGivesNoConfigurationOrPorts) {
    DesignData design = ConfigDesign();
    // The device stays an FPGA, but a sub-project that does not compile gives no configuration and
    // no ports.
    design.subProjects[0].compiles = false;
    auto loaded = Load(design, "U7");
    EXPECT_TRUE(loaded->data.IsFpga());
    EXPECT_EQ(loaded->data.Configuration(), nullptr);
    EXPECT_TRUE(loaded->data.Ports().empty());
}

struct KeyCase {
    const char* vendor;
    const char* text;
    const char* key;
    // Gives gtest a printed form of a case, vendor and text joined by "_".
    friend void PrintTo(const KeyCase& c, std::ostream* os) { *os << c.vendor << "_" << c.text; }
};

class PinKeys : public ::testing::TestWithParam<KeyCase> {};

TEST_P(PinKeys, NumbersGetAPrefixOnlyOnTheTwoVendors) {
    EXPECT_EQ(DevicePinKey(GetParam().vendor, GetParam().text), GetParam().key);
}

// Only XILINX and Actel, in any case, put P before a text that is all digits. Texts containing a
// letter are kept as they are. The 11-digit case also stays unchanged.
INSTANTIATE_TEST_SUITE_P(
    Keys, PinKeys,
    ::testing::Values(KeyCase{"XILINX", "7", "P7"}, KeyCase{"xilinx", "7", "P7"},
                      KeyCase{"Actel", "12", "P12"}, KeyCase{"ALTERA", "7", "7"},
                      KeyCase{"", "7", "7"}, KeyCase{"XILINX", "A12", "A12"},
                      KeyCase{"XILINX", "1A", "1A"}, KeyCase{"XILINX", "P7", "P7"},
                      KeyCase{"XILINX", "99999999999", "99999999999"}),
    ByPrinted());

TEST(FpgaDeviceData, OtherVendorsLookDesignatorsUpUnchanged) {
    DesignData design = ConfigDesign();
    design.devices[0].vendor = "LATTICE";
    auto loaded = Load(design, "U7");
    // LATTICE adds no prefix, so "12" matches no device pin while "P12" does.
    EXPECT_EQ(loaded->data.DevicePinOf("12"), nullptr);
    ASSERT_NE(loaded->data.DevicePinOf("P12"), nullptr);
    // LED1's "13" no longer keys as P13, so pin P13 has no port.
    EXPECT_EQ(loaded->data.ConstraintsOf("P13").port, "");
    EXPECT_EQ(loaded->data.ConstraintsOf("P12").port, "LED0");
}

TEST(IoStandards, BothWaysWithoutRegardToCase) {
    // Long forms are matched without regard to case, and so are short forms in the other
    // direction.
    EXPECT_EQ(IoStandardShortForm("LVCMOS 3.3V (24mA)"), "LVCMOS33_1");
    EXPECT_EQ(IoStandardShortForm("lvcmos 3.3v (24ma)"), "LVCMOS33_1");
    EXPECT_EQ(IoStandardLongForm("lvttl15"), "LVTTL 1.5V");
    EXPECT_EQ(IoStandardLongForm("DSSTL18IIT_DCI"), "DSSTL 1.8V Classs II T DCI");
    // A name that is not in the table converts to an empty text.
    EXPECT_EQ(IoStandardShortForm("LVCMOS 9V"), "");
    EXPECT_EQ(IoStandardLongForm(""), "");
    // Names that stand for themselves convert to themselves.
    EXPECT_EQ(IoStandardShortForm("GTL"), "GTL");
}

TEST(IoStandards, TheTableIsCompleteAndInOrder) {
    const auto& names = IoStandardNames();
    // The count and the three probed entries fix both the size and the order of the table.
    ASSERT_EQ(names.size(), 161u);
    EXPECT_STREQ(names.front().shortForm, "LVTTL15");
    EXPECT_STREQ(names[94].shortForm, "LVCMOS33_1");
    EXPECT_STREQ(names.back().longForm, "DSSTL 1.5V T DCI");
}

// ---- The footprint preview --------------------------------------------------------------------

class Preview : public ::testing::Test {
  protected:
    // FootprintPreview takes its own hold on the view, so the creator's reference is released. The
    // listener is held only long enough to hand it to the view, which keeps it. The view then
    // shows the board component with unique id FEED0007, which the snapshot reports as U7.
    void SetUp() override {
        app = std::make_unique<HostApplication>(ConfigDesign(), kFolder);
        host::IPCB_ServerInterface* pcb = app->Client()->GetPCBServer();
        host::IPCB_FootprintView* view = pcb->CreateFootprintView();
        preview = std::make_unique<FootprintPreview>(view);
        view->Release();  // the preview holds it
        auto* listener = new PadSelectionListener(told);
        listener->AddRef();
        view->SetSelectionListener(listener);
        listener->Release();
        view->ShowComponent(pcb->GetPCBBoardByPath(platform::Widen(app->BoardPath()))
                                ->ComponentByUniqueId(u"FEED0007"));
    }
    std::unique_ptr<HostApplication> app;
    std::unique_ptr<FootprintPreview> preview;
    // The listener writes the pad designators the person selected into this text.
    std::string told;
};

TEST_F(Preview, SnapshotShowsComponentPadsSelectionAndColours) {
    // The parameter text colours pad 13. Only coloured pads appear in padColours.
    preview->View()->SetParameters(u"ColorPins.Add=13|ColorPins.AddColor=3329330");
    preview->View()->SelectPads(u"12");
    const platform::Value shot = preview->Snapshot();
    EXPECT_EQ(shot.Find("component")->AsText(), "U7");
    ASSERT_EQ(shot.Find("selectedPads")->AsArray().size(), 1u);
    EXPECT_EQ(shot.Find("selectedPads")->AsArray()[0].AsText(), "12");
    const platform::Value& colours = *shot.Find("padColours");
    ASSERT_EQ(colours.AsObject().size(), 1u);  // a pad without colour is absent
    EXPECT_EQ(colours.Find("13")->AsInt(), 3329330);
    const auto& pads = shot.Find("pads")->AsArray();
    ASSERT_EQ(pads.size(), 5u);
    EXPECT_EQ(pads[0].Find("x")->AsText(), "-2");
    EXPECT_EQ(pads[0].Find("y")->AsText(), "-2");
    EXPECT_EQ(pads[0].Find("width")->AsText(), "1.5");
    EXPECT_EQ(pads[0].Find("height")->AsText(), "0.6");
    EXPECT_EQ(pads[0].Find("shape")->AsText(), "rect");
    EXPECT_EQ(pads[1].Find("shape")->AsText(), "round");
    // A pad whose width and height differ is reported as oval even though its shape is round.
    EXPECT_EQ(pads[2].Find("shape")->AsText(), "oval");  // a round pad 1.2 by 0.8
}

TEST_F(Preview, PersonSelectingPadsTellsTheListener) {
    // An empty return means the selection was accepted. The listener is told the pads in ascending
    // order, joined by commas.
    EXPECT_EQ(preview->SelectItems({"14", "12"}), "");
    EXPECT_EQ(told, "12,14");
    EXPECT_EQ(preview->Snapshot().Find("selectedPads")->AsArray().size(), 2u);
}

TEST_F(Preview, UnknownPadIsRefusedAndNothingChanges) {
    // A selection containing an unknown pad is refused as a whole: pad 12 is not selected and the
    // listener hears nothing.
    EXPECT_EQ(preview->SelectItems({"12", "99"}), "no such pad: 99");
    EXPECT_EQ(told, "");
    EXPECT_TRUE(preview->Snapshot().Find("selectedPads")->AsArray().empty());
}

TEST(MillimetreText, GivesBackTheMillimetresAFileSaid) {
    EXPECT_EQ(MillimetreText(0), "0");
    // The cases imply 10000 units per mil. 500000 units is 50 mil, or 1.27 mm, and 100000000 is
    // 254 mm. 393701 is just over 1 mm and prints as "1".
    EXPECT_EQ(MillimetreText(393701), "1");  // 1 mm read to the nearest unit
    EXPECT_EQ(MillimetreText(-500000), "-1.27");
    EXPECT_EQ(MillimetreText(39370), "0.1");
    // One unit rounds to zero and prints without a minus sign.
    EXPECT_EQ(MillimetreText(-1), "0");
    EXPECT_EQ(MillimetreText(100000000), "254");
}

}  // namespace
}  // namespace tessaro::test
