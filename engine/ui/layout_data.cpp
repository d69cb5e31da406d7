#include "engine/ui/layout_data.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/base/log.h"

namespace engine {
namespace {

using Json = nlohmann::json;

// Deeper trees are refused: no layout needs them, and hostile files must not exhaust the stack.
constexpr int kMaxDepth = 64;
// Coordinates, sizes and frames beyond this are faults, not layouts.
constexpr double kMaxMagnitude = 1e6;

template <class Enum>
struct Named {
    const char* name;
    Enum value;
};

constexpr Named<LayoutNodeType> kNodeTypes[] = {
    {"node", LayoutNodeType::Node},         {"sprite", LayoutNodeType::Sprite},
    {"image", LayoutNodeType::Image},       {"button", LayoutNodeType::Button},
    {"text", LayoutNodeType::Text},         {"bmtext", LayoutNodeType::BMText},
    {"progress", LayoutNodeType::Progress}, {"panel", LayoutNodeType::Panel},
};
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

template <class Enum, size_t N>
std::optional<Enum> lookUp(const Named<Enum> (&table)[N], const std::string& name) {
    for (const auto& entry : table)
        if (name == entry.name) return entry.value;
    return std::nullopt;
}

// Walks the JSON with typed reads. Every read of an optional key returns false only when the key
// is present with a wrong value; the first such fault is kept for the log line.
class Reader {
public:
    std::string error;

    bool fail(const std::string& where, const std::string& what) {
        if (error.empty()) error = where + ": " + what;
        return false;
    }

