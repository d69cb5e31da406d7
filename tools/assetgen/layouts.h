#pragma once

#include <initializer_list>
#include <nlohmann/json.hpp>
#include <string>

namespace assetgen {

class Output;

// The screens and dialogs, one file per subsystem: the title screen and the loading pictures'
// layouts, the play scene and its dialogs, the map and its dialogs, the store and the notice.
void makeShellLayouts(Output& out);
void makePlayLayouts(Output& out);
void makeMapLayouts(Output& out);
void makeHostLayouts(Output& out);
// The offers, the prop purchase and the pause dialog of a level.
void makeDialogLayouts(Output& out);

// Builders of layout nodes (docs/layout-format.md); positions are in the parent's space, y up.
namespace layout {

using json = nlohmann::ordered_json;

json node(const std::string& name, double x, double y, json children = json::array());
json image(const std::string& name, const std::string& picture, double x, double y);
json sprite(const std::string& name, const std::string& picture, double x, double y);
json button(const std::string& name, int tag, const std::string& picture, double x, double y);
// A button with a caption in the text font, centred on its picture of width x height.
json captionButton(const std::string& name, int tag, const std::string& picture, double x, double y,
                   double width, double height, const std::string& caption, double fontSize = 34);
json text(const std::string& name, const std::string& text, double x, double y, double fontSize = 24);
json bmtext(const std::string& name, const std::string& font, const std::string& text, double x, double y);
json progress(const std::string& name, const std::string& picture, double x, double y, double percent);
// The root of a full-screen layout: 720 x 1280, origin at the bottom left.
json screen(json children);

// Writes the layout the game asks for as "X.csb" to "X.json".
void write(Output& out, const std::string& csbPath, const json& root);

// A key of a timeline track: a frame (60 a second), its value and the ease of the segment that
// ends at it.
struct Key {
    int frame;
    json value;
    const char* ease = "linear";
};
json track(const std::string& node, const char* property, std::initializer_list<Key> keys);
// Writes the layout with a timeline of `duration` frames.
void writeWithTimeline(Output& out, const std::string& csbPath, const json& root, int duration, json tracks);
// The node with one more key set.
json with(json node, const char* key, json value);

}  // namespace layout

}  // namespace assetgen
