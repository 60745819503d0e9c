/*
 * Checks the exact JSON lines of the transcript and the terminal progress line. DialogLine,
 * PickLine, MessageLine and StatusLine each build one line with a fixed key order. Transcript
 * writes those lines, in the order its calls arrive, for only some of the events it receives.
 * StatusDisplay turns negative status codes into a percentage on one terminal line. Both classes
 * accept a null stream and then write nothing.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "cli/StatusDisplay.h"
#include "cli/Transcript.h"

using namespace cli;
using platform::Button;

namespace tessaro::test {
namespace {

TEST(TranscriptTest, DialogLinesKeepTheFormatsKeyOrderAndTextsExactly) {
    platform::Dialog dialog{platform::DialogKind::Confirmation,
                            "Confirm",
                            "Line one\rLine \"two\" \xC2\xB5m",
                            {Button::Yes, Button::No}};
    // The keys come in the order event, kind, caption, text, buttons, answer. Quotes are escaped
    // as \" and the carriage return as \r, while the non-ASCII bytes of the text pass through
    // unescaped.
    EXPECT_EQ(DialogLine(dialog, Button::Yes),
              "{\"event\":\"dialog\",\"kind\":\"confirmation\",\"caption\":\"Confirm\","
              "\"text\":\"Line one\\rLine \\\"two\\\" \xC2\xB5m\",\"buttons\":[\"Yes\",\"No\"],"
              "\"answer\":\"Yes\"}");
}

TEST(TranscriptTest, AQuestionNobodyAnsweredHasTheAnswerNull) {
    platform::Dialog dialog{platform::DialogKind::Confirmation, "Confirm", "Go?", {Button::Yes}};
    // A missing answer is written as JSON null, not left out, so every dialog and pick line
    // carries the same keys.
    EXPECT_EQ(DialogLine(dialog, std::nullopt),
              "{\"event\":\"dialog\",\"kind\":\"confirmation\",\"caption\":\"Confirm\","
              "\"text\":\"Go?\",\"buttons\":[\"Yes\"],\"answer\":null}");
    EXPECT_EQ(PickLine("Choose first pin", std::nullopt),
              "{\"event\":\"pick\",\"prompt\":\"Choose first pin\",\"answer\":null}");
}

TEST(TranscriptTest, MessagePickAndStatusLines) {
    hostapp::MessageEntry m{"[Information]",        "Swapped U1-1 with U1-2", "Tessaro", "demo.pcb",
                            "PCB:CrossProbeNotify", "Designator=U1",          27};
    EXPECT_EQ(MessageLine(m),
              "{\"event\":\"message\",\"class\":\"[Information]\",\"text\":\"Swapped U1-1 with "
              "U1-2\",\"source\":\"Tessaro\",\"document\":\"demo.pcb\",\"process\":\"PCB:"
              "CrossProbeNotify\",\"parameters\":\"Designator=U1\",\"image\":27}");
    EXPECT_EQ(PickLine("Choose first pin", "U1-5"),
              "{\"event\":\"pick\",\"prompt\":\"Choose first pin\",\"answer\":\"U1-5\"}");
    // The pane number is written as a JSON integer, not as a string.
    EXPECT_EQ(StatusLine(3, "Optimizing 50%"),
              "{\"event\":\"status\",\"pane\":3,\"text\":\"Optimizing 50%\"}");
}

TEST(TranscriptTest, TextThatIsNotUtf8StillGivesALine) {
    // The invalid byte is replaced by a fixed three-byte sequence, so the line is still valid
    // UTF-8 and the answer keeps its place.
    EXPECT_EQ(PickLine("bad \xFF byte", "cancel"),
              "{\"event\":\"pick\",\"prompt\":\"bad \xEF\xBF\xBD byte\",\"answer\":\"cancel\"}");
}

TEST(TranscriptTest, TheTranscriptListsEventsInOrderAndLeavesOutProgressAndChoices) {
    std::ostringstream out;
    Transcript t(&out);
    platform::Interaction pick;
    pick.kind = platform::Interaction::Kind::Pick;
    pick.prompt = "Choose";
    pick.pickAnswer = "cancel";
    platform::Interaction choice;
    choice.kind = platform::Interaction::Kind::Choice;
    platform::Interaction dialog;
    dialog.dialog = {platform::DialogKind::Error, "Error", "x", {Button::OK}};

    // Of these eight calls, only three are written: the status on pane 2, the pick and the dialog.
    // Negative panes (the progress codes), panes 0 and 4, and the Choice interaction are all left
    // out.
    t.AddStatus(-5, "Optimizing");
    t.AddStatus(2, "Ready");
    t.Add(pick);
    t.Add(choice);
    t.AddStatus(-7, "");
    t.Add(dialog);
    t.AddStatus(0, "nothing");
    t.AddStatus(4, "nothing");

    EXPECT_EQ(out.str(), StatusLine(2, "Ready") + "\n" + PickLine("Choose", "cancel") + "\n" +
                             DialogLine(dialog.dialog, Button::OK) + "\n");

    // A null stream stands for a run without --transcript; Add and Flush must then simply do
    // nothing.
    Transcript none(nullptr);  // no --transcript: nothing to write, nothing fails
    none.Add(pick);
    none.Flush();
}

TEST(StatusDisplayTest, ProgressCountsOnePercentAStepAndClearsItsLine) {
    std::ostringstream out;
    StatusDisplay display(&out);
    display.Update(-3, "");
    // Code -5 starts progress with its text, and each -7 adds one percent. After 37 steps the line
    // reads "Optimizing 37%".
    display.Update(-5, "Optimizing");
    for (int i = 0; i < 37; ++i) display.Update(-7, "");
    EXPECT_EQ(display.Percent(), 37);
    EXPECT_NE(out.str().rfind("Optimizing 37%"), std::string::npos);
    display.Update(-6, "");
    display.Update(-4, "");
    // After -6 and -4 the output ends with a carriage return and the terminal's erase-line
    // sequence, so no stale percentage is left on screen.
    EXPECT_EQ(out.str().substr(out.str().size() - 4), "\r\x1b[K");

    StatusDisplay none(nullptr);
    // With a null stream, Update and Finish must run without writing anywhere.
    none.Update(3, "text");  // no terminal: nothing shown anywhere
    none.Finish();
}

}  // namespace

}  // namespace tessaro::test
