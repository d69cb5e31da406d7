/*
 * Turns layout JSON into LayoutData, refusing the file at its first fault. parseLayout hands the
 * "root" and "timeline" values to a Reader, whose typed reads recurse down the tree and write
 * straight into the output structs. Reads are chained with &&, so the first false stops the rest,
 * and the path of the value travels along for the message. A key that the file leaves out keeps
 * the struct's default. A failed read can leave the output half filled, so parseLayout gives out
 * the layout only when the whole chain succeeds.
 */
#include "engine/ui/layout_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>
#include <span>

#include "engine/base/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Deeper trees are refused: no layout needs them, and hostile files must not exhaust the stack.
constexpr int kMaxDepth = 64;
// Coordinates, sizes and frames beyond this are faults, not layouts.
constexpr double kMaxMagnitude = 1e6;

// Pairs the spelling used in the JSON with an enum value; Reader::named searches tables of these.
template <class Enum>
struct Named {
    const char* name;
    Enum value;
};

// A type added here also needs a case in the layout builder's makeNode, or it is built as a plain
// node.
constexpr Named<LayoutNodeType> kNodeTypes[] = {
    {"node", LayoutNodeType::Node},         {"sprite", LayoutNodeType::Sprite},
    {"image", LayoutNodeType::Image},       {"button", LayoutNodeType::Button},
    {"text", LayoutNodeType::Text},         {"bmtext", LayoutNodeType::BMText},
    {"progress", LayoutNodeType::Progress}, {"panel", LayoutNodeType::Panel},
};
// A property added here also needs a case in Reader::value, or its keys are refused as unknown.
constexpr Named<TimelineProperty> kProperties[] = {
    {"position", TimelineProperty::Position}, {"scale", TimelineProperty::Scale},
    {"rotation", TimelineProperty::Rotation}, {"opacity", TimelineProperty::Opacity},
    {"visible", TimelineProperty::Visible},   {"color", TimelineProperty::Color},
};
constexpr Named<TimelineEase> kEases[] = {
    {"linear", TimelineEase::Linear},
    {"sineIn", TimelineEase::SineIn},
    {"sineOut", TimelineEase::SineOut},
    {"sineInOut", TimelineEase::SineInOut},
};

// Walks the JSON with typed reads. A read returns false when the value is wrong; the first fault
// is kept, with where it lies, for the log line.
class Reader {
public:
    // Empty as long as no read has failed.
    std::string error;

    // Returns false so that a read can report and stop in one statement. A fault may read
    // "root.children[2].size: expected [a, b]".
    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    // Calls (this->*read)(value, where, args..., out) when the object has the key.
    template <class Read, class... Args>
    bool optional(const Json& object, const char* key, const std::string& where, Read read, Args&&... args) {
        // An absent key counts as success and leaves the output untouched. A key whose value is
        // null is present, so it goes to the read, which refuses the wrong type.
        auto it = object.find(key);
        return it == object.end() || (this->*read)(*it, path(where, key), std::forward<Args>(args)...);
    }
    template <class Read, class... Args>
    bool required(const Json& object, const char* key, const std::string& where, Read read, Args&&... args) {
        if (!object.contains(key)) return fail(where, std::string("missing \"") + key + "\"");
        return optional(object, key, where, read, std::forward<Args>(args)...);
    }
    // For a value that is there only when the file gives it.
    template <class T, class Read>
    bool given(const Json& object, const char* key, const std::string& where, std::optional<T>& out,
               Read read) {
        // The order matters: emplace runs only once the key is known to exist, so an absent key
        // leaves out empty. The read then fills the fresh value in place.
        return !object.contains(key) || optional(object, key, where, read, out.emplace());
    }

    bool node(const Json& j, const std::string& where, int depth, LayoutNodeData& out);
    // Gives the root its depth of 0, because given passes its read nothing but the value, the path
    // and the output.
    bool topNode(const Json& j, const std::string& where, LayoutNodeData& out) {
        return node(j, where, 0, out);
    }
    bool timeline(const Json& j, const std::string& where, TimelineData& out);

private:
    // The top level has an empty path, so its keys stand alone: "root" first, then "root.size"
    // below it.
    static std::string path(const std::string& where, const char* key) {
        return where.empty() ? key : where + "." + key;
    }

