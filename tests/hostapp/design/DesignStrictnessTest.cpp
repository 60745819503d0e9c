// Reading refuses every kind of bad input with the JSON path of the culprit. Each case makes
// one change to a valid design (the small fixture) and names where reading must stop.
#include <gtest/gtest.h>

#include <map>

#include <nlohmann/json.hpp>
#include <string>

#include "hostapp/design/DesignFile.h"
#include "support/ParamNames.h"
#include "support/TestFiles.h"

namespace tessaro::test {
namespace {

using hostapp::design::DesignFileError;
using hostapp::design::ParseDesign;
using Json = nlohmann::ordered_json;

// One case: a single JSON Patch operation made to a fixture design, then the JSON path where
// ParseDesign must stop and a piece of text its reason must contain. The fixture is
// design-small.json unless a seventh field is given, as the configuration cases do with kConfig.
struct BadEdit {
    const char* name;
    const char* op;  // JSON patch operation on the fixture
    const char* target;
    // Parsed as JSON only when op is not "remove". Remove cases pass "" here, which is never
    // handed to Json::parse.
    const char* value;  // JSON text; unused for "remove"
    // Compared exactly with jsonPath(), so it is written as a JSON Pointer with the same ~1
    // escaping a target uses.
    const char* expectedPath;
    // Matched as a substring of reason(), so a case names only the telling words and not the whole
    // message.
    const char* reasonContains;
    const char* fixture = "design-small.json";  // the design the edit is made to
    // gtest prints a parameter through this PrintTo, so a failing case shows its name rather than
    // the struct's bytes.
    friend void PrintTo(const BadEdit& c, std::ostream* os) { *os << c.name; }
};

// Keeps each parsed fixture in a function-static map, so every fixture file is read and parsed
// once per test run however many cases use it. References into a std::map stay valid when later
// names are added. The returned value is const and patch() builds a new document, so no case sees
// another case's edit.
const Json& Fixture(const std::string& name) {
    static std::map<std::string, Json> fixtures;
    auto it = fixtures.find(name);
    if (it == fixtures.end())
        it = fixtures.emplace(name, Json::parse(ReadText(FixturePath(name)))).first;
    return it->second;
}

class DesignStrictness : public ::testing::TestWithParam<BadEdit> {};

TEST_P(DesignStrictness, RefusesWithPathAndReason) {
    const BadEdit& edit = GetParam();
    // One RFC 6902 operation. It is wrapped in an array below because patch() takes a whole patch
    // document.
    Json operation = {{"op", edit.op}, {"path", edit.target}};
    // "add" and "replace" need a value, while "remove" must go without one.
    if (std::string(edit.op) != "remove") operation["value"] = Json::parse(edit.value);
    // The edited design is dumped back to text, so ParseDesign reads it as it would read a file.
    // ordered_json keeps the fixture's key order through the round trip.
    const std::string text = Fixture(edit.fixture).patch(Json::array({operation})).dump(2);
    try {
        // If ParseDesign returns, FAIL marks the case failed. An exception other than
        // DesignFileError escapes the catch, and gtest reports it as a failure of this case.
        ParseDesign(text, "bad.json");
        FAIL() << "read without complaint";
    } catch (const DesignFileError& error) {
        // The name given to ParseDesign must come back as file(), whatever the fixture was called.
        EXPECT_EQ(error.file(), "bad.json");
        // On a mismatch the full message is printed, so the actual path and reason show together.
        EXPECT_EQ(error.jsonPath(), edit.expectedPath) << error.what();
        EXPECT_NE(error.reason().find(edit.reasonContains), std::string::npos) << error.what();
    }
}

// Cases that append with a "-" target expect the index the new entry lands at. NetListedTwice
// expects /board/nets/8, and FreeDocumentTwice expects /freeDocuments/1, so a duplicate is
// reported at its later occurrence. UnknownKeyNeedsEscaping adds the key "all/pins", which is
// spelled all~1pins in a JSON Pointer; the error path must escape it back the same way. Some cases
// pair a number with a layer field: 33 and 75 must be refused as unknown layers, while 74 must be
// refused as "multi".
const BadEdit kBadEdits[] = {
    // The file itself.
    {"FormatWrong", "replace", "/format", R"("other-design")", "/format", "tessaro-design"},
    {"FormatMissing", "remove", "/format", "", "/format", "missing"},
    {"VersionTwo", "replace", "/version", "2", "/version", "not supported"},
    {"VersionAsText", "replace", "/version", R"("1")", "/version", "not supported"},
    {"UnitUnknown", "replace", "/unit", R"("inch")", "/unit", "unknown unit"},
    {"UnitMissing", "remove", "/unit", "", "/unit", "missing"},
    {"UnknownTopKey", "add", "/boards", "{}", "/boards", "unknown key"},
    // Unknown keys anywhere, with their own path.
    {"UnknownTrackKey", "add", "/board/tracks/1/wdith", "0.2", "/board/tracks/1/wdith",
     "unknown key"},
    {"UnknownPinKey", "add", "/schematics/0/components/1/pins/0/swap", R"("1")",
     "/schematics/0/components/1/pins/0/swap", "unknown key"},
    {"UnknownKeyNeedsEscaping", "add", "/project/swapping/all~1pins", "true",
     "/project/swapping/all~1pins", "unknown key"},
    // Wrong types.
    {"LengthAsText", "replace", "/board/tracks/1/width", R"("0.25")", "/board/tracks/1/width",
     "expected a number"},
    {"SwitchAsText", "replace", "/project/saved", R"("yes")", "/project/saved",
     "expected true or false"},
    {"NameAsNumber", "replace", "/schematics/0/components/0/pins/1/pinSwap", "1",
     "/schematics/0/components/0/pins/1/pinSwap", "expected a string"},
    {"PartWithFraction", "replace", "/schematics/0/components/0/part", "1.5",
     "/schematics/0/components/0/part", "whole number"},
    {"ProjectAsArray", "replace", "/project", "[]", "/project", "expected an object"},
    {"TracksAsObject", "replace", "/board/tracks", "{}", "/board/tracks", "expected an array"},
    {"DevicesAsObject", "replace", "/devices", "{}", "/devices", "expected an array"},
    // Required keys.
    {"TrackWidthMissing", "remove", "/board/tracks/0/width", "", "/board/tracks/0/width",
     "missing"},
    {"BoardFileMissing", "remove", "/board/file", "", "/board/file", "missing"},
    {"PinDesignatorEmpty", "replace", "/schematics/0/components/0/pins/3/designator", R"("")",
     "/schematics/0/components/0/pins/3/designator", "must not be empty"},
    // Nets: every net named on the board, in the schematic or in a pair is listed.
    {"TrackNetUnlisted", "replace", "/board/tracks/1/net", R"("D9")", "/board/tracks/1/net",
     "not listed in /board/nets"},
    {"ComponentPadNetUnlisted", "replace", "/board/components/1/pads/2/net", R"("R3")",
     "/board/components/1/pads/2/net", "not listed"},
    {"FreePadNetUnlisted", "replace", "/board/pads/0/net", R"("X")", "/board/pads/0/net",
     "not listed"},
    {"ViaNetUnlisted", "replace", "/board/vias/1/net", R"("X")", "/board/vias/1/net", "not listed"},
    {"ArcNetUnlisted", "replace", "/board/arcs/0/net", R"("X")", "/board/arcs/0/net", "not listed"},
    {"FillNetUnlisted", "replace", "/board/fills/0/net", R"("X")", "/board/fills/0/net",
     "not listed"},
    {"RegionNetUnlisted", "replace", "/board/regions/0/net", R"("X")", "/board/regions/0/net",
     "not listed"},
    {"SchematicPinNetUnlisted", "replace", "/schematics/0/components/0/pins/2/net", R"("d2")",
     "/schematics/0/components/0/pins/2/net", "not listed"},
    {"ProjectPairNetUnlisted", "replace", "/project/differentialPairs/0/negative", R"("CLK_M")",
     "/project/differentialPairs/0/negative", "not listed"},
    {"BoardPairNetUnlisted", "replace", "/board/differentialPairs/0/positive", R"("CLKP")",
     "/board/differentialPairs/0/positive", "not listed"},
    {"PairOfOneNet", "replace", "/board/differentialPairs/0/negative", R"("CLK_P")",
     "/board/differentialPairs/0/negative", "two different nets"},
    {"NetListedTwice", "add", "/board/nets/-", R"("D0")", "/board/nets/8", "listed twice"},
    {"EmptyNetListed", "add", "/board/nets/0", R"("")", "/board/nets/0", "must not be empty"},
    // Layers.
    {"LayerNameUnknown", "replace", "/board/tracks/1/layer", R"("mid31")", "/board/tracks/1/layer",
     "unknown layer"},
    {"LayerNameCase", "replace", "/board/tracks/1/layer", R"("Top")", "/board/tracks/1/layer",
     "unknown layer"},
    {"LayerNumberUnknown", "replace", "/board/fills/0/layer", "33", "/board/fills/0/layer",
     "unknown layer"},
    {"LayerNumberConnections", "replace", "/board/fills/0/layer", "75", "/board/fills/0/layer",
     "unknown layer"},
    {"PadOnInnerLayer", "replace", "/board/pads/0/layer", R"("mid2")", "/board/pads/0/layer",
     "a pad sits on"},
    {"TrackOnMultiLayer", "replace", "/board/tracks/0/layer", "74", "/board/tracks/0/layer",
     "\"multi\" is not a layer"},
    {"ViaToMultiLayer", "replace", "/board/vias/0/to", R"("multi")", "/board/vias/0/to",
     "\"multi\" is not a layer"},
    {"LayerAsBoolean", "replace", "/board/regions/0/layer", "true", "/board/regions/0/layer",
     "a layer name or number"},
    // Malformed values.
    {"PointOfOneNumber", "replace", "/board/tracks/0/start", "[1]", "/board/tracks/0/start",
     "two numbers"},
    {"PointAsObject", "replace", "/board/vias/0/at", R"({"x": 1, "y": 2})", "/board/vias/0/at",
     "two numbers"},
    {"PointCoordinateAsText", "replace", "/board/pads/0/at/1", R"("5")", "/board/pads/0/at/1",
     "expected a number"},
    {"CoordinateOffTheBoard", "replace", "/board/pads/0/at/0", "1e6", "/board/pads/0/at/0",
     "coordinate range"},
    {"PadShapeUnknown", "replace", "/board/components/0/pads/1/shape", R"("oval")",
     "/board/components/0/pads/1/shape", "unknown pad shape"},
    {"PadSizeNegative", "replace", "/board/components/0/pads/1/size/1", "-0.5",
     "/board/components/0/pads/1/size/1", "negative"},
    {"TrackWidthNegative", "replace", "/board/tracks/1/width", "-0.1", "/board/tracks/1/width",
     "negative"},
    {"ViaDiameterNegative", "replace", "/board/vias/0/diameter", "-1", "/board/vias/0/diameter",
     "negative"},
    {"ArcRadiusNegative", "replace", "/board/arcs/0/radius", "-1", "/board/arcs/0/radius",
     "negative"},
    {"OutlineOfTwoPoints", "replace", "/board/regions/0/outline", "[[0, 0], [1, 1]]",
     "/board/regions/0/outline", "at least 3 points"},
    {"DisplayUnitUnknown", "replace", "/board/displayUnit", R"("inches")", "/board/displayUnit",
     "unknown display unit"},
    {"ComponentKindUnknown", "replace", "/board/components/0/kind", "7", "/board/components/0/kind",
     "between 0 and 6"},
    // Identity.
    {"BoardDesignatorTwice", "replace", "/board/components/2/designator", R"("u1")",
     "/board/components/2/designator", "already used by /board/components/0"},
    {"BoardUniqueIdTwice", "replace", "/board/components/2/uniqueId", R"("C0FFEE02")",
     "/board/components/2/uniqueId", "already used by /board/components/1"},
    {"PartBeyondPartCount", "replace", "/schematics/0/components/1/part", "3",
     "/schematics/0/components/1/part", "beyond partCount"},
    {"SubPartsDisagreeOnDesignator", "replace", "/schematics/0/components/2/designator", R"("RN2")",
     "/schematics/0/components/2/designator", "one designator"},
    {"SubPartsDisagreeOnPartCount", "replace", "/schematics/0/components/2/partCount", "3",
     "/schematics/0/components/2/partCount", "one partCount"},
    {"SubPartPlacedTwice", "replace", "/schematics/0/components/2/part", "1",
     "/schematics/0/components/2/part", "placed twice"},
    {"FileNameTwice", "replace", "/libraries/0/file", R"("Small.sch")", "/libraries/0/file",
     "already used by /schematics/0/file"},
    {"FreeDocumentUnknown", "replace", "/freeDocuments/0", R"("missing.sch")", "/freeDocuments/0",
     "names no sheet"},
    {"FreeDocumentTwice", "add", "/freeDocuments/-", R"("notes.sch")", "/freeDocuments/1",
     "listed twice"},
};

// Every entry of kBadEdits becomes one instance of RefusesWithPathAndReason.
INSTANTIATE_TEST_SUITE_P(BadEdits, DesignStrictness, ::testing::ValuesIn(kBadEdits), ByPrinted());

// Device data, FPGA sub-projects and what a sheet component says of them.
constexpr const char* kConfig = "design-config.json";
// The same test run against design-config.json. The seventh field overrides the default fixture.
// DeviceNamedTwice appends a device carrying only a name and expects the complaint at
// /devices/1/name, pointing back at /devices/0.
const BadEdit kBadConfigurationEdits[] = {
    {"DevicesNotAList", "replace", "/devices", "{}", "/devices", "expected an array", kConfig},
    {"DeviceUnknownKey", "add", "/devices/0/speed", "1", "/devices/0/speed", "unknown key",
     kConfig},
    {"DeviceWithoutName", "remove", "/devices/0/name", "", "/devices/0/name", "missing", kConfig},
    {"DeviceNamedTwice", "add", "/devices/-", R"({"name": "xc3s400-4pq208c"})", "/devices/1/name",
     "already named at /devices/0", kConfig},
    {"DevicePinWithoutNumber", "remove", "/devices/0/pins/0/number", "", "/devices/0/pins/0/number",
     "missing", kConfig},
    {"DevicePinNumberTwice", "replace", "/devices/0/pins/1/number", R"("p12")",
     "/devices/0/pins/1/number", "already used by /devices/0/pins/0", kConfig},
    {"DevicePinKindNotAFlag", "replace", "/devices/0/pins/0/clock", R"("yes")",
     "/devices/0/pins/0/clock", "true or false", kConfig},
    {"DiffTwoTexts", "replace", "/devices/0/pins/0/diff", R"(["L01", "P"])",
     "/devices/0/pins/0/diff", "three differential texts", kConfig},
    {"DiffTextNotText", "replace", "/devices/0/pins/0/diff/2", "3", "/devices/0/pins/0/diff/2",
     "a string", kConfig},
    {"DiffKindsThree", "replace", "/devices/0/pins/0/diffKinds",
     "[[true, false], [false, false], [false, false]]", "/devices/0/pins/0/diffKinds", "4 pairs",
     kConfig},
    {"DiffKindOneFlag", "replace", "/devices/0/pins/0/diffKinds/1", "[true]",
     "/devices/0/pins/0/diffKinds/1", "two booleans", kConfig},
    {"DiffKindFlagNotAFlag", "replace", "/devices/0/pins/0/diffKinds/3/1", "0",
     "/devices/0/pins/0/diffKinds/3/1", "true or false", kConfig},
    {"SubProjectWithoutFile", "remove", "/subProjects/0/file", "", "/subProjects/0/file", "missing",
     kConfig},
    {"SubProjectListedTwice", "replace", "/subProjects/1/file", R"("FPGA/top.fpgaprj")",
     "/subProjects/1/file", "already listed at /subProjects/0", kConfig},
    {"SubProjectCompilesNotAFlag", "replace", "/subProjects/0/compiles", "1",
     "/subProjects/0/compiles", "true or false", kConfig},
    {"PortWithoutName", "remove", "/subProjects/0/ports/0/name", "", "/subProjects/0/ports/0/name",
     "missing", kConfig},
    {"ConfigurationNamedTwice", "replace", "/subProjects/1/configurations/1/name", R"("a")",
     "/subProjects/1/configurations/1/name", "already named at", kConfig},
    {"DefaultConfigurationUnknown", "replace", "/subProjects/1/defaultConfiguration", R"("C")",
     "/subProjects/1/defaultConfiguration", "names no configuration", kConfig},
    {"ConstraintWithoutKind", "remove", "/subProjects/0/configurations/0/constraints/0/kind", "",
     "/subProjects/0/configurations/0/constraints/0/kind", "missing", kConfig},
    {"ValueNotAPair", "replace", "/subProjects/0/configurations/0/constraints/1/values/0",
     R"(["FPGA_PINNUM"])", "/subProjects/0/configurations/0/constraints/1/values/0",
     "[name, value]", kConfig},
    {"ValueNotText", "replace", "/subProjects/0/configurations/0/constraints/1/values/0/1", "12",
     "/subProjects/0/configurations/0/constraints/1/values/0/1", "a string", kConfig},
    {"ValueNameEmpty", "replace", "/subProjects/0/configurations/0/constraints/1/values/0/0",
     R"("")", "/subProjects/0/configurations/0/constraints/1/values/0/0", "must not be empty",
     kConfig},
    {"ContextNotAFlag", "replace", "/schematics/0/components/0/context", R"("true")",
     "/schematics/0/components/0/context", "true or false", kConfig},
    {"SubProjectLinkWithoutFile", "remove", "/schematics/0/components/0/subProject/file", "",
     "/schematics/0/components/0/subProject/file", "missing", kConfig},
    {"SubProjectLinkUnknownKey", "add", "/schematics/0/components/0/subProject/config",
     R"("Board1")", "/schematics/0/components/0/subProject/config", "unknown key", kConfig},
};

// A second instantiation of the same parameterised test. Its prefix keeps its names apart from
// BadEdits.
INSTANTIATE_TEST_SUITE_P(BadConfigurationEdits, DesignStrictness,
                         ::testing::ValuesIn(kBadConfigurationEdits), ByPrinted());

// Problems the JSON text itself has, before any design is seen.
struct BadText {
    const char* name;
    // A std::string, because most cases are built by joining kHead with the rest of the document.
    std::string text;
    // Empty for faults that belong to the text as a whole, such as empty input or a top level that
    // is not an object.
    std::string expectedPath;
    const char* reasonContains;
    friend void PrintTo(const BadText& c, std::ostream* os) { *os << c.name; }
};

class DesignTextStrictness : public ::testing::TestWithParam<BadText> {};

// Unlike the edit test, this one does not check file(). It checks only the path and the reason.
TEST_P(DesignTextStrictness, RefusesWithPathAndReason) {
    const BadText& bad = GetParam();
    try {
        ParseDesign(bad.text, "bad.json");
        FAIL() << "read without complaint";
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.jsonPath(), bad.expectedPath) << error.what();
        EXPECT_NE(error.reason().find(bad.reasonContains), std::string::npos) << error.what();
    }
}

// Builds long JSON Pointers. For NestedTooDeeply, /devices is the second level, and each "/0" goes
// one array deeper. /devices followed by 63 "/0" is level 65, the first array past the limit of
// 64, so that is where reading must stop.
std::string Repeated(const std::string& step, int times) {
    std::string text;
    for (int i = 0; i < times; ++i) text += step;
    return text;
}

// A valid header left open with a trailing ", ". Each case appends its remaining keys and the
// closing brace.
const std::string kHead = R"({"format": "tessaro-design", "version": 1, "unit": "mm", )";

// Syntax faults still carry a path where one can be placed. The dangling comma in ["A", ] fails
// where a second element would start, at /board/nets/1. 1e999 overflows a double and is reported
// at its own position. A duplicate key is reported at its second occurrence, as with "unit" and
// "file" here.
const BadText kBadTexts[] = {
    {"NotJson", "format: tessaro", "", "invalid JSON"},
    {"Empty", "", "", "invalid JSON"},
    {"TrailingText", kHead + R"("devices": []} x)", "", "invalid JSON"},
    {"NotAnObject", "[]", "", "expected an object"},
    {"SyntaxErrorInsideList", kHead + R"("board": {"file": "a.pcb", "nets": ["A", ]}})",
     "/board/nets/1", "invalid JSON"},
    {"DuplicateTopKey", kHead + R"("unit": "mil", "devices": []})", "/unit", "duplicate key"},
    {"DuplicateNestedKey", kHead + R"("board": {"file": "a.pcb", "nets": [], "file": "b.pcb"}})",
     "/board/file", "duplicate key"},
    {"NestedTooDeeply",
     kHead + R"("devices": )" + std::string(100, '[') + std::string(100, ']') + "}",
     // The root object and the devices array count as two of the 64 levels.
     "/devices" + Repeated("/0", 63), "nested deeper"},
    {"NumberTooLarge", kHead + R"("board": {"file": "a.pcb", "pads": [{"at": [1e999, 0]}]}})",
     "/board/pads/0/at/0", "invalid JSON"},
};

INSTANTIATE_TEST_SUITE_P(BadTexts, DesignTextStrictness, ::testing::ValuesIn(kBadTexts),
                         ByPrinted());

// what() joins file, path and reason with ": ". An empty track object is reported as missing
// start, the first required key the reader names for it.
TEST(DesignFileError, MessageNamesFilePathAndReason) {
    try {
        ParseDesign(kHead + R"("board": {"file": "a.pcb", "tracks": [{}]}})", "x/design.json");
        FAIL() << "read without complaint";
    } catch (const DesignFileError& error) {
        EXPECT_STREQ(error.what(), "x/design.json: /board/tracks/0/start: required key is missing");
    }
}

// The path given to ReadDesignFile comes back as file() even though nothing could be opened.
TEST(DesignFileError, ReadingAMissingFileNamesIt) {
    const std::string path = ::testing::TempDir() + "/no-such-design.json";
    try {
        hostapp::design::ReadDesignFile(path);
        FAIL() << "read a file that does not exist";
    } catch (const DesignFileError& error) {
        EXPECT_EQ(error.file(), path);
        EXPECT_NE(error.reason().find("cannot open"), std::string::npos) << error.what();
    }
}

// The temp directory exists but is a folder, so the reason names it as one rather than failing
// later as bad JSON.
TEST(DesignFileError, ReadingAFolderNamesIt) {
    try {
        hostapp::design::ReadDesignFile(::testing::TempDir());
        FAIL() << "read a folder";
    } catch (const DesignFileError& error) {
        EXPECT_NE(error.reason().find("folder"), std::string::npos) << error.what();
    }
}

// Optional keys may be left out and read as their documented defaults.
TEST(DesignDefaults, OmittedKeysTakeTheirDefaults) {
    // The smallest design that still has a project, a schematic component with one pin, a board
    // component and a via. Every key checked below is left out of it.
    const auto design = ParseDesign(kHead + R"("project": {"file": "p.prj"},
                   "schematics": [{"file": "s.sch", "components": [
                       {"uniqueId": "1", "designator": "U1", "pins": [{"designator": "1"}]}]}],
                   "board": {"file": "b.pcb", "components": [{"designator": "U1"}],
                             "vias": [{"at": [0, 0], "diameter": 0.5}]}})",
                                    "defaults.json");
    // ASSERT stops the test here, so the dereferences below never run on an absent project.
    ASSERT_TRUE(design.project);
    EXPECT_EQ(design.project->kind, "PCB");
    EXPECT_TRUE(design.project->saved && design.project->compiled && design.project->compiles);
    EXPECT_FALSE(design.project->swapping.allPins);
    EXPECT_TRUE(design.project->swapping.whereSchematicAllows);
    const auto& component = design.schematics.at(0).components.at(0);
    EXPECT_EQ(component.part, 1);
    EXPECT_EQ(component.partCount, 1);
    EXPECT_EQ(component.pins.at(0).type, "Passive");
    EXPECT_EQ(component.pins.at(0).net, "");
    ASSERT_TRUE(design.board);
    EXPECT_EQ(design.board->components.at(0).uniqueId, "");
    EXPECT_FALSE(design.board->components.at(0).pinSwap);
    // A via given no layers reads as from 1 to 32, which LayerToText names top and bottom.
    EXPECT_EQ(design.board->vias.at(0).from, 1);
    EXPECT_EQ(design.board->vias.at(0).to, 32);
    EXPECT_TRUE(design.devices.empty());
    EXPECT_TRUE(design.subProjects.empty());
}

// Without a board there is no net list to check names against.
TEST(DesignDefaults, WithoutBoardSchematicNetsAreFree) {
    const auto design = ParseDesign(kHead + R"("schematics": [{"file": "s.sch", "components": [
                       {"uniqueId": "1", "designator": "U1",
                        "pins": [{"designator": "1", "net": "A"}]}]}]})",
                                    "sheet-only.json");
    // A section left out reads as absent, not as an empty section.
    EXPECT_FALSE(design.project);
    EXPECT_FALSE(design.board);
    EXPECT_EQ(design.schematics.at(0).components.at(0).pins.at(0).net, "A");
}

}  // namespace

}  // namespace tessaro::test
