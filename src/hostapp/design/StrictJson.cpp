#include "hostapp/design/StrictJson.h"

#include <unordered_set>
#include <vector>

namespace hostapp::design::detail {

namespace {

// Builds the tree from the parser's events and follows them to know where it is, so that
// duplicate keys and syntax errors can be reported by path. The library keeps the last of
// duplicate keys silently, which would hide a typing mistake in a hand-written design. (The
// library's own parser with a callback would do the same, but it looks through every value
// already read into the enclosing object or array each time an object ends, which on a large
// design's long arrays takes longer than the rest of the reading.)
class TrackingParser {
  public:
    using Dom = nlohmann::detail::json_sax_dom_parser<Json>;

    explicit TrackingParser(Json& root) : dom_(root, /*allow_exceptions=*/true) {}

    std::string Path() const {
        std::string path;
        for (const Frame& frame : frames_) {
            if (frame.array) {
                path += PointerStep(frame.index);
            } else if (frame.hasKey) {
                path += PointerStep(frame.key);
            }
        }
        return path;
    }

    bool null() { return Done(dom_.null()); }
    bool boolean(bool value) { return Done(dom_.boolean(value)); }
    bool number_integer(Json::number_integer_t value) { return Done(dom_.number_integer(value)); }
    bool number_unsigned(Json::number_unsigned_t value) {
        return Done(dom_.number_unsigned(value));
    }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return Done(dom_.number_float(value, text));
    }
    bool string(Json::string_t& value) { return Done(dom_.string(value)); }
    bool binary(Json::binary_t& value) { return Done(dom_.binary(value)); }

    bool start_object(std::size_t elements) {
        Push(false);
        return dom_.start_object(elements);
    }
    bool key(Json::string_t& key) {
        Frame& frame = frames_.back();
        if (!frame.keys.insert(key).second) {
            frame.key = key;
            frame.hasKey = true;
            throw JsonReadError{Path(), "duplicate key \"" + key + "\""};
        }
        frame.key = key;
        frame.hasKey = true;
        return dom_.key(key);
    }
    bool end_object() {
        const bool result = dom_.end_object();
        frames_.pop_back();
        return Done(result);
    }
    bool start_array(std::size_t elements) {
        Push(true);
        return dom_.start_array(elements);
    }
    bool end_array() {
        const bool result = dom_.end_array();
        frames_.pop_back();
        return Done(result);
    }

    template <class Exception>
    bool parse_error(std::size_t position, const std::string& token, const Exception& error) {
        return dom_.parse_error(position, token, error);
    }

  private:
    struct Frame {
        bool array = false;
        std::size_t index = 0;
        bool hasKey = false;
        std::string key;
        std::unordered_set<std::string> keys;
    };

    void Push(bool array) {
        if (frames_.size() >= kMaxJsonDepth) {
            throw JsonReadError{Path(),
                                "nested deeper than " + std::to_string(kMaxJsonDepth) + " levels"};
        }
        frames_.push_back(Frame{array, 0, false, {}, {}});
    }

    // An element of the enclosing array is complete.
    bool Done(bool result) {
        if (!frames_.empty() && frames_.back().array) ++frames_.back().index;
        return result;
    }

    Dom dom_;
    std::vector<Frame> frames_;
};

// The library's message without its "[json.exception...] " tag.
std::string LibraryReason(const std::exception& error) {
    std::string text = error.what();
    if (!text.empty() && text.front() == '[') {
        const std::size_t end = text.find("] ");
        if (end != std::string::npos) text.erase(0, end + 2);
    }
    return text;
}

}  // namespace

std::string PointerStep(const std::string& key) {
    std::string step = "/";
    for (char c : key) {
        if (c == '~') {
            step += "~0";
        } else if (c == '/') {
            step += "~1";
        } else {
            step += c;
        }
    }
    return step;
}

std::string PointerStep(std::size_t index) {
    // Appended rather than "/" + ...: GCC 12 warns falsely (-Wrestrict) about the latter.
    std::string step = "/";
    step += std::to_string(index);
    return step;
}

Json ParseStrictJson(const std::string& text) {
    Json root;
    TrackingParser parser(root);
    try {
        Json::sax_parse(text, &parser, Json::input_format_t::json, /*strict=*/true,
                        /*ignore_comments=*/false);
    } catch (const nlohmann::json::exception& error) {
        throw JsonReadError{parser.Path(), "invalid JSON: " + LibraryReason(error)};
    }
    return root;
}

std::string ChildPath(const std::string& path, std::string_view key) {
    return path + PointerStep(std::string(key));
}

std::string ChildPath(const std::string& path, std::size_t index) {
    return path + PointerStep(index);
}

void FailAt(std::string path, std::string reason) {
    throw JsonReadError{std::move(path), std::move(reason)};
}

}  // namespace hostapp::design::detail
