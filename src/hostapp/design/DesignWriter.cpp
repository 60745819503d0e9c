// SerializeDesign: a design in the file's canonical layout. Every key is written, defaults
// included, in the order of the tables in DesignFields.h, so that a design has exactly one
// text. This file says how each spelling of a value is written.
#include <charconv>
#include <cmath>
#include <stdexcept>

#include "hostapp/design/DesignFields.h"
#include "hostapp/design/DesignFile.h"
#include "hostapp/design/DesignRules.h"
#include "hostapp/design/JsonLayout.h"

namespace hostapp::design {

namespace {

using detail::LayerUse;
using detail::LayoutNode;

// Wraps a string as a quoted JSON string node, unlike the Raw nodes used for lengths and angles.
LayoutNode Str(const std::string& text) {
    return LayoutNode::String(text);
}

// Declared ahead because ObjectWriter's Object and List write nested objects with it, while its
// definition needs ObjectWriter complete.
template <class T>
LayoutNode WriteObject(const T& object, const std::string& path, Unit unit);

// Writes one object of a kind as the members of one JSON object, entry by entry of the kind's
// table. Paths are kept only to name a value no file can hold.
class ObjectWriter {
  public:
    // node_ and path_ are held by reference, so the node and the path string must outlive the
    // writer; WriteObject and SerializeDesign keep both alive for the writer's whole use.
    ObjectWriter(LayoutNode& node, const std::string& path, Unit unit)
        : node_(node), path_(path), unit_(unit) {}

    void Text(const char* key, const std::string& text) { node_.Add(key, Str(text)); }
    // Name, Net and RequiredNet write exactly as Text does; on writing, only the table's choice of
    // method tells them apart.
    void Name(const char* key, const std::string& text) { Text(key, text); }
    void Net(const char* key, const std::string& net) { Text(key, net); }
    void RequiredNet(const char* key, const std::string& net) { Text(key, net); }
    void Switch(const char* key, bool flag) { node_.Add(key, LayoutNode::Bool(flag)); }
    // The last two arguments are not used here; the number is written as it is stored.
    void Whole(const char* key, int number, int, int) {
        node_.Add(key, LayoutNode::Integer(number));
    }
    void Point(const char* key, const design::Point& point) { node_.Add(key, At(point)); }
    void Size(const char* key, std::int32_t length) { node_.Add(key, Length(length)); }

    // Writes [x, y], each a length in the design's unit.
    void Sizes(const char* key, std::int32_t x, std::int32_t y) {
        LayoutNode sizes = LayoutNode::Array();
        sizes.Add(Length(x)).Add(Length(y));
        node_.Add(key, std::move(sizes));
    }

    void Angle(const char* key, double degrees) {
        if (!std::isfinite(degrees)) {
            throw std::invalid_argument(Path(key) + ": angle is not finite");
        }
        if (degrees == 0) degrees = 0;  // one text for zero: "-0" would not read back signed
        char buffer[64];
        // With no precision given, to_chars writes the shortest text that reads back to the same
        // double, e.g. 90.0 as "90" and 45.5 as "45.5".
        const auto written = std::to_chars(buffer, buffer + sizeof buffer, degrees);
        node_.Add(key, LayoutNode::Raw(std::string(buffer, written.ptr)));
    }

    // An empty text leaves the key out altogether.
    void OptionalText(const char* key, const std::string& text) {
        if (!text.empty()) Text(key, text);
    }

    // Zero, and -0 too since it compares equal, leaves the key out.
    void OptionalAngle(const char* key, double degrees) {
        if (degrees != 0) Angle(key, degrees);
    }

    void Layer(const char* key, int layer, LayerUse use) {
        if (!detail::LayerAllowed(layer, use)) {
            // The message carries the pointer path, e.g. "/pads/2/layer: layer 5 cannot be written
            // here" for a pad on a mid layer.
            throw std::invalid_argument(Path(key) + ": layer " + std::to_string(layer) +
                                        " cannot be written here");
        }
        node_.Add(key, Str(LayerToText(layer)));
    }

    // Unlike the other Optional methods, this always writes the key, checked as a signal layer.
    void OptionalLayer(const char* key, int layer) { Layer(key, layer, LayerUse::Signal); }

