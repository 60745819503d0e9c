// ParseDesign: a design file's text to DesignData. Every value is checked where it is read and
// the first problem ends reading with its JSON pointer; the caller gets a whole design or an
// error, never a part of one. What each kind of object holds is in DesignFields.h; this file
// says how each spelling of a value is read and checked.
#include <algorithm>
#include <cctype>
#include <map>
#include <set>
#include <stdexcept>
#include <string_view>
#include <tuple>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "hostapp/design/DesignFields.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/design/DesignRules.h"
#include "hostapp/design/StrictJson.h"
#include "hostapp/text/Printable.h"

namespace hostapp::design {

namespace {

using detail::ChildPath;
using detail::FailAt;
using detail::Json;
using detail::LayerUse;

std::string Quoted(const std::string& text) {
    return "\"" + text::Clipped(text) + "\"";
}

// Names the kind of a JSON value for the "found ..." half of messages; integer, unsigned and
// floating numbers all read as "a number".
std::string Describe(const Json& value) {
    switch (value.type()) {
        case Json::value_t::null:
            return "null";
        case Json::value_t::boolean:
            return "a boolean";
        case Json::value_t::number_integer:
        case Json::value_t::number_unsigned:
        case Json::value_t::number_float:
            return "a number";
        case Json::value_t::string:
            return "a string";
        case Json::value_t::array:
            return "an array";
        case Json::value_t::object:
            return "an object";
        default:
            return "an unexpected value";
    }
}

// Messages read like "expected a string, found a number".
[[noreturn]] void WrongType(const std::string& path, const char* expected, const Json& found) {
    FailAt(path, std::string("expected ") + expected + ", found " + Describe(found));
}

// Designators, unique ids and file names compare without regard to ASCII case in the host.
std::string Folded(std::string text) {
    // Each byte goes through unsigned char first, since std::tolower is undefined for negative
    // values other than EOF, which plain char bytes above 127 are where char is signed.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// What a value is, with an array's length.
std::string Sized(const Json& value) {
    // For [1, 2, 3] this gives "an array of 3"; any other value gets its Describe text.
    return value.is_array() ? "an array of " + std::to_string(value.size()) : Describe(value);
}

// Checks the type first, then refuses the first key, in the object's iteration order, that is not
// in `keys`, at that key's own path. Listed keys that are absent are left to the table entries to
// judge.
void ExpectObject(const Json& value, const std::string& path,
                  const std::vector<std::string_view>& keys) {
    if (!value.is_object()) WrongType(path, "an object", value);
    for (const auto& [key, member] : value.items()) {
        if (std::find(keys.begin(), keys.end(), key) == keys.end()) {
            FailAt(ChildPath(path, key), "unknown key " + Quoted(key));
        }
    }
}

// Returns a pointer into the object, or nullptr when the key is absent; every caller reaches it
// only after the value is known to be an object.
const Json* Find(const Json& object, const char* key) {
    const auto it = object.find(key);
    return it == object.end() ? nullptr : &*it;
}

// A missing key is reported at the path it would have had, such as "/board/tracks/3/layer", not at
// its parent.
const Json& Need(const Json& object, const std::string& path, const char* key) {
    const Json* value = Find(object, key);
    if (value == nullptr) FailAt(ChildPath(path, key), "required key is missing");
    return *value;
}

// Absent optional arrays read as this.
const Json& EmptyArray() {
    // A function-local static, so the reference returned outlives every caller; loops over it run
    // zero times.
    static const Json empty = Json::array();
    return empty;
}

// Absent gives the empty array, but a key present with any non-array value, null included, is
// refused.
const Json& ArrayOf(const Json& object, const std::string& path, const char* key) {
    const Json* value = Find(object, key);
    if (value == nullptr) return EmptyArray();
    if (!value->is_array()) WrongType(ChildPath(path, key), "an array", *value);
    return *value;
}

// Strings only; a number such as 5 is refused, not converted.
std::string StringValue(const Json& value, const std::string& path) {
    if (!value.is_string()) WrongType(path, "a string", value);
    return value.get<std::string>();
}

// Only integer JSON numbers pass, so 2.0 is refused. A value of the unsigned kind is compared with
// max as unsigned, so one beyond the long long range is caught before it is converted.
long long IntegerValue(const Json& value, const std::string& path, long long min, long long max) {
    if (!value.is_number_integer()) WrongType(path, "a whole number", value);
    const bool tooLarge = value.is_number_unsigned() ? value.get<unsigned long long>() >
                                                           static_cast<unsigned long long>(max)
                                                     : value.get<long long>() > max;
    if (tooLarge || (!value.is_number_unsigned() && value.get<long long>() < min)) {
        FailAt(path, "must be between " + std::to_string(min) + " and " + std::to_string(max));
    }
    return value.get<long long>();
}

// Reads a string and looks it up in `words`; an unknown word fails with the word quoted and the
// alternatives from detail::Alternatives in parentheses.
template <class E, std::size_t N>
E ChoiceValue(const Json& value, const std::string& path, const detail::Word<E> (&words)[N],
              const char* what) {
    const std::string text = StringValue(value, path);
    const std::optional<E> known = detail::ValueOf(words, text);
    if (!known) {
        FailAt(path, std::string("unknown ") + what + " " + Quoted(text) + " (expected " +
                         detail::Alternatives(words) + ")");
    }
    return *known;
}

// Any JSON number is taken, fractions included. The sign is judged in the file's unit before
// ToInternal rounds it, and a value ToInternal refuses as out of range fails here with a path
// instead of escaping as std::out_of_range. With `size` set, -0.5 is refused while -0.0 passes, as
// it is not below zero.
std::int32_t LengthValue(const Json& value, const std::string& path, bool size, Unit unit) {
    if (!value.is_number()) WrongType(path, "a number", value);
    const double number = value.get<double>();
    if (size && number < 0) FailAt(path, "a size must not be negative");
    try {
        return ToInternal(number, unit);
    } catch (const std::out_of_range&) {
        FailAt(path, "beyond the board's coordinate range");
    }
}

// Two numbers in an array: a point, or a pad's two sizes.
std::pair<std::int32_t, std::int32_t> PairValue(const Json& value, const std::string& path,
                                                bool size, Unit unit) {
    // The message names the expected order, [x, y] or [width, height], and each number fails at
    // its own index path, such as ".../size/1" for a bad height.
    if (!value.is_array() || value.size() != 2) {
        FailAt(path, std::string("expected an array of two numbers [") +
                         (size ? "width, height" : "x, y") + "], found " +
                         (value.is_array() ? "an array of " + std::to_string(value.size())
                                           : Describe(value)));
    }
    return {LengthValue(value[0], ChildPath(path, 0), size, unit),
            LengthValue(value[1], ChildPath(path, 1), size, unit)};
}

Point PointValue(const Json& value, const std::string& path, Unit unit) {
    const auto [x, y] = PairValue(value, path, false, unit);
    return Point{x, y};
}

// Strings go through LayerFromText and whole numbers through IsDesignLayer; floating numbers such
// as 1.0 are refused as the wrong type. The checks for `use` come after both, so a name and its
// number meet the same refusal.
int LayerValue(const Json& value, const std::string& path, LayerUse use) {
    int layer = 0;
    if (value.is_string()) {
        const std::string name = value.get<std::string>();
        const std::optional<int> number = LayerFromText(name);
        if (!number) {
            FailAt(path, "unknown layer " + Quoted(name) +
                             " (layers are \"top\", \"bottom\", \"mid1\"..\"mid30\", \"multi\" "
                             "or the numbers 1..32 and 74)");
        }
        layer = *number;
    } else if (value.is_number_integer()) {
        // An unsigned value above 74 is set to 0 and refused through `known`, so a huge number is
        // never narrowed into int.
        const bool known = !value.is_number_unsigned() || value.get<unsigned long long>() <= 74;
        layer = known ? static_cast<int>(value.get<long long>()) : 0;
        if (!known || !IsDesignLayer(layer)) {
            FailAt(path, "unknown layer " + value.dump() +
                             " (layer numbers are 1 top, 2..31 mid, 32 bottom, 74 multi)");
        }
    } else {
        WrongType(path, "a layer name or number", value);
    }
    // The messages name top, bottom and multi as pad layers and refuse multi for signal objects;
    // which numbers pass is decided by detail::IsPadLayer and detail::IsSignalLayer.
    if (use == LayerUse::Pad && !detail::IsPadLayer(layer)) {
        FailAt(path,
               "a pad sits on \"top\", \"bottom\" or \"multi\", not " + Quoted(LayerToText(layer)));
    }
    if (use == LayerUse::Signal && !detail::IsSignalLayer(layer)) {
        FailAt(path,
               "\"multi\" is not a layer this object can lie on (use \"top\", "
               "\"bottom\" or \"mid1\"..\"mid30\")");
    }
    return layer;
}

// What reading one file keeps from its start to its end.
struct ReadState {
    // Set from the root's "unit" key before any length is read; every Point, Size and Sizes entry
    // converts with it.
    Unit unit = Unit::Millimetre;
    bool hasBoard = false;  // without a board there is no net list to check names against
    // Lookup set for CheckNet; netOrder holds the same names in file order, which the Nets entry
    // copies into the board.
    std::unordered_set<std::string> nets;
    std::vector<std::string> netOrder;
    // One entry per list being read, innermost last: for each key a Distinct entry names, the
    // folded values its objects have had and the path of the object that had each first.
    std::vector<std::map<std::string, std::unordered_map<std::string, std::string>>> lists;
};

// The keys of a kind's table: every other key of its objects is refused.
class KeyList {
  public:
    // Walking a table with KeyList collects its keys in table order. Check and Distinct add none,
    // as they name keys another entry has already added. The views point at the tables' string
    // literals, which live for the whole program.
    std::vector<std::string_view> keys;

    void Text(const char* key, const auto&...) { keys.emplace_back(key); }
    void Name(const char* key, const auto&...) { keys.emplace_back(key); }
    void Net(const char* key, const auto&...) { keys.emplace_back(key); }
    void RequiredNet(const char* key, const auto&...) { keys.emplace_back(key); }
    void Switch(const char* key, const auto&...) { keys.emplace_back(key); }
    void Whole(const char* key, const auto&...) { keys.emplace_back(key); }
    void Point(const char* key, const auto&...) { keys.emplace_back(key); }
    void Size(const char* key, const auto&...) { keys.emplace_back(key); }
    void Sizes(const char* key, const auto&...) { keys.emplace_back(key); }
    void Angle(const char* key, const auto&...) { keys.emplace_back(key); }
    void Layer(const char* key, const auto&...) { keys.emplace_back(key); }
    void OptionalLayer(const char* key, const auto&...) { keys.emplace_back(key); }
    void Choice(const char* key, const auto&...) { keys.emplace_back(key); }
    void Outline(const char* key, const auto&...) { keys.emplace_back(key); }
    void Nets(const char* key, const auto&...) { keys.emplace_back(key); }
    void Texts(const char* key, const auto&...) { keys.emplace_back(key); }
    void Object(const char* key, const auto&...) { keys.emplace_back(key); }
    void Optional(const char* key, const auto&...) { keys.emplace_back(key); }
    void List(const char* key, const auto&...) { keys.emplace_back(key); }
    void Mark(const char* key, const auto&...) { keys.emplace_back(key); }
    void SomeList(const char* key, const auto&...) { keys.emplace_back(key); }
    void FlagPairs(const char* key, const auto&...) { keys.emplace_back(key); }
    void NamedValues(const char* key, const auto&...) { keys.emplace_back(key); }
    void OptionalText(const char* key, const auto&...) { keys.emplace_back(key); }
    void OptionalAngle(const char* key, const auto&...) { keys.emplace_back(key); }
    void Check(const char*, const auto&...) {}
    void Distinct(const char*, const auto&...) {}
};

template <class T>
const std::vector<std::string_view>& KeysOf() {
    // Built once per kind, on first use, from a default-built const object whose values are
    // ignored; the function-local static is initialised only once, even across threads.
    static const std::vector<std::string_view> keys = [] {
        KeyList list;
        const T sample{};
        detail::Fields(list, sample);
        return list.keys;
    }();
    return keys;
}

// Declared ahead because ObjectReader's Object, Optional, List and SomeList recurse into it.
template <class T>
void ReadObject(ReadState& state, const Json& value, const std::string& path, T& object);

// Reads one JSON object into one object of a kind, entry by entry of the kind's table.
class ObjectReader {
  public:
    // Holds references only, so `path_` must outlive the reader. In List the path is a temporary
    // from ChildPath, which lasts until the ReadObject call using it returns.
    ObjectReader(ReadState& state, const Json& object, const std::string& path)
        : state_(state), object_(object), path_(path) {}

    // Absent leaves the member as it was; present, it must be a string, and "" is accepted.
    void Text(const char* key, std::string& text) const {
        if (const Json* value = Find(object_, key)) text = StringValue(*value, At(key));
    }

    // Unlike Text, the key must be present and the string non-empty; both failures point at the
    // key.
    void Name(const char* key, std::string& text) const {
        text = StringValue(Need(object_, path_, key), At(key));
        if (text.empty()) FailAt(At(key), "must not be empty");
    }

    // "" and absence both pass CheckNet, as they name no net.
    void Net(const char* key, std::string& net) const {
        Text(key, net);
        CheckNet(net, At(key));
    }

    void RequiredNet(const char* key, std::string& net) const {
        Name(key, net);
        CheckNet(net, At(key));
    }

    // Only JSON true and false pass; 0, 1 or "true" are refused at the key.
    void Switch(const char* key, bool& flag) const {
        const Json* value = Find(object_, key);
        if (value == nullptr) return;
        if (!value->is_boolean()) WrongType(At(key), "true or false", *value);
        flag = value->get<bool>();
    }

    // IntegerValue has already kept the value within min..max, both of them ints, so the cast
    // keeps it.
    void Whole(const char* key, int& number, int min, int max) const {
        if (const Json* value = Find(object_, key)) {
            number = static_cast<int>(IntegerValue(*value, At(key), min, max));
        }
    }

    // Required: points, sizes, angles and layers have no default in the file.
    void Point(const char* key, design::Point& point) const {
        point = PointValue(Need(object_, path_, key), At(key), state_.unit);
    }

    void Size(const char* key, std::int32_t& length) const {
        length = LengthValue(Need(object_, path_, key), At(key), true, state_.unit);
    }

    void Sizes(const char* key, std::int32_t& x, std::int32_t& y) const {
        std::tie(x, y) = PairValue(Need(object_, path_, key), At(key), true, state_.unit);
    }

    void Angle(const char* key, double& degrees) const {
        AngleValue(Need(object_, path_, key), key, degrees);
    }

    // Reads exactly as Text; the entry differs only in how it is written.
    void OptionalText(const char* key, std::string& text) const { Text(key, text); }

    // Absent leaves the member unchanged; a present value is read as Angle reads it.
    void OptionalAngle(const char* key, double& degrees) const {
        if (const Json* value = Find(object_, key)) AngleValue(*value, key, degrees);
    }

    void Layer(const char* key, int& layer, LayerUse use) const {
        layer = LayerValue(Need(object_, path_, key), At(key), use);
    }

    // Signal layers only, so "multi" or 74 is refused here too; absent keeps the member's default.
    void OptionalLayer(const char* key, int& layer) const {
        if (const Json* value = Find(object_, key)) {
            layer = LayerValue(*value, At(key), LayerUse::Signal);
        }
    }

    template <class E, std::size_t N>
    void Choice(const char* key, E& choice, const detail::Word<E> (&words)[N],
                const char* what) const {
        if (const Json* value = Find(object_, key)) {
            choice = ChoiceValue(*value, At(key), words, what);
        }
    }

    // Needs the key, an array and at least three entries, then appends each point in order; a bad
    // one fails at its index, such as "/board/regions/0/outline/2".
    void Outline(const char* key, std::vector<design::Point>& points) const {
        const Json& outline = Need(object_, path_, key);
        const std::string path = At(key);
        if (!outline.is_array()) WrongType(path, "an array of points", outline);
        if (outline.size() < 3) {
            FailAt(path,
                   "an outline needs at least 3 points, found " + std::to_string(outline.size()));
        }
        for (std::size_t k = 0; k < outline.size(); ++k) {
            points.push_back(PointValue(outline[k], ChildPath(path, k), state_.unit));
        }
    }

    // The list itself was read and checked before everything else.
    void Nets(const char*, std::vector<std::string>& names) const { names = state_.netOrder; }

    void Texts(const char* key, std::vector<std::string>& texts) const {
        const Json& list = ArrayOf(object_, path_, key);
        // Absent keeps the member's default list; a given one replaces it. With a default of {"a"}
        // and ["b"] in the file, the result is {"b"}, not {"a", "b"}.
        if (Find(object_, key) != nullptr) texts.clear();  // a given list replaces the default
        for (std::size_t i = 0; i < list.size(); ++i) {
            texts.push_back(StringValue(list[i], ChildPath(At(key), i)));
        }
    }

    template <class T>
    void Object(const char* key, T& object) const {
        // Absent keeps the member's defaults; present, the nested object is read with the same
        // state, so its unit and nets are the file's.
        if (const Json* value = Find(object_, key)) ReadObject(state_, *value, At(key), object);
    }

    template <class T>
    void Optional(const char* key, std::optional<T>& object) const {
        if (const Json* value = Find(object_, key)) {
            // emplace builds a fresh default value, discarding any the member held, and then fills
            // it.
            ReadObject(state_, *value, At(key), object.emplace());
        }
    }

    template <class T>
    void List(const char* key, std::vector<T>& objects) const {
        const Json& list = ArrayOf(object_, path_, key);
        const std::string path = At(key);
        // Each list gets its own frame for Distinct, so duplicates are sought only among this
        // list's items: two devices may each have a pin "1", but one device may not have two. The
        // frame is not popped on failure; the state ends with the thrown error.
        state_.lists.emplace_back();
        for (std::size_t i = 0; i < list.size(); ++i) {
            // Each item starts from T's defaults, so keys it leaves out keep them.
            T object;
            ReadObject(state_, list[i], ChildPath(path, i), object);
            objects.push_back(std::move(object));
        }
        state_.lists.pop_back();
    }

    void Mark(const char* key, bool& flag) const { Switch(key, flag); }

    template <class T>
    void SomeList(const char* key, std::vector<T>& objects) const {
        // Reads exactly as List; the entry differs only when written.
        List(key, objects);
    }

    // The expected length comes from DiffKinds itself, and absence leaves the member as it was.
    // Each entry and each flag fails at its own path, such as ".../diffKinds/2/1".
    void FlagPairs(const char* key, DiffKinds& pairs) const {
        const Json* value = Find(object_, key);
        if (value == nullptr) return;
        const std::string path = At(key);
        if (!value->is_array() || value->size() != pairs.size()) {
            FailAt(path, "expected an array of " + std::to_string(pairs.size()) +
                             " pairs of true or false, found " + Sized(*value));
        }
        for (std::size_t k = 0; k < pairs.size(); ++k) {
            const Json& pair = (*value)[k];
            const std::string pairPath = ChildPath(path, k);
            if (!pair.is_array() || pair.size() != 2) {
                FailAt(pairPath, "expected an array of two booleans, found " + Sized(pair));
            }
            for (std::size_t f = 0; f < 2; ++f) {
                if (!pair[f].is_boolean())
                    WrongType(ChildPath(pairPath, f), "true or false", pair[f]);
                pairs[k][f] = pair[f].get<bool>();
            }
        }
    }

    // Appends in file order. Names may repeat and values may be empty, but a name may not be "".
    void NamedValues(const char* key, design::NamedValues& values) const {
        const Json& list = ArrayOf(object_, path_, key);
        const std::string path = At(key);
        for (std::size_t k = 0; k < list.size(); ++k) {
            const Json& pair = list[k];
            const std::string pairPath = ChildPath(path, k);
            if (!pair.is_array() || pair.size() != 2) {
                FailAt(pairPath, "expected [name, value], found " + Sized(pair));
            }
            std::string name = StringValue(pair[0], ChildPath(pairPath, 0));
            if (name.empty()) FailAt(ChildPath(pairPath, 0), "a value's name must not be empty");
            values.emplace_back(std::move(name), StringValue(pair[1], ChildPath(pairPath, 1)));
        }
    }

    // Runs at its place in the table, so the rule sees only fields read above it. The part check
    // follows both part and partCount, and the default-configuration check follows the
    // configurations list. A non-empty reason fails at the key, such as ".../part: part 3 is
    // beyond partCount 2".
    template <class Rule>
    void Check(const char* key, Rule rule) const {
        const std::string reason = rule();
        if (!reason.empty()) FailAt(At(key), reason);
    }

    void Distinct(const char* key, const std::string& value, const char* what,
                  const char* clash) const {
        // Empty values are never compared, and outside any list, as at the root, there is nothing
        // to compare with.
        if (value.empty() || state_.lists.empty()) return;
        // Keyed by the entry's key within the innermost list, with the value folded and the
        // object's path kept. "R1" at /board/components/0 and then "r1" at /board/components/3
        // fail at /board/components/3/designator with `designator "r1" is already used by
        // /board/components/0`.
        const auto [it, inserted] = state_.lists.back()[key].emplace(Folded(value), path_);
        if (!inserted) {
            FailAt(At(key),
                   std::string(what) + " " + Quoted(value) + " " + clash + " " + it->second);
        }
    }

  private:
    std::string At(const char* key) const { return ChildPath(path_, key); }

    // Any JSON number is taken, fraction or sign included, with no range check.
    void AngleValue(const Json& value, const char* key, double& degrees) const {
        if (!value.is_number()) WrongType(At(key), "a number", value);
        degrees = value.get<double>();
        if (degrees == 0) degrees = 0.0;  // one zero: "-0" writes back as "0"
    }

    // "" names no net; any other name is one of the board's nets.
    void CheckNet(const std::string& name, const std::string& path) const {
        if (!name.empty() && state_.hasBoard && state_.nets.count(name) == 0) {
            FailAt(path, "net " + Quoted(name) + " is not listed in /board/nets");
        }
    }

    ReadState& state_;
    const Json& object_;
    const std::string& path_;
};

template <class T>
void ReadObject(ReadState& state, const Json& value, const std::string& path, T& object) {
    // Keys first: an unknown key is reported before any value of the object is read.
    ExpectObject(value, path, KeysOf<T>());
    ObjectReader reader(state, value, path);
    detail::Fields(reader, object);
}

// Every document has a file name of its own (the host finds documents by path), and
// freeDocuments names documents of this design.
void CheckDocuments(const DesignData& design) {
    std::unordered_map<std::string, std::string> files;  // folded name -> path
    auto add = [&files](const std::string& file, const std::string& path) {
        const auto [it, inserted] = files.emplace(Folded(file), path);
        if (!inserted) {
            FailAt(path, "file name " + Quoted(file) + " is already used by " + it->second);
        }
    };
    if (design.project) add(design.project->file, "/project/file");
    for (std::size_t i = 0; i < design.schematics.size(); ++i) {
        add(design.schematics[i].file, ChildPath(ChildPath("/schematics", i), "file"));
    }
    for (std::size_t i = 0; i < design.libraries.size(); ++i) {
        add(design.libraries[i].file, ChildPath(ChildPath("/libraries", i), "file"));
    }
    if (design.board) add(design.board->file, "/board/file");

    std::set<std::string> listed;
    for (std::size_t i = 0; i < design.freeDocuments.size(); ++i) {
        const std::string& file = design.freeDocuments[i];
        const std::string path = ChildPath("/freeDocuments", i);
        const auto it = files.find(Folded(file));
        if (it == files.end() || it->second == "/project/file") {
            FailAt(path, "names no sheet, library or board of this design: " + Quoted(file));
        }
        if (!listed.insert(Folded(file)).second) {
            FailAt(path, Quoted(file) + " is listed twice");
        }
    }
}

// Entries that share a unique id are the sub-parts of one component: one designator, one
// part count, each part placed once.
void CheckSubParts(const std::vector<SheetData>& sheets, const std::string& base, bool single) {
    // `first` points into the sheets passed in, which nothing changes while the check runs.
    struct Seen {
        std::string path;
        const SchComponentData* first;
        std::set<int> parts;
    };
    std::unordered_map<std::string, Seen> seen;
    for (std::size_t s = 0; s < sheets.size(); ++s) {
        // A library arrives as a one-sheet vector and its own path is used as the sheet's, giving
        // "/libraries/2/components/1" rather than "/libraries/2/0/components/1".
        const std::string sheetPath = single ? base : ChildPath(base, s);
        for (std::size_t c = 0; c < sheets[s].components.size(); ++c) {
            const SchComponentData& component = sheets[s].components[c];
            const std::string path = ChildPath(ChildPath(sheetPath, "components"), c);
            // The unique id is folded, so "U1" and "u1" are one component. The first entry keeps
            // its path, its record and its part, and each later one is compared with it: part 1
            // and again part 1 of one id fail with `part 1 of "U1" is placed twice`.
            auto [it, inserted] =
                seen.emplace(Folded(component.uniqueId), Seen{path, &component, {component.part}});
            if (inserted) continue;
            Seen& first = it->second;
            if (Folded(first.first->designator) != Folded(component.designator)) {
                FailAt(ChildPath(path, "designator"), "sub-parts of " + Quoted(component.uniqueId) +
                                                          " must share one designator (" +
                                                          first.path + " has " +
                                                          Quoted(first.first->designator) + ")");
            }
            if (first.first->partCount != component.partCount) {
                FailAt(ChildPath(path, "partCount"),
                       "sub-parts of " + Quoted(component.uniqueId) +
                           " must share one partCount (" + first.path + " has " +
                           std::to_string(first.first->partCount) + ")");
            }
            if (!first.parts.insert(component.part).second) {
                FailAt(ChildPath(path, "part"), "part " + std::to_string(component.part) + " of " +
                                                    Quoted(component.uniqueId) +
                                                    " is placed twice");
            }
        }
    }
}

// The file's opening keys and the board's net list, then the tables from the root down, then
// what no single object can judge.
DesignData ReadDesign(const Json& root) {
    // Format first, then version, then unknown keys, so a file of another format is refused by its
    // format rather than by a list of keys this one does not know.
    if (!root.is_object()) WrongType("", "an object", root);
    const std::string formatPath = ChildPath("", detail::kFormatKey);
    const Json* format = Find(root, detail::kFormatKey);
    if (format == nullptr) FailAt(formatPath, "required key is missing");
    if (StringValue(*format, formatPath) != detail::kFormatName) {
        FailAt(formatPath, std::string("must be ") + Quoted(detail::kFormatName));
    }
    const Json& version = Need(root, "", detail::kVersionKey);
    // The version must be a whole number equal to kFormatVersion. The unsigned comparison catches
    // a value that conversion to long long would not keep, and 1.0 is refused as not whole.
    if (!version.is_number_integer() || version.get<long long>() != detail::kFormatVersion ||
        (version.is_number_unsigned() &&
         version.get<unsigned long long>() != detail::kFormatVersion)) {
        FailAt(ChildPath("", detail::kVersionKey),
               "version " + version.dump() + " is not supported (expected " +
                   std::to_string(detail::kFormatVersion) + ")");
    }
    // The root allows the opening keys plus the DesignData table's keys; it is not read through
    // ReadObject, whose key list would lack the opening keys.
    std::vector<std::string_view> keys = {detail::kFormatKey, detail::kVersionKey,
                                          detail::kUnitKey};
    const std::vector<std::string_view>& tableKeys = KeysOf<DesignData>();
    keys.insert(keys.end(), tableKeys.begin(), tableKeys.end());
    ExpectObject(root, "", keys);

    DesignData design;
    ReadState state;
    // Required and read before any length, since every Point and Size converts with state.unit.
    design.unit = ChoiceValue(Need(root, "", detail::kUnitKey), ChildPath("", detail::kUnitKey),
                              detail::kUnitWords, "unit");
    state.unit = design.unit;

    // Everything that names a net is checked against the board's list as it is read, so
    // the list comes first whatever its place in the file.
    if (const Json* board = Find(root, detail::kBoardKey)) {
        const std::string boardPath = ChildPath("", detail::kBoardKey);
        if (!board->is_object()) WrongType(boardPath, "an object", *board);
        state.hasBoard = true;
        const Json& nets = ArrayOf(*board, boardPath, detail::kNetsKey);
        for (std::size_t i = 0; i < nets.size(); ++i) {
            const std::string path = ChildPath(ChildPath(boardPath, detail::kNetsKey), i);
            std::string name = StringValue(nets[i], path);
            if (name.empty()) FailAt(path, "a net name must not be empty (\"\" stands for no net)");
            if (!state.nets.insert(name).second) {
                FailAt(path, "net " + Quoted(name) + " is listed twice");
            }
            state.netOrder.push_back(std::move(name));
        }
    }

    // The root's path is the empty string, and the reader holds only a reference to it, so it is
    // kept in a named local.
    const std::string rootPath;
    ObjectReader reader(state, root, rootPath);
    detail::Fields(reader, design);

    // The checks that need the whole design run last, after every object has been read and checked
    // on its own.
    CheckDocuments(design);
    CheckSubParts(design.schematics, "/schematics", false);
    for (std::size_t i = 0; i < design.libraries.size(); ++i) {
        // Each library is a collection of its own: its components pair with nothing.
        CheckSubParts({design.libraries[i]}, ChildPath("/libraries", i), true);
    }
    return design;
}

}  // namespace

// Any detail::JsonReadError raised while parsing or reading becomes a DesignFileError naming
// fileNameForErrors, with the error's JSON path and reason; other exceptions pass through
// unchanged.
DesignData ParseDesign(const std::string& text, const std::string& fileNameForErrors) {
    try {
        const Json root = detail::ParseStrictJson(text);
        return ReadDesign(root);
    } catch (const detail::JsonReadError& error) {
        throw DesignFileError(fileNameForErrors, error.jsonPath, error.reason);
    }
}

}  // namespace hostapp::design
