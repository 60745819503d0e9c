// ParseSwapFile: the side file's text to SwapFile, checked where each value is read. Ids must
// survive the trip through the pin attributes: the plug-in trims them, reads "0" as no group for
// part and pair ids, and keeps them in "|"-joined texts of "name=value" entries.
#include <cstdint>
#include <map>
#include <set>

#include "hostapp/design/DesignFile.h"
#include "hostapp/design/StrictJson.h"
#include "hostapp/files/InputFile.h"
#include "hostapp/text/Printable.h"
#include "kicad/swap/NaturalOrder.h"
#include "kicad/swap/SwapFile.h"

namespace kicad {

namespace {

using hostapp::design::detail::ChildPath;
using hostapp::design::detail::FailAt;
using hostapp::design::detail::Json;

// Wraps the text, as hostapp::text::Clipped returns it, in double quotes for use inside error
// reasons.
std::string Quoted(const std::string& text) {
    return "\"" + hostapp::text::Clipped(text) + "\"";
}

// Names the JSON kind of a value for the "found ..." half of type errors; anything the first five
// tests do not match is reported as an object.
const char* Describe(const Json& value) {
    if (value.is_null()) return "null";
    if (value.is_boolean()) return "a boolean";
    if (value.is_number()) return "a number";
    if (value.is_string()) return "a string";
    if (value.is_array()) return "an array";
    return "an object";
}

// The type test is passed as a pointer to one of Json's is_ members, so one helper covers every
// kind. The value is handed back so a call can be chained, as in Expect(...).get<bool>().
const Json& Expect(const Json& value, const std::string& path, bool (Json::*is)() const noexcept,
                   const char* expected) {
    if (!(value.*is)())
        FailAt(path, std::string("expected ") + expected + ", found " + Describe(value));
    return value;
}

// Only rejects keys outside the list, failing at the child path of the first unknown one; the
// callers check whether required keys are present.
void OnlyKeys(const Json& object, const std::string& path,
              std::initializer_list<const char*> keys) {
    for (const auto& [key, value] : object.items()) {
        bool known = false;
        for (const char* k : keys) known = known || key == k;
        if (!known) FailAt(ChildPath(path, key), "unknown key " + Quoted(key));
    }
}

// Accepts only a string of at least one character and returns a copy of it, so "" fails here with
// "must not be empty".
std::string Text(const Json& value, const std::string& path) {
    const std::string& text =
        Expect(value, path, &Json::is_string, "a string").get_ref<const std::string&>();
    if (text.empty()) FailAt(path, "must not be empty");
    return text;
}

// Any byte up to and including the space counts, so tabs, newlines and other control characters do
// too; the unsigned cast keeps bytes from 128 upward from counting.
bool Blank(char c) {
    return static_cast<unsigned char>(c) <= ' ';
}

// A group id as the pin attributes will hold it: no blanks around it (they would be trimmed
// away), nothing that breaks a parameter text, and for part and pair ids never "0".
void CheckId(const std::string& id, const std::string& path, const char* kind, bool zeroIsEmpty) {
    if (id.empty()) FailAt(path, std::string("a ") + kind + " id must not be empty");
    if (Blank(id.front()) || Blank(id.back()))
        FailAt(path, std::string("a ") + kind +
                         " id must not start or end with blanks or control characters");
    if (id.find_first_of("|=") != std::string::npos)
        FailAt(path, std::string("a ") + kind + " id must not contain \"|\" or \"=\"");
    // Pin group ids are checked with zeroIsEmpty false, so "0" stays a valid pin group id.
    if (zeroIsEmpty && id == "0")
        FailAt(path, std::string("a ") + kind + " id \"0\" reads as no group");
}

// Pads and pair names once per component and kind, whatever the group.
class Seen {
  public:
    void Add(const std::string& name, const std::string& path, const std::string& group,
             const char* what, const char* kind) {
        // Names are folded to lower case before they are stored, so "a1" and "A1" clash. The map
        // keeps the group of the first use, which the error then names, and a name repeated within
        // one group fails just the same.
        const auto [it, fresh] = first_.emplace(Folded(name), group);
        if (!fresh)
            FailAt(path, std::string(what) + " " + Quoted(name) + " is already in " + kind + " " +
                             Quoted(it->second));
    }

