// The person at the command line on a form, called as a form calls it: actions in order, then
// the keyboard on a terminal or Cancel without one; the transcript lines of what happened; a
// refused action ending the command with exit 2.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>
#include <sstream>

#include "cli/CommandEnd.h"
#include "cli/CommandLinePerson.h"
#include "cli/Transcript.h"
#include "support/FormSnapshots.h"

using namespace cli;
using Json = nlohmann::ordered_json;  // the lines keep their keys in order

namespace tessaro::test {
namespace {

// A person whose form events go to a transcript kept in memory.
struct Watched {
    // The lambda captures this, so a Watched must stay where it was built; a copy or move would
    // leave the watcher writing to the old transcript.
    explicit Watched(std::vector<std::string> actions, Terminal terminal = {})
        : person({}, DefaultAnswer::None, {}, nullptr, terminal) {
        person.SetFormActions(std::move(actions));
        person.SetFormWatcher([this](const FormEvent& e) { transcript.AddFormEvent(e); });
    }
    // Each event is one JSON line, so the text is split at newlines and each line parsed
    // separately. ordered_json keeps the keys in their written order for the comparisons below.
    std::vector<Json> Lines() const {
        std::vector<Json> lines;
        std::istringstream in(written.str());
        for (std::string line; std::getline(in, line);) lines.push_back(Json::parse(line));
        return lines;
    }
    std::ostringstream written;
    // Members are built in declaration order. written must come before transcript, which keeps a
    // pointer to it, and transcript must exist before person's watcher can write to it.
    Transcript transcript{&written};
    CommandLinePerson person;
};

// A two-level menu. One enabled item holds a disabled "&New" sub-item, followed by a "-" separator
// that is a bare string rather than an object. It lets the test check that nesting and separators
// survive into the transcript.
platform::Value MenuItems() {
    platform::Value items = platform::Value::MakeArray();
    platform::Value add = platform::Value::MakeObject();
    add["caption"] = "Add To Pin-Swap Group";
    add["enabled"] = true;
    add["checked"] = false;
    add["items"] = platform::Value::MakeArray();
    platform::Value fresh = platform::Value::MakeObject();
    fresh["caption"] = "&New";
    fresh["enabled"] = false;
    fresh["checked"] = false;
    add["items"].Push(fresh);
    items.Push(add);
    items.Push("-");
    return items;
}

TEST(FormPersonTest, ActionsComeInOrderAndWithoutATerminalTheFormIsCancelled) {
    // The default Terminal means there is no keyboard. Once the given actions are used up,
    // NextFormAction returns nullopt, which the form takes as Cancel.
    Watched w({"select PinGrid 12,14", "press OK"});
    const platform::FormView form = PinSwapForm();
    EXPECT_EQ(w.person.NextFormAction(form), "select PinGrid 12,14");
    EXPECT_EQ(w.person.NextFormAction(form), "press OK");
    EXPECT_EQ(w.person.NextFormAction(form), std::nullopt);
    EXPECT_EQ(w.person.NextFormAction(form), std::nullopt) << "spent actions are not repeated";
}

TEST(FormPersonTest, ShownActionMenuAndClosedAreTranscriptLinesWithTheSnapshot) {
    Watched w({});
    platform::FormView form = PinSwapForm();
    // Four calls give four lines. The caption is changed before FormClosed, so the closed line's
    // snapshot must show the new caption while the shown line keeps the old one. Each line is
    // written when its event happens.
    w.person.FormShown(form);
    w.person.FormActionTaken(form, "select PinGrid 12,14", "");
    w.person.MenuOpened(form, "PinGrid", MenuItems());
    form.caption = "Configure U7 Pin Swapping *";
    w.person.FormClosed(form, "OK");

    const std::vector<Json> lines = w.Lines();
    ASSERT_EQ(lines.size(), 4u) << w.written.str();
    const Json& shown = lines[0];
    EXPECT_EQ(shown["event"], "form");
    EXPECT_EQ(shown["form"], "TConfigureComponentPinSwap");
    EXPECT_EQ(shown["caption"], "Configure U7 Pin Swapping");
    EXPECT_EQ(shown["phase"], "shown");
    EXPECT_FALSE(shown.contains("result"));
    const Json& grid = shown["controls"]["PinGrid"];
    EXPECT_EQ(grid["columns"][1],
              (Json{{"caption", "Pin Group"}, {"band", "Pins"}, {"colour", PinGroupColour}}))
        << grid["columns"].dump();
    EXPECT_EQ(grid["rows"][0], (Json{{"group", "Bank 3"}, {"expanded", true}}));
    // Check cells are written as JSON true/false, not as the text of a value.
    EXPECT_EQ(grid["rows"][1]["cells"]["IO Pin"], true) << "check cells stay true/false";
    EXPECT_EQ(grid["selected"], (Json{"12", "14"}));
    EXPECT_EQ(grid["focused"], "14");
    EXPECT_EQ(shown["controls"]["PreviewPanel"]["padColours"]["P12"], PadColour);
    // The controls keep the form's creation order.
    std::vector<std::string> names;
    // items() on an ordered_json yields keys in insertion order, so front and back are the first
    // and last controls the form created.
    for (const auto& [name, record] : shown["controls"].items()) names.push_back(name);
    EXPECT_EQ(names.front(), "PageControl");
    EXPECT_EQ(names.back(), "Configure");

    // An action line holds only event, action and form: no snapshot of the controls, and no
    // "refused" key when the action succeeded.
    EXPECT_EQ(lines[1], (Json{{"event", "action"},
                              {"action", "select PinGrid 12,14"},
                              {"form", "TConfigureComponentPinSwap"}}));
    EXPECT_EQ(lines[2]["event"], "menu");
    EXPECT_EQ(lines[2]["control"], "PinGrid");
    EXPECT_EQ(lines[2]["items"][0]["items"][0]["caption"], "&New");
    EXPECT_EQ(lines[2]["items"][1], "-");

    EXPECT_EQ(lines[3]["phase"], "closed");
    EXPECT_EQ(lines[3]["result"], "OK");
    EXPECT_EQ(lines[3]["caption"], "Configure U7 Pin Swapping *");
    EXPECT_FALSE(w.person.Refused());
}

TEST(FormPersonTest, TheLinesKeepTheContractsKeyOrder) {
    // An empty Value gives "controls":{} in the closed line below.
    platform::FormView form{"TForm", "Caption", platform::Value()};
    // FormEvent's fields go kind, form, result, action, refusal reason, control, menu items. Here
    // only the result is set.
    FormEvent closed{FormEvent::Kind::Closed, &form, "Cancel", "", "", "", nullptr};
    EXPECT_EQ(FormEventLine(closed),
              "{\"event\":\"form\",\"form\":\"TForm\",\"caption\":\"Caption\",\"phase\":\"closed\","
              "\"result\":\"Cancel\",\"controls\":{}}");
    // The same layout with action and reason set. A refused action line gains "refused" after
    // "form".
    FormEvent refused{FormEvent::Kind::Action, &form, "",     "press Apply",
                      "no such button Apply",  "",    nullptr};
    EXPECT_EQ(FormEventLine(refused),
              "{\"event\":\"action\",\"action\":\"press Apply\",\"form\":\"TForm\","
              "\"refused\":\"no such button Apply\"}");
}

TEST(FormPersonTest, ARefusedActionIsWrittenAndEndsTheCommandWithTwo) {
    Watched w({"press Apply"});
    const platform::FormView form = PinSwapForm();
    // As a form does it: the person is told, then the refusal is thrown through the command.
    const host::Status status = LaunchForPerson(w.person, [&]() -> host::Status {
        const auto action = w.person.NextFormAction(form);
        w.person.FormActionTaken(form, *action, "no such button Apply");
        throw platform::ActionRefused(*action, "no such button Apply");
    });
    EXPECT_TRUE(host::Failed(status));
    const std::vector<Json> lines = w.Lines();
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0]["refused"], "no such button Apply");