    // A value that is not a number becomes NAN and fails the same test as one out of range; the
    // message then tells the two apart. Both bounds are inclusive.
    std::optional<double> finite(const Json& value, const std::string& where, double min, double max) {
        double v = value.is_number() ? value.get<double>() : NAN;
        if (std::isfinite(v) && v >= min && v <= max) return v;
        fail(where, value.is_number() ? "number out of range" : "expected a number");
        return std::nullopt;
    }
    // Writes out only on success, so a refused number leaves the earlier value in place.
    bool number(const Json& value, const std::string& where, double min, double max, float& out) {
        auto v = finite(value, where, min, max);
        if (v) out = static_cast<float>(*v);
        return v.has_value();
    }
    bool coordinate(const Json& value, const std::string& where, float& out) {
        return number(value, where, -kMaxMagnitude, kMaxMagnitude, out);
    }
    // Goes by value, not by spelling: 3.0 is read as 3 and 3.5 is refused. The range check comes
    // first, so the cast to int cannot overflow.
    bool integer(const Json& value, const std::string& where, int& out) {
        auto v = finite(value, where, INT32_MIN, INT32_MAX);
        if (v && std::floor(*v) != *v) return fail(where, "expected an integer");
        if (v) out = static_cast<int>(*v);
        return v.has_value();
    }
    bool frame(const Json& value, const std::string& where, int& out) {
        if (!integer(value, where, out)) return false;
        // integer has already stored the number by now, so out holds the refused frame when this
        // fails. Frames 0 and 1000000 are both accepted.
        return out >= 0 && out <= kMaxMagnitude ? true : fail(where, "frame out of range");
    }
    bool byte(const Json& value, const std::string& where, uint8_t& out) {
        double v = value.is_number() ? value.get<double>() : -1;
        if (!(v >= 0 && v <= 255)) return fail(where, "expected a number from 0 to 255");
        out = static_cast<uint8_t>(std::lround(v));
        return true;
    }
    // The components are read in order, so a fault in the second leaves out.x already changed.
    bool point(const Json& value, const std::string& where, Vec2& out) {
        if (!value.is_array() || value.size() != 2) return fail(where, "expected [a, b]");
        return coordinate(value[0], where + "[0]", out.x) && coordinate(value[1], where + "[1]", out.y);
    }
    // Goes through a Vec2 so that out changes only once both parts are checked. Zero is allowed.
    bool size(const Json& value, const std::string& where, Size& out) {
        Vec2 v;
        if (!point(value, where, v)) return false;
        if (v.x < 0 || v.y < 0) return fail(where, "a size cannot be negative");
        out = {v.x, v.y};
        return true;
    }
    // A pair, or one number for both.
    bool scale(const Json& value, const std::string& where, Vec2& out) {
        // 2 gives (2, 2), while [2, 3] goes through point and gives (2, 3).
        if (!value.is_number()) return point(value, where, out);
        if (!coordinate(value, where, out.x)) return false;
        out.y = out.x;
        return true;
    }
    bool color(const Json& value, const std::string& where, Color3& out) {
        if (!value.is_array() || value.size() != 3) return fail(where, "expected [r, g, b]");
        return byte(value[0], where + "[0]", out.r) && byte(value[1], where + "[1]", out.g) &&
               byte(value[2], where + "[2]", out.b);
    }
    bool text(const Json& value, const std::string& where, std::string& out) {
        if (!value.is_string()) return fail(where, "expected a text");
        out = value.get_ref<const std::string&>();
        return true;
    }
    bool boolean(const Json& value, const std::string& where, bool& out) {
        if (!value.is_boolean()) return fail(where, "expected true or false");
        out = value.get<bool>();
        return true;
    }
    // The match is exact and case counts. An unknown name is a fault rather than a silent fall
    // back to the default.
    template <class Enum>
    bool named(const Json& value, const std::string& where, std::span<const Named<Enum>> table, Enum& out) {
        std::string name;
        if (!text(value, where, name)) return false;
        for (const auto& entry : table) {
            if (name != entry.name) continue;
            out = entry.value;
            return true;
        }
        return fail(where, "unknown value \"" + name + "\"");
    }
    // Reads every element with read(element, where, out[i]).
    template <class T, class Read>
    bool list(const Json& value, const std::string& where, std::vector<T>& out, Read read) {
        if (!value.is_array()) return fail(where, "expected an array");
        // The elements are created up front with their defaults and filled in place, so after a
        // fault the later ones still hold defaults. An empty array passes; a caller that needs
        // elements must check for that itself.
        out.resize(value.size());
        for (size_t i = 0; i < value.size(); ++i)
            if (!read(value[i], where + "[" + std::to_string(i) + "]", out[i])) return false;
        return true;
    }