    template <class E, std::size_t N>
    void Choice(const char* key, E choice, const detail::Word<E> (&words)[N], const char*) {
        // A value missing from the list is written as the list's first word; the last argument is
        // not used here.
        node_.Add(key, Str(detail::TextOf(words, choice)));
    }

    void Outline(const char* key, const std::vector<design::Point>& points) {
        LayoutNode outline = LayoutNode::Array();
        for (const design::Point& point : points) outline.Add(At(point));
        node_.Add(key, std::move(outline));
    }

    void Nets(const char* key, const std::vector<std::string>& names) { Texts(key, names); }

    void Texts(const char* key, const std::vector<std::string>& texts) {
        LayoutNode list = LayoutNode::Array();
        for (const std::string& text : texts) list.Add(Str(text));
        node_.Add(key, std::move(list));
    }

    template <class T>
    void Object(const char* key, const T& object) {
        // The nested object's path is this object's path plus the key.
        node_.Add(key, WriteObject(object, Path(key), unit_));
    }

    template <class T>
    void Optional(const char* key, const std::optional<T>& object) {
        if (object) Object(key, *object);
    }

    template <class T>
    void List(const char* key, const std::vector<T>& objects) {
        const std::string path = Path(key);
        LayoutNode list = LayoutNode::Array();
        for (std::size_t i = 0; i < objects.size(); ++i) {
            // Each element's path ends in its index, e.g. "/tracks/3".
            list.Add(WriteObject(objects[i], path + "/" + std::to_string(i), unit_));
        }
        node_.Add(key, std::move(list));
    }

    void JsonArray(const char* key, const std::string& json) {
        // An empty string stands for no elements and is written as [].
        if (json.empty()) {
            node_.Add(key, LayoutNode::Array());
            return;
        }
        detail::Json value;
        try {
            value = detail::Json::parse(json);
        } catch (const nlohmann::json::exception& error) {
            throw std::invalid_argument(Path(key) + ": not JSON: " + error.what());
        }
        if (!value.is_array()) throw std::invalid_argument(Path(key) + ": not a JSON array");
        node_.Add(key, LayoutNode::FromJson(value));
    }

    // Written values were judged when they were read or made.
    template <class Rule>
    void Check(const char*, const Rule&) {}
    // Like Check, this does nothing when writing.
    void Distinct(const char*, const std::string&, const char*, const char*) {}

  private:
    // PointerStep escapes '~' as "~0" and '/' as "~1", so key "a/b" gives "/a~1b".
    std::string Path(const char* key) const { return path_ + detail::PointerStep(key); }

    LayoutNode Length(std::int32_t value) const {
        // LengthToText picks the fewest decimals that read back to the same internal value, e.g.
        // 10000 is "1" in mil and "0.0254" in mm.
        return LayoutNode::Raw(LengthToText(value, unit_));
    }

    LayoutNode At(const design::Point& point) const {
        LayoutNode node = LayoutNode::Array();
        node.Add(Length(point.x)).Add(Length(point.y));
        return node;
    }

    LayoutNode& node_;
    const std::string& path_;
    Unit unit_;
};

template <class T>
LayoutNode WriteObject(const T& object, const std::string& path, Unit unit) {
    LayoutNode node = LayoutNode::Object();
    ObjectWriter writer(node, path, unit);
    // Fields walks the kind's table, calling one writer method per entry in table order.
    detail::Fields(writer, object);
    return node;
}

}  // namespace

std::string SerializeDesign(const DesignData& design) {
    LayoutNode root = LayoutNode::Object();
    root.Add(detail::kFormatKey, Str(detail::kFormatName));
    root.Add(detail::kVersionKey, LayoutNode::Integer(detail::kFormatVersion));
    // Lengths in every object below are written in this same unit.
    root.Add(detail::kUnitKey, Str(UnitToText(design.unit)));
    // A named local rather than a temporary, because the writer keeps a reference to the path for
    // as long as it is used.
    const std::string rootPath;
    ObjectWriter writer(root, rootPath, design.unit);
    detail::Fields(writer, design);
    return root.Write();
}

}  // namespace hostapp::design