  private:
    std::map<std::string, std::string> first_;
};

// Reads pin groups (pads) and pair groups (pair names). Each key is a group id checked by CheckId
// and each value a non-empty array of non-empty strings; kind and what only shape the error texts.
NamedLists ReadLists(const Json& object, const std::string& path, const char* kind,
                     const char* what, bool zeroIsEmpty) {
    Expect(object, path, &Json::is_object, "an object");
    NamedLists lists;
    // One Seen per call, so within this kind of group a name may appear once per component; a pad
    // can still be in both a pin group and a part group, since ReadUnits keeps its own.
    Seen seen;
    for (const auto& [id, items] : object.items()) {
        const std::string groupPath = ChildPath(path, id);
        CheckId(id, groupPath, kind, zeroIsEmpty);
        Expect(items, groupPath, &Json::is_array, "an array");
        if (items.empty())
            FailAt(groupPath, std::string("a ") + kind + " needs at least one entry");
        std::vector<std::string> names;
        for (std::size_t i = 0; i < items.size(); ++i) {
            const std::string itemPath = ChildPath(groupPath, i);
            names.push_back(Text(items[i], itemPath));
            seen.Add(names.back(), itemPath, id, what, kind);
        }
        lists.emplace_back(id, std::move(names));
    }
    return lists;
}

// Each part group is an array of units and each unit an array of pad numbers. Neither may be
// empty, and a pad may appear only once across all units of all part groups of the component.
NamedUnits ReadUnits(const Json& object, const std::string& path) {
    Expect(object, path, &Json::is_object, "an object");
    NamedUnits groups;
    Seen seen;
    for (const auto& [id, units] : object.items()) {
        const std::string groupPath = ChildPath(path, id);
        CheckId(id, groupPath, "part group", true);
        Expect(units, groupPath, &Json::is_array, "an array of units");
        if (units.empty()) FailAt(groupPath, "a part group needs at least one unit");
        std::vector<std::vector<std::string>> readUnits;
        for (std::size_t u = 0; u < units.size(); ++u) {
            const std::string unitPath = ChildPath(groupPath, u);
            Expect(units[u], unitPath, &Json::is_array, "an array of pad numbers");
            if (units[u].empty()) FailAt(unitPath, "a unit needs at least one pad");
            std::vector<std::string> pads;
            for (std::size_t i = 0; i < units[u].size(); ++i) {
                const std::string padPath = ChildPath(unitPath, i);
                pads.push_back(Text(units[u][i], padPath));
                seen.Add(pads.back(), padPath, id, "pad", "part group");
            }
            readUnits.push_back(std::move(pads));
        }
        groups.emplace_back(id, std::move(readUnits));
    }
    return groups;
}

// Every key is optional: absent flags stay false and absent groups stay empty, while a path that
// is given must be a non-empty string.
SwapComponent ReadComponent(const std::string& reference, const Json& value,
                            const std::string& path) {
    Expect(value, path, &Json::is_object, "an object");
    // The reference is the key of this object in /components, so it is not among the allowed keys.
    OnlyKeys(value, path, {"path", "pinSwap", "partSwap", "pinGroups", "partGroups", "pairGroups"});
    SwapComponent component;
    component.reference = reference;
    if (value.contains("path")) component.path = Text(value["path"], ChildPath(path, "path"));
    if (value.contains("pinSwap"))
        component.pinSwap =
            Expect(value["pinSwap"], ChildPath(path, "pinSwap"), &Json::is_boolean, "true or false")
                .get<bool>();
    if (value.contains("partSwap"))
        component.partSwap = Expect(value["partSwap"], ChildPath(path, "partSwap"),
                                    &Json::is_boolean, "true or false")
                                 .get<bool>();
    if (value.contains("pinGroups"))
        component.pinGroups =
            ReadLists(value["pinGroups"], ChildPath(path, "pinGroups"), "pin group", "pad", false);
    if (value.contains("partGroups"))
        component.partGroups = ReadUnits(value["partGroups"], ChildPath(path, "partGroups"));
    if (value.contains("pairGroups"))
        component.pairGroups = ReadLists(value["pairGroups"], ChildPath(path, "pairGroups"),
                                         "pair group", "pair", true);
    return component;
}

// Every pair needs a name, a positive net and a negative net. The two nets are compared byte for
// byte, and names must differ even ignoring case; a clash points at the JSON path of the first
// pair with that name.
std::vector<hostapp::design::DifferentialPairData> ReadPairs(const Json& value,
                                                             const std::string& path) {
    Expect(value, path, &Json::is_array, "an array");
    std::vector<hostapp::design::DifferentialPairData> pairs;
    std::map<std::string, std::size_t> names;
    for (std::size_t i = 0; i < value.size(); ++i) {
        const std::string pairPath = ChildPath(path, i);
        const Json& pair = Expect(value[i], pairPath, &Json::is_object, "an object");
        OnlyKeys(pair, pairPath, {"name", "positive", "negative"});
        hostapp::design::DifferentialPairData data;
        // Loops over pairs of key and field pointer, so the three required strings are checked and
        // read the same way.
        for (auto [key, field] :
             {std::pair{"name", &data.name}, std::pair{"positive", &data.positive},
              std::pair{"negative", &data.negative}}) {
            if (!pair.contains(key)) FailAt(ChildPath(pairPath, key), "required key is missing");
            *field = Text(pair[key], ChildPath(pairPath, key));
        }
        if (data.positive == data.negative)
            FailAt(ChildPath(pairPath, "negative"),
                   "the negative net must differ from the positive net");
        const auto [it, fresh] = names.emplace(Folded(data.name), i);
        if (!fresh)
            FailAt(ChildPath(pairPath, "name"), "pair " + Quoted(data.name) +
                                                    " is already named by " +
                                                    ChildPath(path, it->second));
        pairs.push_back(std::move(data));
    }
    return pairs;
}

SwapFile ReadRoot(const Json& root) {
    // The root is checked in order: object, known keys, then format and version before any
    // content, so a file of another format or version fails on that rather than on its contents.
    Expect(root, "", &Json::is_object, "an object");
    OnlyKeys(root, "", {"format", "version", "components", "differentialPairs", "vetoPairs"});
    if (!root.contains("format")) FailAt("/format", "required key is missing");
    if (!root["format"].is_string() ||
        root["format"].get_ref<const std::string&>() != "tessaro-kicad-swap")
        FailAt("/format", "must be \"tessaro-kicad-swap\"");
    if (!root.contains("version")) FailAt("/version", "required key is missing");
    const Json& version = root["version"];
    // Only integer JSON numbers pass, so 1.0 fails here as "a number" rather than being read as
    // version 1.
    if (!version.is_number_integer() && !version.is_number_unsigned())
        FailAt("/version", std::string("expected a whole number, found ") + Describe(version));
    // Compared as long long; any other whole number, such as 2, is refused with the number echoed
    // as dump() writes it.
    if (version.get<long long>() != 1)
        FailAt("/version", "version " + version.dump() + " is not supported (expected 1)");
    SwapFile swap;
    if (root.contains("components")) {
        const Json& components =
            Expect(root["components"], "/components", &Json::is_object, "an object");
        // Keeps the first spelling of each folded reference, so "R1" after "r1" fails and names
        // "r1".
        std::map<std::string, std::string> references;
        for (const auto& [reference, value] : components.items()) {
            const std::string path = ChildPath("/components", reference);
            if (reference.empty()) FailAt(path, "a reference must not be empty");
            const auto [it, fresh] = references.emplace(Folded(reference), reference);
            if (!fresh)
                FailAt(path, "reference " + Quoted(reference) + " is already used by " +
                                 Quoted(it->second));
            swap.components.push_back(ReadComponent(reference, value, path));
        }
    }
    if (root.contains("differentialPairs"))
        swap.differentialPairs = ReadPairs(root["differentialPairs"], "/differentialPairs");
    // Veto pairs need only be non-empty strings here; neither uniqueness nor a link to
    // differentialPairs is checked.
    if (root.contains("vetoPairs")) {
        const Json& veto = Expect(root["vetoPairs"], "/vetoPairs", &Json::is_array, "an array");
        for (std::size_t i = 0; i < veto.size(); ++i)
            swap.vetoPairs.push_back(Text(veto[i], ChildPath("/vetoPairs", i)));
    }
    return swap;
}

}  // namespace

// A JsonReadError from parsing or from the checks carries a JSON path and a reason, and is
// rethrown as DesignFileError with the given file name added.
SwapFile ParseSwapFile(const std::string& text, const std::string& fileNameForErrors) {
    using hostapp::design::DesignFileError;
    try {
        return ReadRoot(hostapp::design::detail::ParseStrictJson(text));
    } catch (const hostapp::design::detail::JsonReadError& error) {
        throw DesignFileError(fileNameForErrors, error.jsonPath, error.reason);
    }
}

// The path as given is the file name in every error. The size limit of 1 << 20, which is 1,048,576
// bytes, goes to ReadInputFile, and a read failure reported as InputError becomes a
// DesignFileError with an empty JSON path.
SwapFile ReadSwapFile(const std::string& path) {
    // A side file is a few kilobytes; a megabyte is plainly something else.
    constexpr std::uint64_t kMaxSwapFileBytes = std::uint64_t{1} << 20;
    std::string text;
    try {
        text = hostapp::files::ReadInputFile(path, kMaxSwapFileBytes);
    } catch (const hostapp::files::InputError& error) {
        throw hostapp::design::DesignFileError(path, "", error.reason());
    }
    return ParseSwapFile(text, path);
}

}  // namespace kicad