    std::ostringstream err;
    // ExitBadArguments is the exit code 2 named in the test's title. The message puts the action
    // before the reason.
    EXPECT_EQ(StoppedByPerson(w.person, err), ExitBadArguments);
    EXPECT_EQ(err.str(), "tessaro: action refused: press Apply: no such button Apply\n");
}

TEST(FormPersonTest, ARefusalCaughtInsideThePlugInStillEndsWithTwo) {
    Watched w({});
    const platform::FormView form = PinSwapForm();
    // The plug-in's entry swallows every exception and reports success.
    const host::Status status = LaunchForPerson(w.person, [&] {
        w.person.FormActionTaken(form, "menu PinGrid Add To Pin-Swap Group>&New",
                                 "menu item is disabled");
        return host::S_OK;
    });
    EXPECT_FALSE(host::Failed(status));
    std::ostringstream err;
    EXPECT_EQ(StoppedByPerson(w.person, err), ExitBadArguments);
    EXPECT_NE(err.str().find("menu item is disabled"), std::string::npos) << err.str();
}

TEST(FormPersonTest, ARefusalThatNobodyToldThePersonOfIsKeptToo) {
    Watched w({});
    // Nothing calls FormActionTaken here. The refusal is kept only because the exception passed
    // through LaunchForPerson, and its reason is available from Refused().
    LaunchForPerson(w.person, []() -> host::Status {
        throw platform::ActionRefused("focus PinGrid 99", "no such row 99");
    });
    ASSERT_TRUE(w.person.Refused());
    EXPECT_EQ(w.person.Refused()->reason, "no such row 99");
}