    bool consistent(const std::string& where, const LayoutNodeData& node);
    bool children(const Json& value, const std::string& where, int depth, std::vector<LayoutNodeData>& out);
    bool tracks(const Json& value, const std::string& where, std::vector<TimelineTrack>& out);
    bool track(const Json& j, const std::string& where, TimelineTrack& out);
    bool keys(const Json& value, const std::string& where, TimelineProperty property,
              std::vector<TimelineKey>& out);
    bool key(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out);
    bool value(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out);
};

// The depth is tested before any child is read, which bounds the recursion. The root is at depth 0
// and depth 64 still passes, so a tree can have 65 levels.
bool Reader::node(const Json& j, const std::string& where, int depth, LayoutNodeData& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    if (depth > kMaxDepth) return fail(where, "nodes nested too deeply");
    const std::span<const Named<LayoutNodeType>> types = kNodeTypes;
    // The order of this chain matters in two places: consistent needs type, image, frame and font
    // to be read already, and the children come last, so a fault in a node's own fields is
    // reported before one below it.
    return optional(j, "type", where, &Reader::named<LayoutNodeType>, types, out.type) &&
           optional(j, "name", where, &Reader::text, out.name) &&
           optional(j, "tag", where, &Reader::integer, out.tag) &&
           optional(j, "position", where, &Reader::point, out.position) &&
           given(j, "anchor", where, out.anchor, &Reader::point) &&
           given(j, "size", where, out.size, &Reader::size) &&
           optional(j, "scale", where, &Reader::scale, out.scale) &&
           optional(j, "rotation", where, &Reader::coordinate, out.rotation) &&
           optional(j, "visible", where, &Reader::boolean, out.visible) &&
           optional(j, "opacity", where, &Reader::byte, out.opacity) &&
           optional(j, "color", where, &Reader::color, out.color) &&
           optional(j, "brightness", where, &Reader::number, 0.0, 1000.0, out.brightness) &&
           optional(j, "image", where, &Reader::text, out.image) &&
           optional(j, "frame", where, &Reader::text, out.frame) &&
           optional(j, "text", where, &Reader::text, out.text) &&
           optional(j, "font", where, &Reader::text, out.font) &&
           optional(j, "fontSize", where, &Reader::number, 0.0, 10000.0, out.fontSize) &&
           optional(j, "percent", where, &Reader::number, 0.0, 100.0, out.percent) &&
           given(j, "touchEnabled", where, out.touchEnabled, &Reader::boolean) && consistent(where, out) &&
           optional(j, "children", where, &Reader::children, depth, out.children);
}

// Checks rules that span several fields, which the single reads cannot see. It relies on empty
// text meaning that the key was not given, so "image": "" beside a frame passes.
bool Reader::consistent(const std::string& where, const LayoutNodeData& node) {
    if (!node.image.empty() && !node.frame.empty())
        return fail(where, "give \"image\" or \"frame\", not both");
    if (node.type == LayoutNodeType::BMText && node.font.empty())
        return fail(where, "a bmtext needs a \"font\"");
    return true;
}

bool Reader::children(const Json& value, const std::string& where, int depth,
                      std::vector<LayoutNodeData>& out) {
    // The lambda carries the depth, which list knows nothing of, and adds one for each level.
    return list(value, where, out, [&](const Json& element, const std::string& w, LayoutNodeData& child) {
        return node(element, w, depth + 1, child);
    });
}

// Without a duration the timeline ends at its last key: tracks ending at frames 30 and 45 give 45,
// and no tracks give 0. A duration of 40 would be refused for those tracks, while 60 is kept.
bool Reader::timeline(const Json& j, const std::string& where, TimelineData& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    std::optional<int> duration;
    if (!given(j, "duration", where, duration, &Reader::frame) ||
        !optional(j, "tracks", where, &Reader::tracks, out.tracks))
        return false;
    int lastKey = 0;
    // back() relies on two things that keys ensures: no track is without keys, and they are sorted
    // by frame, so the last is the latest.
    for (const auto& track : out.tracks) lastKey = std::max(lastKey, track.keys.back().frame);
    if (duration && *duration < lastKey) return fail(where + ".duration", "a key lies beyond the duration");
    out.duration = duration.value_or(lastKey);
    return true;
}

bool Reader::tracks(const Json& value, const std::string& where, std::vector<TimelineTrack>& out) {
    return list(value, where, out, [&](const Json& element, const std::string& w, TimelineTrack& t) {
        return track(element, w, t);
    });
}