    bool number(const Json& value, const std::string& where, double min, double max, double& out) {
        if (!value.is_number()) return fail(where, "expected a number");
        double v = value.get<double>();
        if (!std::isfinite(v) || v < min || v > max) return fail(where, "number out of range");
        out = v;
        return true;
    }
    bool number(const Json& value, const std::string& where, double min, double max, float& out) {
        double v = 0;
        if (!number(value, where, min, max, v)) return false;
        out = static_cast<float>(v);
        return true;
    }
    bool byte(const Json& value, const std::string& where, uint8_t& out) {
        double v = value.is_number() ? value.get<double>() : -1;
        if (!(v >= 0 && v <= 255)) return fail(where, "expected a number from 0 to 255");
        out = static_cast<uint8_t>(std::lround(v));
        return true;
    }
    bool integer(const Json& value, const std::string& where, int& out) {
        double v = 0;
        if (!number(value, where, INT32_MIN, INT32_MAX, v)) return false;
        if (std::floor(v) != v) return fail(where, "expected an integer");
        out = static_cast<int>(v);
        return true;
    }
    bool frame(const Json& value, const std::string& where, int& out) {
        if (!integer(value, where, out)) return false;
        return out >= 0 && out <= kMaxMagnitude ? true : fail(where, "frame out of range");
    }
    bool pair(const Json& value, const std::string& where, float& first, float& second) {
        if (!value.is_array() || value.size() != 2) return fail(where, "expected [a, b]");
        return number(value[0], where + "[0]", -kMaxMagnitude, kMaxMagnitude, first) &&
               number(value[1], where + "[1]", -kMaxMagnitude, kMaxMagnitude, second);
    }
    // A pair, or one number for both.
    bool scale(const Json& value, const std::string& where, float& sx, float& sy) {
        if (!value.is_number()) return pair(value, where, sx, sy);
        if (!number(value, where, -kMaxMagnitude, kMaxMagnitude, sx)) return false;
        sy = sx;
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
    template <class Enum, size_t N>
    bool named(const Json& value, const std::string& where, const Named<Enum> (&table)[N], Enum& out) {
        std::string name;
        if (!text(value, where, name)) return false;
        auto found = lookUp(table, name);
        if (!found) return fail(where, "unknown value \"" + name + "\"");
        out = *found;
        return true;
    }

    // Runs `read(value, where)` when the object has the key; true when it is absent.
    template <class Read>
    bool optional(const Json& object, const char* key, const std::string& where, Read read) {
        auto it = object.find(key);
        return it == object.end() || read(*it, path(where, key));
    }
    template <class Read>
    bool required(const Json& object, const char* key, const std::string& where, Read read) {
        auto it = object.find(key);
        if (it == object.end()) return fail(where, std::string("missing \"") + key + "\"");
        return read(*it, path(where, key));
    }
    static std::string path(const std::string& where, const char* key) {
        return where.empty() ? key : where + "." + key;
    }

    bool node(const Json& j, const std::string& where, int depth, LayoutNodeData& out);
    bool timeline(const Json& j, const std::string& where, TimelineData& out);

private:
    bool appearance(const Json& j, const std::string& where, LayoutNodeData& out);
    bool content(const Json& j, const std::string& where, LayoutNodeData& out);
    bool consistent(const std::string& where, const LayoutNodeData& node);
    bool children(const Json& j, const std::string& where, int depth, LayoutNodeData& out);
    bool track(const Json& j, const std::string& where, TimelineTrack& out);
    bool key(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out);
    bool value(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out);
};

bool Reader::node(const Json& j, const std::string& where, int depth, LayoutNodeData& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    if (depth > kMaxDepth) return fail(where, "nodes nested too deeply");
    return optional(j, "type", where,
                    [&](const auto& v, const auto& w) { return named(v, w, kNodeTypes, out.type); }) &&
           optional(j, "name", where, [&](const auto& v, const auto& w) { return text(v, w, out.name); }) &&
           optional(j, "tag", where, [&](const auto& v, const auto& w) { return integer(v, w, out.tag); }) &&
           appearance(j, where, out) && content(j, where, out) && children(j, where, depth, out);
}

bool Reader::appearance(const Json& j, const std::string& where, LayoutNodeData& out) {
    auto readPosition = [&](const auto& v, const auto& w) {
        return pair(v, w, out.position.x, out.position.y);
    };
    auto readAnchor = [&](const auto& v, const auto& w) {
        Vec2& anchor = out.anchor.emplace();
        return pair(v, w, anchor.x, anchor.y);
    };
    auto readSize = [&](const auto& v, const auto& w) {
        Size& size = out.size.emplace();
        if (!pair(v, w, size.width, size.height)) return false;
        return size.width >= 0 && size.height >= 0 ? true : fail(w, "a size cannot be negative");
    };
    auto readScale = [&](const auto& v, const auto& w) { return scale(v, w, out.scale.x, out.scale.y); };
    auto readRotation = [&](const auto& v, const auto& w) {
        return number(v, w, -kMaxMagnitude, kMaxMagnitude, out.rotation);
    };
    auto readBrightness = [&](const auto& v, const auto& w) { return number(v, w, 0, 1000, out.brightness); };
    return optional(j, "position", where, readPosition) && optional(j, "anchor", where, readAnchor) &&
           optional(j, "size", where, readSize) && optional(j, "scale", where, readScale) &&
           optional(j, "rotation", where, readRotation) &&
           optional(j, "visible", where,
                    [&](const auto& v, const auto& w) { return boolean(v, w, out.visible); }) &&
           optional(j, "opacity", where,
                    [&](const auto& v, const auto& w) { return byte(v, w, out.opacity); }) &&
           optional(j, "color", where,
                    [&](const auto& v, const auto& w) { return color(v, w, out.color); }) &&
           optional(j, "brightness", where, readBrightness);
}

bool Reader::content(const Json& j, const std::string& where, LayoutNodeData& out) {
    auto readFontSize = [&](const auto& v, const auto& w) { return number(v, w, 0, 10000, out.fontSize); };
    auto readPercent = [&](const auto& v, const auto& w) { return number(v, w, 0, 100, out.percent); };
    auto readTouch = [&](const auto& v, const auto& w) { return boolean(v, w, out.touchEnabled.emplace()); };
    return optional(j, "image", where, [&](const auto& v, const auto& w) { return text(v, w, out.image); }) &&
           optional(j, "frame", where, [&](const auto& v, const auto& w) { return text(v, w, out.frame); }) &&
           optional(j, "text", where, [&](const auto& v, const auto& w) { return text(v, w, out.text); }) &&
           optional(j, "font", where, [&](const auto& v, const auto& w) { return text(v, w, out.font); }) &&
           optional(j, "fontSize", where, readFontSize) && optional(j, "percent", where, readPercent) &&
           optional(j, "touchEnabled", where, readTouch) && consistent(where, out);
}

bool Reader::consistent(const std::string& where, const LayoutNodeData& node) {
    if (!node.image.empty() && !node.frame.empty())
        return fail(where, "give \"image\" or \"frame\", not both");
    if (node.type == LayoutNodeType::BMText && node.font.empty())
        return fail(where, "a bmtext needs a \"font\"");
    return true;
}

bool Reader::children(const Json& j, const std::string& where, int depth, LayoutNodeData& out) {
    return optional(j, "children", where, [&](const Json& list, const std::string& w) {
        if (!list.is_array()) return fail(w, "expected an array");
        out.children.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!node(list[i], w + "[" + std::to_string(i) + "]", depth + 1, out.children[i])) return false;
        return true;
    });
}

bool Reader::timeline(const Json& j, const std::string& where, TimelineData& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    std::optional<int> duration;
    auto readDuration = [&](const auto& v, const auto& w) { return frame(v, w, duration.emplace()); };
    auto readTracks = [&](const Json& list, const std::string& w) {
        if (!list.is_array()) return fail(w, "expected an array");
        out.tracks.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!track(list[i], w + "[" + std::to_string(i) + "]", out.tracks[i])) return false;
        return true;
    };
    if (!optional(j, "duration", where, readDuration) || !optional(j, "tracks", where, readTracks))
        return false;

