// Message boxes (kind, caption, buttons, answers, test mode), status texts, the progress
// codes sent to the host, and number formatting.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <iomanip>
#include <sstream>
#include <string>
#include <vector>

#include "platform/Person.h"
#include "platform/Platform.h"
#include "plugin/frame/base/HostAccess.h"
#include "plugin/frame/base/Messages.h"
#include "support/ParamNames.h"
#include "support/doubles/FakeClient.h"

namespace tessaro::test {
namespace {

using platform::Button;
using platform::DialogKind;

// The presence of this key under the local-machine root puts the message helpers into test mode.
constexpr const char* TestModeKey = "\\Software\\Zentrel\\TestMode";

class MessagesTest : public ::testing::Test {
  protected:
    // Status calls go to the fake client. TearDown detaches it before the fixture destroys it, so
    // no helper keeps a pointer to it.
    void SetUp() override {
        platform::ResetPlatform();
        platform::SetCurrentPerson(&person);
        SetClient(&client);
    }
    void TearDown() override {
        SetClient(nullptr);
        platform::ResetPlatform();
    }

    // Redirects standard output into output and turns the exit call into a ProcessExit throw, so a
    // test can catch it and read the printed line.
    void EnterTestMode() {
        platform::RegistryCreateKey(platform::RegistryRoot::LocalMachine, TestModeKey);
        platform::SetStandardOutput(&output);
        platform::SetExitHandler([](int code) { throw platform::ProcessExit{code}; });
    }

