#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/geometry.h"

namespace engine {

// A layout file as written, before any node exists (docs/layout-format.md describes the form).

enum class LayoutNodeType { Node, Sprite, Image, Button, Text, BMText, Progress, Panel };

struct LayoutNodeData {
    LayoutNodeType type = LayoutNodeType::Node;
    std::string name;
    int tag = -1;
    Vec2 position;
    std::optional<Vec2> anchor;  // the type's own default when absent
    std::optional<Size> size;
    Vec2 scale{1, 1};
    float rotation = 0;
    bool visible = true;
    uint8_t opacity = 255;
    Color3 color;
    float brightness = 1;
    std::string image;  // a picture file, or
    std::string frame;  // an atlas frame
    std::string text;
    std::string font;
    float fontSize = 0;  // 0: the type's default
    float percent = 100;
    std::optional<bool> touchEnabled;
    std::vector<LayoutNodeData> children;
};

enum class TimelineProperty { Position, Scale, Rotation, Opacity, Visible, Color };
enum class TimelineEase { Linear, SineIn, SineOut, SineInOut };

struct TimelineKey {
    int frame = 0;
    // Position and scale use two components, color three, the others one (visible: 0 or 1).
    std::array<float, 3> value{};
    // Shapes the segment that ends at this key.
    TimelineEase ease = TimelineEase::Linear;
};

struct TimelineTrack {
    std::string node;
    TimelineProperty property = TimelineProperty::Position;
    std::vector<TimelineKey> keys;  // at least one, by frame
};

struct TimelineData {
    int duration = 0;  // frames
    std::vector<TimelineTrack> tracks;
};

struct LayoutData {
    std::optional<LayoutNodeData> root;
    std::optional<TimelineData> timeline;
};

// Reads a layout file's text; `source` names it in the log line given for a fault (the only
// fault reported is the first). nullopt when the text is not JSON or breaks the form.
std::optional<LayoutData> parseLayout(std::string_view text, std::string_view source);

// The node of the tree (the root included) with the name, depth first; nullptr when none.
const LayoutNodeData* findLayoutNode(const LayoutNodeData& root, std::string_view name);

}  // namespace engine