    int lastKey = 0;
    for (const auto& t : out.tracks) lastKey = std::max(lastKey, t.keys.back().frame);
    if (duration && *duration < lastKey) return fail(where + ".duration", "a key lies beyond the duration");
    out.duration = duration.value_or(lastKey);
    return true;
}

bool Reader::track(const Json& j, const std::string& where, TimelineTrack& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    auto readKeys = [&](const Json& list, const std::string& w) {
        if (!list.is_array() || list.empty()) return fail(w, "expected a non-empty array");
        out.keys.resize(list.size());
        for (size_t i = 0; i < list.size(); ++i)
            if (!key(list[i], w + "[" + std::to_string(i) + "]", out.property, out.keys[i])) return false;
        std::stable_sort(out.keys.begin(), out.keys.end(),
                         [](const TimelineKey& a, const TimelineKey& b) { return a.frame < b.frame; });
        return true;
    };
    return required(j, "node", where, [&](const auto& v, const auto& w) { return text(v, w, out.node); }) &&
           required(j, "property", where,
                    [&](const auto& v, const auto& w) { return named(v, w, kProperties, out.property); }) &&
           required(j, "keys", where, readKeys);
}

bool Reader::key(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out) {
    if (!j.is_object()) return fail(where, "expected an object");
    return required(j, "frame", where,
                    [&](const auto& v, const auto& w) { return frame(v, w, out.frame); }) &&
           required(j, "value", where,
                    [&](const auto& v, const auto& w) { return value(v, w, property, out); }) &&
           optional(j, "ease", where,
                    [&](const auto& v, const auto& w) { return named(v, w, kEases, out.ease); });
}

bool Reader::value(const Json& j, const std::string& where, TimelineProperty property, TimelineKey& out) {
    auto& v = out.value;
    switch (property) {
        case TimelineProperty::Position:
            return pair(j, where, v[0], v[1]);
        case TimelineProperty::Scale:
            return scale(j, where, v[0], v[1]);
        case TimelineProperty::Rotation:
            return number(j, where, -kMaxMagnitude, kMaxMagnitude, v[0]);
        case TimelineProperty::Opacity:
            return number(j, where, 0, 255, v[0]);
        case TimelineProperty::Visible: {
            bool visible = false;
            if (!boolean(j, where, visible)) return false;
            v[0] = visible ? 1 : 0;
            return true;
        }
        case TimelineProperty::Color: {
            Color3 c;
            if (!color(j, where, c)) return false;
            v = {float(c.r), float(c.g), float(c.b)};
            return true;
        }
    }
    return fail(where, "unknown property");
}

}  // namespace

std::optional<LayoutData> parseLayout(std::string_view text, std::string_view source) {
    Json json = Json::parse(text.begin(), text.end(), nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded()) {
        log("layout %.*s: not JSON", int(source.size()), source.data());
        return std::nullopt;
    }
    Reader reader;
    LayoutData layout;
    auto readRoot = [&](const auto& v, const auto& w) { return reader.node(v, w, 0, layout.root.emplace()); };
    auto readTimeline = [&](const auto& v, const auto& w) {
        return reader.timeline(v, w, layout.timeline.emplace());
    };
    bool ok = json.is_object() ? reader.optional(json, "root", "", readRoot) &&
                                     reader.optional(json, "timeline", "", readTimeline)
                               : reader.fail("file", "expected an object");
    if (ok && !layout.root && !layout.timeline) ok = reader.fail("file", "neither \"root\" nor \"timeline\"");
    if (!ok) {
        log("layout %.*s: %s", int(source.size()), source.data(), reader.error.c_str());
        return std::nullopt;
    }
    return layout;
}

const LayoutNodeData* findLayoutNode(const LayoutNodeData& root, std::string_view name) {
    if (root.name == name) return &root;
    for (const auto& child : root.children)
        if (const auto* found = findLayoutNode(child, name)) return found;
    return nullptr;
}

}  // namespace engine
