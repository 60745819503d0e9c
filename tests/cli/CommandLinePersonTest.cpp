/*
 * Tests CommandLinePerson, which answers the host's dialogs and pick prompts from command-line
 * rules, a default answer, a list of picks and, failing those, a terminal. The Fixture supplies a
 * pad lookup over a small map and a recorder that collects every Interaction the person reports.
 * Rules are used up in order; when nothing can answer, the person throws platform::NoAnswer and
 * remembers the first caption or prompt left unanswered, which Unanswered() returns. Picks resolve
 * pads through the lookup, and Choose uses the most recent pick to select among options.
 */
#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "cli/CommandLinePerson.h"
#include "platform/Platform.h"

using namespace cli;
using platform::Button;
using platform::Dialog;
using platform::DialogKind;

namespace tessaro::test {
namespace {

// By default this builds a confirmation with Yes and No; tests pass OK and Cancel to try the other
// box.
Dialog Confirm(const std::string& caption,
               std::vector<Button> buttons = {Button::Yes, Button::No}) {
    return Dialog{DialogKind::Confirmation, caption, "Go on?", std::move(buttons)};
}

// The person with a recorder that keeps what it was told.
struct Fixture {
    // The lookup lambda reads `pads` only when the person calls it, after construction is
    // finished. The recorder likewise appends to `recorded` only when an interaction happens.
    explicit Fixture(std::vector<AnswerRule> answers = {},
                     DefaultAnswer defaultAnswer = DefaultAnswer::None,
                     std::vector<Pick> picks = {}, Terminal terminal = {})
        : person(
              std::move(answers), defaultAnswer, std::move(picks),
              [this](const std::string& ref) -> std::optional<platform::BoardPoint> {
                  auto it = pads.find(ref);
                  // An unknown reference yields nullopt, which the person treats as a pad that is
                  // gone.
                  if (it == pads.end()) return std::nullopt;
                  return it->second;
              },
              terminal) {
        person.SetRecorder([this](const platform::Interaction& i) { recorded.push_back(i); });
    }
    // U1-5 is the only pad that resolves, at (100, 200).
    std::map<std::string, platform::BoardPoint> pads{{"U1-5", {100, 200}}};
    CommandLinePerson person;
    std::vector<platform::Interaction> recorded;
};

Pick PickOf(const std::string& text, platform::BoardPoint point = {}) {
    return Pick{ParsePickRef(text), point};
}

// Error, information and warning notices are closed with OK with no rule or default needed. They
// still count as interactions but never as unanswered.
TEST(CommandLinePersonTest, NoticesAreClosedWithOkWithoutAnyAnswerGiven) {
    Fixture f;
    for (DialogKind kind : {DialogKind::Error, DialogKind::Information, DialogKind::Warning})
        EXPECT_EQ(f.person.Answer(Dialog{kind, "Error", "x", {Button::OK}}), Button::OK);
    EXPECT_FALSE(f.person.Unanswered());
    ASSERT_EQ(f.recorded.size(), 3u);
    EXPECT_EQ(f.recorded[0].dialog.kind, DialogKind::Error);
}

TEST(CommandLinePersonTest, AnswersAreUsedInOrderForTheirOwnCaption) {
    // Each caption consumes only its own rules, in order: "Abort" takes its rule even though a
    // "Confirm" rule comes before it.
    Fixture f({{"Confirm", Button::No}, {"Abort", Button::Yes}, {"Confirm", Button::Yes}});
    EXPECT_EQ(f.person.Answer(Confirm("Abort")), Button::Yes);
    EXPECT_EQ(f.person.Answer(Confirm("Confirm")), Button::No);
    EXPECT_EQ(f.person.Answer(Confirm("Confirm")), Button::Yes);
    EXPECT_THROW(f.person.Answer(Confirm("Confirm")), platform::NoAnswer)
        << "answers are used up, not repeated";
    EXPECT_THROW(f.person.Answer(Confirm("confirm")), platform::NoAnswer)
        << "captions are the system's own texts and match exactly";
    // Five questions were asked: the first three were answered and the last two were not.
    ASSERT_EQ(f.recorded.size(), 5u);
    for (std::size_t i = 0; i < f.recorded.size(); ++i)
        EXPECT_EQ(f.recorded[i].answered, i < 3) << "question " << i;
}

TEST(CommandLinePersonTest, YesAndNoAnswerEveryOtherConfirmationInTheBoxesOwnWords) {
    struct Case {
        DefaultAnswer given;
        std::vector<Button> buttons;
        Button expected;
    };
    const Case cases[] = {
        {DefaultAnswer::Yes, {Button::Yes, Button::No}, Button::Yes},
        {DefaultAnswer::Yes, {Button::OK, Button::Cancel}, Button::OK},
        {DefaultAnswer::No, {Button::Yes, Button::No}, Button::No},
        {DefaultAnswer::No, {Button::OK, Button::Cancel}, Button::Cancel},
    };
    // Each case checks three things. The default answers a caption with no rule, an explicit
    // --answer beats the default, and once that rule is used up the default takes over. Yes maps
    // to OK and No to Cancel on an OK/Cancel box.
    for (const auto& c : cases) {
        Fixture f({{"Confirm", Button::No}}, c.given);
        EXPECT_EQ(f.person.Answer(Confirm("Other", c.buttons)), c.expected);
        EXPECT_EQ(f.person.Answer(Confirm("Confirm")), Button::No) << "--answer comes first";
        EXPECT_EQ(f.person.Answer(Confirm("Confirm", c.buttons)), c.expected);
    }
}

TEST(CommandLinePersonTest, AnAnswerFitsTheOtherKindOfConfirmationBox) {
    // An answer is translated into the box's own buttons: Yes becomes OK, and Cancel becomes No.
    Fixture f({{"Save", Button::Yes}, {"Save", Button::Cancel}});
    EXPECT_EQ(f.person.Answer(Confirm("Save", {Button::OK, Button::Cancel})), Button::OK);
    EXPECT_EQ(f.person.Answer(Confirm("Save", {Button::Yes, Button::No})), Button::No);
}

TEST(CommandLinePersonTest, WithoutAnAnswerTheQuestionStopsTheCommandAndIsRemembered) {
    Fixture f;
    // The first unanswered caption comes back in the exception, and later ones still throw.
    try {
        f.person.Answer(Confirm("Confirm Iterative"));
        FAIL();
    } catch (const platform::NoAnswer& e) {
        EXPECT_EQ(e.caption, "Confirm Iterative");
    }
    EXPECT_THROW(f.person.Answer(Confirm("Later")), platform::NoAnswer);
    ASSERT_TRUE(f.person.Unanswered());
    EXPECT_EQ(*f.person.Unanswered(), "Confirm Iterative") << "the first one is reported";
    // Each question is told as asked and left without answer, for the transcript.
    ASSERT_EQ(f.recorded.size(), 2u);
    EXPECT_EQ(f.recorded[0].dialog.caption, "Confirm Iterative");
    EXPECT_FALSE(f.recorded[0].answered);
    EXPECT_EQ(f.recorded[1].dialog.caption, "Later");
    EXPECT_FALSE(f.recorded[1].answered);
}

TEST(CommandLinePersonTest, TheTerminalIsAskedWhenTheFlagsHaveNoAnswer) {
    // "maybe" and the empty line give no answer, "  n " is trimmed and read as No, and "OK"
    // answers the second box.
    std::istringstream in("maybe\n\n  n \nOK\n");
    std::ostringstream out;
    Fixture f({}, DefaultAnswer::None, {}, Terminal{&in, &out, nullptr});
    EXPECT_EQ(f.person.Answer(Confirm("Confirm")), Button::No);
    EXPECT_NE(out.str().find("Confirm: Go on?"), std::string::npos);
    EXPECT_NE(out.str().find("[Yes/No]? "), std::string::npos);
    EXPECT_EQ(
        f.person.Answer(Dialog{
            DialogKind::Confirmation, "Save", "Saved.\r\rAgain?", {Button::OK, Button::Cancel}}),
        Button::OK);
    EXPECT_NE(out.str().find("Save: Saved.\n\nAgain?\n[OK/Cancel]? "), std::string::npos)
        << "the dialog's carriage returns become line ends on a terminal";
    // Notices need no answer; the person at the terminal only reads them.
    EXPECT_EQ(f.person.Answer(Dialog{DialogKind::Information, "Results", "Done.", {Button::OK}}),
              Button::OK);
    // 15 is the length of "Results: Done.\n", so the notice was the last thing printed and no
    // button prompt followed it.
    EXPECT_EQ(out.str().substr(out.str().size() - 15), "Results: Done.\n");
    // The terminal has nothing more to say: the question stays unanswered.
    EXPECT_THROW(f.person.Answer(Confirm("Confirm")), platform::NoAnswer);
    EXPECT_EQ(*f.person.Unanswered(), "Confirm");
}

TEST(CommandLinePersonTest, PicksComeInOrderAndRunOutAsCancel) {
    // The point pick comes with its board point already given (10000 * 39 = 390000 on x), and that
    // value is returned rather than "1,2".
    Fixture f({}, DefaultAnswer::None,
              {PickOf("U1-5"), PickOf("1,2", {10000 * 39, 20000 * 39}), PickOf("cancel")});
    auto first = f.person.PickPoint("Choose first pin");
    ASSERT_TRUE(first);
    EXPECT_EQ(first->x, 100);
    EXPECT_EQ(first->y, 200);
    auto second = f.person.PickPoint("Choose second pin");
    ASSERT_TRUE(second);
    EXPECT_EQ(second->x, 390000);
    // The "cancel" pick returns no point; once the picks run out, every further pick does the same
    // and is recorded as "cancel".
    EXPECT_FALSE(f.person.PickPoint("Choose first pin"));
    EXPECT_FALSE(f.person.PickPoint("Choose first pin")) << "no picks left";

    ASSERT_EQ(f.recorded.size(), 4u);
    const char* expected[] = {"U1-5", "1,2", "cancel", "cancel"};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(f.recorded[k].kind, platform::Interaction::Kind::Pick);
        EXPECT_EQ(f.recorded[k].pickAnswer, expected[k]);
    }
    EXPECT_EQ(f.recorded[1].prompt, "Choose second pin");
}

TEST(CommandLinePersonTest, APadThatIsGoneLeavesThePickUnanswered) {
    // U9-1 is not in the lookup, so the pick throws and its prompt becomes the unanswered one.
    Fixture f({}, DefaultAnswer::None, {PickOf("U9-1")});
    EXPECT_THROW(f.person.PickPoint("Choose first pin"), platform::NoAnswer);
    EXPECT_EQ(*f.person.Unanswered(), "Choose first pin");
}

TEST(CommandLinePersonTest, ChoiceTakesThePickedPadElseTheFirstOption) {
    const std::vector<std::string> options{"Track (1.000mm) on Top Layer", "Pad U1-50 on Top",
                                           "pad u1-5 on Top", "Pad U1-5 on Top"};
    Fixture f({}, DefaultAnswer::None, {PickOf("U1-5"), PickOf("0,0")});
    f.person.PickPoint("Choose");
    // After a pad pick, the first option naming that pad as a whole designator wins, whatever its
    // letter case. Index 2 comes before the exact-case option at 3, and "U1-50" does not match.
    EXPECT_EQ(f.person.Choose("Choose object", options), 2)
        << "the pad's own option, not U1-50; designators match without letter case";
    f.person.PickPoint("Choose");
    EXPECT_EQ(f.person.Choose("Choose object", options), 0) << "a point pick takes the first";
    // With no options there is nothing to choose, and -1 is returned.
    EXPECT_EQ(f.person.Choose("Choose object", {}), -1);
    EXPECT_EQ(f.recorded.back().kind, platform::Interaction::Kind::Choice);
}

}  // namespace

}  // namespace tessaro::test
