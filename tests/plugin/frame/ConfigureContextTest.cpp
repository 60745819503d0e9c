// Which component "ConfigureTessaro" takes from the person's context: the sheet's context
// objects and the board's context component, only with ContextSensitive=True.
#include <gtest/gtest.h>

#include "plugin/frame/Drivers.h"
#include "plugin/frame/base/HostAccess.h"
#include "support/StandInHost.h"

namespace tessaro::test {
namespace {

// design-config.json marks U7 (FEED0007) as the context, on the sheet and on the board.
class ConfigureContext : public ::testing::Test {
  protected:
    StandInHost host_{"design-config.json"};
};

TEST_F(ConfigureContext, TheMarkedSheetComponentIsFoundOnlyWhenAskedFor) {
    host_.App().OpenView("main.sch");
    host::ISch_Component* found =
        FindContextSchComponent("ContextSensitive=true|UniqueId=FEED0001");
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(N(found->UniqueId()), "FEED0007");
    EXPECT_EQ(FindContextSchComponent("ContextSensitive=False|UniqueId=FEED0001"), nullptr);
    EXPECT_EQ(FindContextSchComponent("UniqueId=FEED0001"), nullptr);
}

TEST_F(ConfigureContext, ASheetWithoutContextComponentsGivesNone) {
    host_.App().OpenView("main.sch");
    host_.App().SetSchematicContext("main.sch", {});
    EXPECT_EQ(FindContextSchComponent("ContextSensitive=True"), nullptr);
}

TEST_F(ConfigureContext, TheBoardsContextComponentIsFoundOnItsOwnPathOnly) {
    host::IPCB_Component* found =
        FindContextPcbComponent("ContextSensitive=True", host_.BoardPath());
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(N(found->UniqueId()), "FEED0007");
    EXPECT_EQ(
        FindContextPcbComponent("ContextSensitive=True", host_.App().DocumentPath("main.sch")),
        nullptr)
        << "a sheet's path has no board";
    EXPECT_EQ(FindContextPcbComponent("", host_.BoardPath()), nullptr);
}

}  // namespace
}  // namespace tessaro::test