    platform::ScriptedPerson person;
    FakeClient client;
    std::ostringstream output;
};

struct DialogCase {
    const char* name;
    // Gives the value that show should return for the scripted answer.
    std::function<bool()> show;  // the helper's result (false for helpers without one)
    DialogKind kind;
    std::string caption;
    std::string text;
    std::vector<Button> buttons;
    Button answer;
    bool result;
    friend void PrintTo(const DialogCase& c, std::ostream* os) { *os << c.name; }
};

std::vector<DialogCase> DialogCases() {
    const std::vector<Button> ok{Button::OK};
    const std::vector<Button> yesNo{Button::Yes, Button::No};
    const std::vector<Button> okCancel{Button::OK, Button::Cancel};
    // Wraps a void helper so it returns false, letting every case share one std::function<bool()>.
    auto none = [](std::function<void()> f) {
        return [f] {
            f();
            return false;
        };
    };
    // Default captions are "Error", "Information", "Warning" and "Confirm". AskYesNo and
    // AskOkCancel take the caption first and the text second, and only Yes or OK gives true.
    return {
        {"ShowError", none([] { ShowError("No board"); }), DialogKind::Error, "Error", "No board",
         ok, Button::OK, false},
        {"ShowErrorCaption", none([] { ShowError("No board", "Swapper"); }), DialogKind::Error,
         "Swapper", "No board", ok, Button::OK, false},
        {"ShowInformation", none([] { ShowInformation("Done"); }), DialogKind::Information,
         "Information", "Done", ok, Button::OK, false},
        {"ShowInformationCaption", none([] { ShowInformation("Done", "Results"); }),
         DialogKind::Information, "Results", "Done", ok, Button::OK, false},
        {"ShowWarning", none([] { ShowWarning("Careful"); }), DialogKind::Warning, "Warning",
         "Careful", ok, Button::OK, false},
        {"AskYesNoYes", [] { return AskYesNo("Go on?", "Continue"); }, DialogKind::Confirmation,
         "Go on?", "Continue", yesNo, Button::Yes, true},
        {"AskYesNoNo", [] { return AskYesNo("Go on?", "Continue"); }, DialogKind::Confirmation,
         "Go on?", "Continue", yesNo, Button::No, false},
        {"AskOkCancelOk", [] { return AskOkCancel("Apply", "Sure"); }, DialogKind::Confirmation,
         "Apply", "Sure", okCancel, Button::OK, true},
        {"AskOkCancelCancel", [] { return AskOkCancel("Apply", "Sure"); }, DialogKind::Confirmation,
         "Apply", "Sure", okCancel, Button::Cancel, false},
        {"ConfirmYesNoYes", [] { return ConfirmYesNo("Abort?"); }, DialogKind::Confirmation,
         "Confirm", "Abort?", yesNo, Button::Yes, true},
        {"ConfirmYesNoNo", [] { return ConfirmYesNo("Abort?"); }, DialogKind::Confirmation,
         "Confirm", "Abort?", yesNo, Button::No, false},
    };
}

class MessageHelpersTest : public MessagesTest, public ::testing::WithParamInterface<DialogCase> {};

// ExpectDialog scripts the caption, text and answer. Exactly one dialog must be recorded, with the
// case's kind and buttons.
TEST_P(MessageHelpersTest, ShowsOneBoxOfItsKindAndReportsTheAnswer) {
    const DialogCase& c = GetParam();
    person.ExpectDialog(c.caption, c.answer, c.text);
    EXPECT_EQ(c.show(), c.result);
    ASSERT_EQ(person.History().size(), 1u);
    const platform::Dialog& shown = person.History()[0].dialog;
    EXPECT_EQ(shown.kind, c.kind);
    EXPECT_EQ(shown.buttons, c.buttons);
    EXPECT_EQ(person.Remaining(), 0u);
}

INSTANTIATE_TEST_SUITE_P(Helpers, MessageHelpersTest, ::testing::ValuesIn(DialogCases()),
                         ByPrinted());

struct TestModeCase {
    const char* name;
    std::function<void()> show;
    std::string line;
    friend void PrintTo(const TestModeCase& c, std::ostream* os) { *os << c.name; }
};

class MessageTestModeTest : public MessagesTest,
                            public ::testing::WithParamInterface<TestModeCase> {};

// Each helper prints "ShowDialogWithCaption with", then the caption directly with no space, a
// space, and the text. For example, AskOkCancel("Apply", "Sure?") prints "...withApply Sure?".
TEST_P(MessageTestModeTest, PrintsTheBoxAndEndsTheProcess) {
    EnterTestMode();
    try {
        GetParam().show();
        FAIL() << "the process did not end";
    } catch (const platform::ProcessExit& exit) {
        EXPECT_EQ(exit.code, 1);
    }
    EXPECT_EQ(output.str(), GetParam().line);
    EXPECT_TRUE(person.History().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Helpers, MessageTestModeTest,
    ::testing::Values(TestModeCase{"ShowError", [] { ShowError("Part Swapping failed"); },
                                   "ShowDialogWithCaption withError Part Swapping failed\n"},
                      TestModeCase{"ShowInformation", [] { ShowInformation("Done", "Results"); },
                                   "ShowDialogWithCaption withResults Done\n"},
                      TestModeCase{"ShowWarning", [] { ShowWarning("Careful"); },
                                   "ShowDialogWithCaption withWarning Careful\n"},
                      TestModeCase{"AskYesNo",
                                   [] { AskYesNo("Confirm Iterative Optimizer?", "Go"); },
                                   "ShowDialogWithCaption withConfirm Iterative Optimizer? Go\n"},
                      TestModeCase{"AskOkCancel", [] { AskOkCancel("Apply", "Sure?"); },
                                   "ShowDialogWithCaption withApply Sure?\n"}),
    ByPrinted());

// ConfirmYesNo is the exception: even in test mode it still asks the person and prints nothing.
TEST_F(MessagesTest, ConfirmYesNoStillAsksInTestMode) {
    EnterTestMode();
    person.ExpectDialog("Confirm", Button::Yes, "Abort Pin/Net Optimization Yes/No?");
    EXPECT_TRUE(ConfirmYesNo("Abort Pin/Net Optimization Yes/No?"));
    EXPECT_EQ(output.str(), "");
}

// Code and text pass to the client unchanged, empty text included.
TEST_F(MessagesTest, ShowStatusTextWritesIntoThePane) {
    ShowStatusText(3, "Swapping U1");
    ShowStatusText(1, "");
    EXPECT_EQ(client.statuses, (std::vector<StatusCall>{{3, "Swapping U1"}, {1, ""}}));
}

// The number of step codes (-7) sent so far.
int StepCodes(const FakeClient& client) {
    // One -7 code is sent per percent gained, so the count so far equals the percent shown.
    return static_cast<int>(std::count_if(client.statuses.begin(), client.statuses.end(),
                                          [](const StatusCall& s) { return s.code == -7; }));
}

TEST_F(MessagesTest, ProgressBracketsItsStepsWithPhaseAndProgressCodes) {
    // BeginProgress sends -3, then -5 with the caption. EndProgress sends -6, then -4, and once
    // progress has ended, further Ends and steps send nothing.
    BeginProgress("Optimizing", 8);
    EXPECT_EQ(client.statuses, (std::vector<StatusCall>{{-3, ""}, {-5, "Optimizing"}}));
    std::vector<int> shown;
    // With a total of 8, each step adds 12.5 percent.
    for (int step = 0; step < 8; ++step) {
        StepProgress();
        shown.push_back(StepCodes(client));
    }
    // 12.5, 37.5, 62.5 and 87.5 percent round to the even neighbour.
    EXPECT_EQ(shown, (std::vector<int>{12, 25, 38, 50, 62, 75, 88, 100}));
    client.statuses.clear();
    EndProgress();
    EXPECT_EQ(client.statuses, (std::vector<StatusCall>{{-6, ""}, {-4, ""}}));
    client.statuses.clear();
    EndProgress();
    StepProgress();
    EXPECT_TRUE(client.statuses.empty()) << "an ended progress sends nothing";
}

struct ProgressCase {
    int total;
    std::vector<int> percentAfterEachStep;
    friend void PrintTo(const ProgressCase& c, std::ostream* os) { *os << "total " << c.total; }
};

class ProgressTest : public MessagesTest, public ::testing::WithParamInterface<ProgressCase> {};

// Total 3 shows 33.3 as 33 and 66.7 as 67. Total 0 jumps straight to 100, steps past the total
// stay at 100, a negative total stays at 0, and with total 200, 0.5 gives 0 and 1.5 gives 2.
TEST_P(ProgressTest, SendsOneStepCodePerPercentGained) {
    BeginProgress("Work", GetParam().total);
    std::vector<int> shown;
    for (std::size_t i = 0; i < GetParam().percentAfterEachStep.size(); ++i) {
        StepProgress();
        shown.push_back(StepCodes(client));
    }
    EXPECT_EQ(shown, GetParam().percentAfterEachStep);
}

INSTANTIATE_TEST_SUITE_P(Totals, ProgressTest,
                         ::testing::Values(ProgressCase{3, {33, 67, 100}},
                                           ProgressCase{0, {100, 100}},
                                           ProgressCase{2, {50, 100, 100, 100}},  // capped
                                           ProgressCase{200, {0, 1, 2, 2}},  // 0.5 to 0, 1.5 to 2
                                           ProgressCase{-4, {0, 0}}),
                         ByPrinted());

// Without BeginProgress there is no progress to step or end, so no code is sent.
TEST_F(MessagesTest, StepsBeforeAnyProgressSendNothing) {
    StepProgress();
    EndProgress();
    EXPECT_TRUE(client.statuses.empty());
}

// Once the client is cleared, every status helper is a no-op, and the still-living fake records
// nothing.
TEST_F(MessagesTest, StatusHelpersWithoutClientDoNothing) {
    SetClient(nullptr);
    ShowStatusText(1, "x");
    BeginProgress("Work", 2);
    StepProgress();
    EndProgress();
    EXPECT_TRUE(client.statuses.empty());
}

struct NumberCase {
    double value;
    int decimals;
    std::string expected;
    // Names the case by the value printed to 15 significant digits and passed through Spelled,
    // followed by the number of places.
    friend void PrintTo(const NumberCase& c, std::ostream* os) {
        std::ostringstream value;
        value << std::setprecision(15) << c.value;
        *os << Spelled(value.str()) << " to " << c.decimals << " places";
    }
};

class FormatNumberTest : public ::testing::TestWithParam<NumberCase> {};

// Resetting first gives the default separators: a comma between thousands and a period before the
// decimals.
TEST_P(FormatNumberTest, GroupsThousandsAndRoundsHalvesAwayFromZero) {
    platform::ResetPlatform();
    EXPECT_EQ(FormatNumber(GetParam().value, GetParam().decimals), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Numbers, FormatNumberTest,
    ::testing::Values(NumberCase{2540.0, 3, "2,540.000"}, NumberCase{508.0, 3, "508.000"},
                      NumberCase{0.0, 3, "0.000"}, NumberCase{-1234567.891, 3, "-1,234,567.891"},
                      NumberCase{-508.0, 3, "-508.000"},
                      NumberCase{999.9996, 3, "1,000.000"},  // the carry reaches a new group
                      NumberCase{0.0006, 3, "0.001"}, NumberCase{0.00049, 3, "0.000"},
                      NumberCase{-0.0001, 3, "0.000"},  // no sign on a shown zero
                      NumberCase{1234.5, 0, "1,235"}, NumberCase{-2.5, 0, "-3"},
                      NumberCase{123456789012.0, 2, "123,456,789,012.00"},
                      NumberCase{0.125, 2, "0.13"}, NumberCase{1e-9, 3, "0.000"}),
    ByPrinted());

// The first argument of SetSeparators is the thousands separator and the second the decimal mark,
// so -2032.5 shows as "-2.032,500".
TEST(FormatNumberSeparatorsTest, UsesTheLocaleSeparators) {
    platform::ResetPlatform();
    platform::SetSeparators('.', ',');
    EXPECT_EQ(FormatNumber(-2032.5, 3), "-2.032,500");
    EXPECT_EQ(FormatNumber(1000000.0, 1), "1.000.000,0");
    platform::ResetPlatform();
}

}  // namespace
}  // namespace tessaro::test
