// Pictures of forms: what a person recognises is in the drawing (texts, colours, selection,
// focus, the open menu, the preview's pads), and `--form-svg` numbers and names the files.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "cli/FormPicture.h"
#include "support/FormSnapshots.h"
#include "support/TestFiles.h"

using namespace cli;

namespace tessaro::test {
namespace {

namespace fs = std::filesystem;

bool Has(const std::string& svg, const std::string& part) {
    return svg.find(part) != std::string::npos;
}

// The opening tag of the element marked with this attribute (e.g. data-key="12").
std::string TagWith(const std::string& svg, const std::string& attribute) {
    // Finds the first occurrence of the attribute, then looks back for the nearest '<'. Returns ""
    // when the attribute is absent.
    const auto at = svg.find(attribute);
    if (at == std::string::npos) return "";
    const auto open = svg.rfind('<', at);
    return svg.substr(open, svg.find('>', at) - open + 1);
}

// Texts between one element's opening tag and the next closing "</g>".
std::string GroupWith(const std::string& svg, const std::string& attribute) {
    // The result starts at the attribute, not at '<', and stops before the first "</g>" after it.
    // A nested group therefore cuts it short.
    const auto at = svg.find(attribute);
    if (at == std::string::npos) return "";
    return svg.substr(at, svg.find("</g>", at) - at);
}

TEST(FormPictureTest, ShowsTheDialogAsThePersonSeesIt) {
    const std::string svg = FormSvg(PinSwapForm());
    EXPECT_TRUE(Has(svg, ">Configure U7 Pin Swapping</text>")) << "the title bar";
    // The tab of the page being shown carries the "shown" class, while the other tab is drawn only
    // as text.
    EXPECT_TRUE(Has(svg, "class=\"tab shown\"")) << "the shown page raised";
    EXPECT_TRUE(Has(svg, ">Part Swapping</text>")) << "the other tab";
    EXPECT_FALSE(Has(svg, "Hidden Part Column")) << "another page's control";
    // Bands over columns, header captions, cell texts.
    for (const char* text : {">Pins</text>", ">Kinds</text>", ">Pin Group</text>", ">IO Pin</text>",
                             ">P12</text>", ">Bank 3</text>", ">Part 1</text>"})
        EXPECT_TRUE(Has(svg, text)) << text;
    EXPECT_TRUE(Has(svg, "class=\"band\""));
    // The column colour, the cell's own colour and the pad colour, converted from 0x00BBGGRR.
    EXPECT_TRUE(Has(svg, "fill=\"#C0FFC0\"")) << "Pin Group column";
    // GroupWith limits the search to one row. A fill found elsewhere in the picture cannot make
    // row 13 pass or row 12 fail.
    EXPECT_TRUE(Has(GroupWith(svg, "data-key=\"13\""), "fill=\"#FF0000\"")) << "row 13's Pin";
    EXPECT_FALSE(Has(GroupWith(svg, "data-key=\"12\""), "fill=\"#FF0000\""));
    EXPECT_TRUE(Has(TagWith(svg, "data-pad=\"P12\""), "fill=\"#0000FF\""));
    // Selection and focus.
    EXPECT_TRUE(Has(TagWith(svg, "data-key=\"12\""), "row selected\""));
    EXPECT_TRUE(Has(TagWith(svg, "data-key=\"14\""), "row selected focused\""));
    EXPECT_TRUE(Has(TagWith(svg, "data-key=\"13\""), "class=\"row\""));
    EXPECT_TRUE(Has(GroupWith(svg, "data-key=\"14\""), "class=\"focus\""));
    // Check cells: ticked for even rows, the check box ticked.
    EXPECT_TRUE(Has(GroupWith(svg, "data-key=\"12\""), "cell-check ticked"));
    EXPECT_FALSE(Has(GroupWith(svg, "data-key=\"13\""), "ticked"));
    EXPECT_TRUE(Has(svg, "class=\"checkbox ticked\""));
    EXPECT_TRUE(Has(svg, ">Only Show Components with Swap Information</text>"));
    EXPECT_TRUE(Has(svg, ">Used Ports</text>")) << "the combo's text";
    // Disabled controls greyed, the default button thicker, texts escaped.
    EXPECT_TRUE(Has(TagWith(svg, "data-name=\"Label_Hint\""), "disabled"));
    // The label's '<', '&' and '>' come out as entities, so a caption cannot break the SVG markup.
    EXPECT_TRUE(Has(svg, ">Pins &lt;&amp; groups&gt;</text>"));
    EXPECT_TRUE(Has(svg, "class=\"button default\""));
    EXPECT_TRUE(Has(svg, "class=\"button disabled\""));
    // The preview: component, three pads in their shapes, the selected one outlined.
    EXPECT_TRUE(Has(svg, ">U7</text>"));
    EXPECT_TRUE(Has(TagWith(svg, "data-pad=\"P13\""), "<ellipse"));
    EXPECT_TRUE(Has(TagWith(svg, "data-pad=\"P13\""), "pad selected"));
    EXPECT_FALSE(Has(TagWith(svg, "data-pad=\"P14\""), "selected"));
    // A NaN would come from a coordinate computed from missing or zero sizes.
    EXPECT_FALSE(Has(svg, "NaN"));
}

TEST(FormPictureTest, ALargeGridDrawsTheRowsThatFitAndCountsTheRest) {
    // PinSwapForm(100) gives one group row and 100 pin rows starting at P12. Thirty rows are
    // drawn: the group row plus P12 through P40, which is 29 rows. That leaves 101 - 30 = 71
    // counted in the closing line.
    const std::string svg = FormSvg(PinSwapForm(100));
    EXPECT_TRUE(Has(svg, ">P40</text>")) << "29 pin rows after the group row";
    EXPECT_FALSE(Has(svg, ">P41</text>"));
    EXPECT_TRUE(Has(svg, "\u2026 71 more rows")) << "101 rows, 30 drawn";
}

TEST(FormPictureTest, AnOpenMenuShowsItsItemsAsAMenu) {
    platform::Value items = platform::Value::MakeArray();
    // A single empty child object is enough to make an item show a submenu arrow.
    auto item = [](const char* caption, bool enabled, bool checked, bool sub) {
        platform::Value i = platform::Value::MakeObject();
        i["caption"] = caption;
        i["enabled"] = enabled;
        i["checked"] = checked;
        i["items"] = platform::Value::MakeArray();
        if (sub) i["items"].Push(platform::Value::MakeObject());
        return i;
    };
    items.Push(item("Add To Pin-Swap &Group", true, false, true));
    items.Push("-");
    items.Push(item("Show &Bus", true, true, false));
    items.Push(item("Remove", false, false, false));
    const OpenMenu menu{"PinGrid", &items};
    const std::string svg = FormSvg(PinSwapForm(), &menu);
    // The menu group is tagged with the control it opened on.
    const std::string drawn = GroupWith(svg, "class=\"menu\" data-control=\"PinGrid\"");
    ASSERT_FALSE(drawn.empty()) << svg;
    // The items are checked from the first menu element to the end of the picture, since they may
    // lie past the first "</g>".
    const std::string all = svg.substr(svg.find("class=\"menu\""));
    // The caption was "Add To Pin-Swap &Group". The '&' access-key mark is dropped from the drawn
    // text.
    EXPECT_TRUE(Has(all, ">Add To Pin-Swap Group</text>")) << "the access-key mark not drawn";
    EXPECT_TRUE(Has(all, "class=\"submenu\"")) << "an arrow to its sub-items";
    EXPECT_TRUE(Has(all, "class=\"separator\""));
    EXPECT_TRUE(Has(all, "class=\"menu-item checked\""));
    EXPECT_TRUE(Has(TagWith(all, "menu-item disabled"), "menu-item disabled"));
    EXPECT_TRUE(Has(GroupWith(all, "menu-item disabled"), "fill=\"#8C8C8C\">Remove</text>"))
        << "a disabled item grey";
    EXPECT_FALSE(Has(FormSvg(PinSwapForm()), "class=\"menu\"")) << "no menu when none is open";
}

class FormPicturesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() /
               ("tessaro-form-pictures-" +
                std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        fs::remove_all(dir_);
        fs::create_directories(dir_);
    }
    void TearDown() override { fs::remove_all(dir_); }
    fs::path dir_;
};

TEST_F(FormPicturesTest, EverySnapshotAndMenuIsAFileNumberedInOrder) {
    FormPictures pictures(dir_.string());
    const platform::FormView form = PinSwapForm();
    const platform::Value items = platform::Value::MakeArray();
    // Four events give three files, because the action event writes none. Numbers count files, not
    // events, so the menu is 002 although it is the third event.
    pictures.Add({FormEvent::Kind::Shown, &form, "", "", "", "", nullptr});
    pictures.Add({FormEvent::Kind::Action, &form, "", "select PinGrid 12", "", "", nullptr});
    pictures.Add({FormEvent::Kind::Menu, &form, "", "", "", "PinGrid", &items});
    pictures.Add({FormEvent::Kind::Closed, &form, "OK", "", "", "", nullptr});
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dir_))
        names.push_back(entry.path().filename().string());
    // The sort is needed because directory_iterator gives no order.
    std::sort(names.begin(), names.end());
    EXPECT_EQ(names, (std::vector<std::string>{"001-TConfigureComponentPinSwap-shown.svg",
                                               "002-TConfigureComponentPinSwap-menu.svg",
                                               "003-TConfigureComponentPinSwap-closed.svg"}));
    EXPECT_TRUE(Has(ReadText((dir_ / names[1]).string()), "class=\"menu\""));
    EXPECT_FALSE(pictures.Failure());
}

TEST_F(FormPicturesTest, AClassNameCannotLeaveTheFolderAndAFailedWriteIsKept) {
    platform::FormView form = PinSwapForm();
    // Each '.' and '/' of "../../escape" becomes '_', six characters, so the file stays inside
    // dir_.
    form.formClass = "../../escape";
    FormPictures pictures(dir_.string());
    pictures.Add({FormEvent::Kind::Shown, &form, "", "", "", "", nullptr});
    EXPECT_TRUE(fs::exists(dir_ / "001-______escape-shown.svg"));

    // The folder is never created, so the write fails. Add does not throw; the failure is kept for
    // Failure(), whose file() names the path.
    FormPictures nowhere((dir_ / "missing").string());
    nowhere.Add({FormEvent::Kind::Shown, &form, "", "", "", "", nullptr});
    ASSERT_TRUE(nowhere.Failure());
    EXPECT_NE(nowhere.Failure()->file().find("missing"), std::string::npos);
}

}  // namespace
}  // namespace tessaro::test
