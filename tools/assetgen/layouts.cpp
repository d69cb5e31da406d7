/*
 * Builds layout nodes as JSON objects and hands finished trees to the output as text. The builders
 * return values for callers to nest as children, and picturedNode supplies the part shared by
 * those with a picture. A tree then goes to write, or to writeWithTimeline together with the
 * results of track, and both wrap it in the file's top-level object. The JSON type is an ordered
 * one, so keys come out in the order they are set.
 */
#include "tools/assetgen/layouts.h"

#include <cmath>

#include "tools/assetgen/output.h"

namespace assetgen::layout {

namespace {

// Rounds to hundredths, so that computed positions print short: 123.4567 becomes 12346 / 100 =
// 123.46.
json xy(double x, double y) {
    auto tidy = [](double v) { return std::round(v * 100) / 100; };
    return json::array({tidy(x), tidy(y)});
}

json picturedNode(const char* type, const std::string& name, const std::string& picture, double x, double y) {
    return {{"type", type}, {"name", name}, {"image", picture}, {"position", xy(x, y)}};
}

}  // namespace

json node(const std::string& name, double x, double y, json children) {
    return {{"type", "node"}, {"name", name}, {"position", xy(x, y)}, {"children", std::move(children)}};
}

json image(const std::string& name, const std::string& picture, double x, double y) {
    return picturedNode("image", name, picture, x, y);
}

json sprite(const std::string& name, const std::string& picture, double x, double y) {
    return picturedNode("sprite", name, picture, x, y);
}

json button(const std::string& name, int tag, const std::string& picture, double x, double y) {
    json b = picturedNode("button", name, picture, x, y);
    b["tag"] = tag;
    return b;
}

json captionButton(const std::string& name, int tag, const std::string& picture, double x, double y,
                   double width, double height, const std::string& caption, double fontSize) {
    // The caption is placed in the button's own space, from the bottom-left corner of its picture:
    // 240 x 96 puts it at (120, 48). The size is not written to the layout, so it must match the
    // picture or the caption sits off centre.
    json b = button(name, tag, picture, x, y);
    b["children"] = json::array({text(name + "_caption", caption, width / 2, height / 2, fontSize)});
    return b;
}

json text(const std::string& name, const std::string& content, double x, double y, double fontSize) {
    return {
        {"type", "text"}, {"name", name}, {"text", content}, {"position", xy(x, y)}, {"fontSize", fontSize}};
}

json bmtext(const std::string& name, const std::string& font, const std::string& content, double x,
            double y) {
    return {{"type", "bmtext"}, {"name", name}, {"font", font}, {"text", content}, {"position", xy(x, y)}};
}

json progress(const std::string& name, const std::string& picture, double x, double y, double percent) {
    json bar = picturedNode("progress", name, picture, x, y);
    bar["percent"] = percent;
    return bar;
}

json screen(json children) {
    return {{"type", "node"}, {"name", "root"}, {"size", xy(720, 1280)}, {"children", std::move(children)}};
}

namespace {

void writeFile(Output& out, const std::string& csbPath, const json& file) {
    // Drops the last four characters unchecked, so the path must end in ".csb":
    // "screens/layer_pause.csb" gives "screens/layer_pause.json".
    std::string path = csbPath.substr(0, csbPath.size() - 4) + ".json";
    out.writeText(path, file.dump(1) + "\n");
}

}  // namespace

void write(Output& out, const std::string& csbPath, const json& root) {
    writeFile(out, csbPath, json{{"root", root}});
}

// Keys are written in the order given, without sorting, and an empty list still gives an empty
// "keys" array.
json track(const std::string& node, const char* property, std::initializer_list<Key> keys) {
    json t = {{"node", node}, {"property", property}, {"keys", json::array()}};
    for (const Key& key : keys)
        t["keys"].push_back({{"frame", key.frame}, {"value", key.value}, {"ease", key.ease}});
    return t;
}

// The timeline stands beside "root", not inside it. The duration is not compared with the tracks'
// last frames, so the caller keeps them in step.
void writeWithTimeline(Output& out, const std::string& csbPath, const json& root, int duration, json tracks) {
    writeFile(out, csbPath,
              {{"root", root}, {"timeline", {{"duration", duration}, {"tracks", std::move(tracks)}}}});
}

// Works on a copy, so the result must be used. A key already present gets the new value.
json with(json node, const char* key, json value) {
    node[key] = std::move(value);
    return node;
}

}  // namespace assetgen::layout