bool Reader::track(const Json& j, const std::string& where, TimelineTrack& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    const std::span<const Named<TimelineProperty>> properties = kProperties;
    // The property must be read before the keys, since it decides how their values are parsed.
    // This is the order of the calls; the order in the file does not matter.
    return required(j, "node", where, &Reader::text, out.node) &&
           required(j, "property", where, &Reader::named<TimelineProperty>, properties, out.property) &&
           required(j, "keys", where, &Reader::keys, out.property, out.keys);
}

bool Reader::keys(const Json& value, const std::string& where, TimelineProperty property,
                  std::vector<TimelineKey>& out) {
    // timeline takes the last key of each track, so an empty list must not pass. A value that is
    // not an array goes on to list, which reports it.
    if (value.is_array() && value.empty()) return fail(where, "expected a non-empty array");
    bool read = list(value, where, out, [&](const Json& element, const std::string& w, TimelineKey& k) {
        return key(element, w, property, k);
    });
    // The file may list keys in any order. The sort is stable, so keys on the same frame keep
    // their order from the file.
    std::stable_sort(out.begin(), out.end(),
                     [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
    return read;
}

bool Reader::key(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    const std::span<const Named<TimelineEase>> eases = kEases;
    // The frame and the value must be given; without an ease the key keeps the default of
    // TimelineKey.
    return required(j, "frame", where, &Reader::frame, out.frame) &&
           required(j, "value", where, &Reader::value, property, out) &&
           optional(j, "ease", where, &Reader::named<TimelineEase>, eases, out.ease);
}

// The value of a key, in the layout of TimelineKey::value.
bool Reader::value(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out) {
    auto& v = out.value;
    switch (property) {
        case TimelineProperty::Position:
        case TimelineProperty::Scale: {
            Vec2 pair;
            bool ok = property == TimelineProperty::Position ? point(j, where, pair) : scale(j, where, pair);
            // A pair fills the first two components, and the third is set to 0. The assignment
            // also happens after a failed read, whose false is still returned.
            v = {pair.x, pair.y, 0};
            return ok;
        }
        case TimelineProperty::Rotation:
            return coordinate(j, where, v[0]);
        case TimelineProperty::Opacity:
            // Stays a fraction here, unlike a node's own opacity, which byte rounds.
            return number(j, where, 0, 255, v[0]);
        case TimelineProperty::Visible: {
            bool visible = false;
            bool ok = boolean(j, where, visible);
            // Stored as a number, 1 for shown and 0 for hidden, since all properties share the
            // same value array.
            v[0] = visible ? 1 : 0;
            return ok;
        }
        case TimelineProperty::Color: {
            Color3 c;
            bool ok = color(j, where, c);
            // The channels have been rounded to whole numbers by color before they become floats.
            v = {float(c.r), float(c.g), float(c.b)};
            return ok;
        }
    }
    // Reached only by a property that has no case above.
    return fail(where, "unknown property");
}

}  // namespace

std::optional<LayoutData> parseLayout(std::string_view text, std::string_view source) {
    // With exceptions turned off, malformed text gives a discarded value, which the next line
    // tests for.
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        // A string_view need not end in a null character, so its length is passed along with the
        // pointer.
        log("layout %.*s: not JSON", int(source.size()), source.data());
        return std::nullopt;
    }
    Reader reader;
    LayoutData layout;
    // The empty path makes messages start at "root" or "timeline". The timeline is not read once
    // the root has failed.
    bool ok = json.is_object() ? reader.given(json, "root", "", layout.root, &Reader::topNode) &&
                                     reader.given(json, "timeline", "", layout.timeline, &Reader::timeline)
                               : reader.fail("file", "expected an object");
    // Either part alone is enough; a file with neither is refused, even though no read has failed.
    if (ok && !layout.root && !layout.timeline) ok = reader.fail("file", "neither \"root\" nor \"timeline\"");
    if (!ok) {
        log("layout %.*s: %s", int(source.size()), source.data(), reader.error.c_str());
        return std::nullopt;
    }
    return layout;
}

// Searches depth first, a node before its children and siblings in order, so the first match in
// file order wins when names repeat. The root itself can match. The result points into root's tree
// and must not outlive it.
const LayoutNodeData* findLayoutNode(const LayoutNodeData& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const auto& child : root.children)
        if (const auto* found = findLayoutNode(child, name)) return found;
    return nullptr;
}

}  // namespace engine