TEST(FormPersonTest, ACommandThePersonDidNotStopEndsAsItWould) {
    Watched w({"press OK"});
    const platform::FormView form = PinSwapForm();
    // An action reported with an empty reason is not a refusal. StoppedByPerson then returns
    // nullopt and writes nothing, and the command's own result stands.
    LaunchForPerson(w.person, [&] {
        w.person.FormActionTaken(form, "press OK", "");
        return host::S_OK;
    });
    std::ostringstream err;
    EXPECT_EQ(StoppedByPerson(w.person, err), std::nullopt);
    EXPECT_EQ(err.str(), "");
}

// The keyboard route: the form drawn as text, then a line read; "help" lists the actions.
struct Keyboard {
    explicit Keyboard(const std::string& typed) : in(typed) {}
    // The third member is called each time the screen would be cleared; cleared counts those
    // calls.
    Terminal AsTerminal() {
        return Terminal{&in, &out, [this] { ++cleared; }, nullptr};
    }
    std::istringstream in;
    std::ostringstream out;
    int cleared = 0;
};

TEST(FormPersonTest, OnATerminalTheFormIsDrawnAndTheNextActionTyped) {
    // Typed input: "help", a line padded with blanks, then an empty line.
    Keyboard keyboard("help\n  sort PinGrid Pin desc  \n\n");
    Watched w({"page Pin Swapping"}, keyboard.AsTerminal());
    const platform::FormView form = PinSwapForm();
    // Given actions are served before the keyboard is read, so nothing is printed and nothing is
    // cleared yet.
    EXPECT_EQ(w.person.NextFormAction(form), "page Pin Swapping");
    EXPECT_EQ(keyboard.out.str(), "") << "given actions go first, without asking";

    // The actions are used up, so the screen is cleared once and the form is drawn. "help" prints
    // the action list and another line is read, and that line arrives with its blanks trimmed.
    EXPECT_EQ(w.person.NextFormAction(form), "sort PinGrid Pin desc");
    const std::string shown = keyboard.out.str();
    EXPECT_EQ(keyboard.cleared, 1);
    EXPECT_NE(shown.find("Configure U7 Pin Swapping"), std::string::npos) << shown;
    EXPECT_NE(shown.find("preview-select DESIGNATOR"), std::string::npos) << "help: " << shown;
    EXPECT_LT(shown.find("Configure U7"), shown.find("preview-select")) << "form before help";

    // An empty line gives nullopt. After that the input stream is exhausted, and end of input
    // gives nullopt too.
    EXPECT_EQ(w.person.NextFormAction(form), std::nullopt) << "an empty line cancels";
    EXPECT_EQ(w.person.NextFormAction(form), std::nullopt) << "so does the end of input";
}

}  // namespace
}  // namespace tessaro::test
