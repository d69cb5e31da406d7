#include "tools/assetgen/effects.h"

#include <cmath>
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/effect_images.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/pieces.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

using json = nlohmann::ordered_json;
constexpr double pi = std::numbers::pi;
const Colour white{1, 1, 1, 1};

double tidy(double v) {
    return std::round(v * 100) / 100;
}
json xy(double x, double y) {
    return json::array({tidy(x), tidy(y)});
}
json uniform(double s) {
    return xy(s, s);
}
json rgbOf(Colour c) {
    auto channel = [](double v) { return static_cast<int>(std::lround(v * 255)); };
    return json::array({channel(c.r), channel(c.g), channel(c.b)});
}

struct Key {
    int frame;
    json value;
    const char* ease = "linear";  // how the value moves from the key before to this one
};

// An effect: sprites of effect pictures around the origin (the effect's centre) and the tracks
// that animate them. Each sprite starts with the values of its tracks' first keys.
class Timeline {
public:
    explicit Timeline(int duration) : duration_(duration) {}

    void sprite(const std::string& name, const std::string& picture, Colour tint = white) {
        json node = {{"type", "sprite"},
                     {"name", name},
                     {"image", "effects_res/img/" + picture + ".png"},
                     {"position", xy(0, 0)},
                     {"anchor", xy(0.5, 0.5)},
                     {"scale", uniform(1)},
                     {"rotation", 0},
                     {"opacity", 255}};
        if (tint.r != 1 || tint.g != 1 || tint.b != 1) node["color"] = rgbOf(tint);
        addNode(name, std::move(node));
    }

    void word(const std::string& name, const std::string& stem) {
        addNode(name, {{"type", "sprite"},
                       {"name", name},
                       {"image", wordImage(stem)},
                       {"position", xy(0, 0)},
                       {"anchor", xy(0.5, 0.5)},
                       {"scale", uniform(1)},
                       {"opacity", 255}});
    }

    void anchor(const std::string& name, double ax, double ay) {
        children_[index_.at(name)]["anchor"] = xy(ax, ay);
    }

    void animate(const std::string& node, const char* property, std::vector<Key> keys) {
        children_[index_.at(node)][property] = keys.front().value;
        json track = {{"node", node}, {"property", property}, {"keys", json::array()}};
        for (const Key& key : keys)
            track["keys"].push_back({{"frame", key.frame}, {"value", key.value}, {"ease", key.ease}});
        tracks_.push_back(std::move(track));
    }

    json toJson() const {
        json root = {{"type", "node"}, {"name", "root"}, {"position", xy(0, 0)}, {"children", children_}};
        return {{"root", root}, {"timeline", {{"duration", duration_}, {"tracks", tracks_}}}};
    }

private:
    void addNode(const std::string& name, json node) {
        index_[name] = children_.size();
        children_.push_back(std::move(node));
    }

    int duration_;
    json children_ = json::array();
    json tracks_ = json::array();
    std::map<std::string, size_t> index_;
};

// A sprite that grows from `from` to `to` times its size over [start, end] while it fades out.
void swell(Timeline& t, const std::string& name, const std::string& picture, Colour tint, int start, int end,
           double from, double to, int opacity = 255) {
    t.sprite(name, picture, tint);
    t.animate(name, "scale", {{start, uniform(from)}, {end, uniform(to), "sineOut"}});
    t.animate(name, "opacity", {{start, opacity}, {end, 0}});
}

// Particles thrown out from the centre: `drop` pulls them down like weight.
struct Burst {
    std::string prefix, picture;
    int count;
    double radius, size;
    int start, end;
    Colour tint = white;
    double drop = 0;
    uint32_t seed = 1;
    bool rainbow = false;  // tint the particles with the fruit colours in turn
};

void burst(Timeline& t, const Burst& b) {
    Scatter scatter(b.seed);
    for (int i = 0; i < b.count; ++i) {
        std::string name = b.prefix + std::to_string(i + 1);
        double angle = 2 * pi * i / b.count + scatter.range(-0.25, 0.25);
        double reach = b.radius * scatter.range(0.75, 1.1);
        double x = std::cos(angle) * reach, y = std::sin(angle) * reach;
        int mid = b.start + (b.end - b.start) * 6 / 10;
        t.sprite(name, b.picture, b.rainbow ? fruitColours()[i % 6] : b.tint);
        if (b.drop > 0) {
            t.animate(name, "position",
                      {{b.start, xy(0, 0)},
                       {mid, xy(x * 0.8, y * 0.8 + b.drop * 0.2), "sineOut"},
                       {b.end, xy(x, y - b.drop), "sineIn"}});
        } else {
            t.animate(name, "position", {{b.start, xy(0, 0)}, {b.end, xy(x, y), "sineOut"}});
        }
        double size = b.size * scatter.range(0.8, 1.2);
        t.animate(name, "scale", {{b.start, uniform(size)}, {b.end, uniform(size * 0.3)}});
        t.animate(name, "opacity", {{b.start, 255}, {mid, 255}, {b.end, 0}});
        double spin = scatter.range(90, 270) * (i % 2 == 0 ? 1 : -1);
        t.animate(name, "rotation", {{b.start, 0}, {b.end, tidy(spin)}});
    }
}

Colour fruit(int colour) {
    return fruitColours()[colour - 1];
}

// Sizes below are in the effect's own units, chosen for the scale the game shows each effect at:
// a crush effect drawn at 0.5 on the board sees a piece as 128 units wide, the specials' looks
// inside a 128-pixel piece at 0.9 see it as about 142, and so on.

// A cleared fruit: a flash, a ring of its colour and sparks (drawn at 0.5: a piece is 128).
Timeline crush(int colour) {
    Timeline t(24);
    Colour c = fruit(colour);
    swell(t, "glow", "glow", lighter(c, 0.4), 0, 18, 0.6, 1.7, 230);
    swell(t, "ring", "ring", c, 0, 16, 0.3, 1.6);
    swell(t, "flash", "flash", white, 0, 10, 0.5, 1.1);
    burst(t, {"spark", "spark", 8, 150, 0.9, 0, 22, lighter(c, 0.3), 0, static_cast<uint32_t>(colour)});
    return t;
}

// An iron block broken: grey flash and steel chips falling away.
Timeline iron() {
    Timeline t(26);
    swell(t, "glow", "glow", rgb(0xd8e0ea), 0, 16, 0.6, 1.6, 220);
    swell(t, "flash", "flash", white, 0, 10, 0.4, 1.0);
    burst(t, {"chip", "chip", 9, 130, 1.1, 0, 26, rgb(0xb8c4d2), 60, 21});
    return t;
}

// A special being made: sparks gather into the piece and a ring of light closes on it
// (drawn at 0.8 of a piece's frame: a piece is 80).
Timeline mixed() {
    Timeline t(30);
    t.sprite("rays", "rays", rgb(0xfff2b0));
    t.animate("rays", "scale", {{0, uniform(0.3)}, {14, uniform(0.75), "sineOut"}, {30, uniform(0.4)}});
    t.animate("rays", "rotation", {{0, 0}, {30, 90}});
    t.animate("rays", "opacity", {{0, 0}, {8, 230}, {30, 0}});
    t.sprite("ring", "ring", rgb(0xfff6c0));
    t.animate("ring", "scale", {{0, uniform(1.3)}, {16, uniform(0.55), "sineIn"}, {30, uniform(0.9)}});
    t.animate("ring", "opacity", {{0, 0}, {6, 255}, {16, 255}, {30, 0}});
    Scatter scatter(5);
    for (int i = 0; i < 6; ++i) {
        std::string name = "spark" + std::to_string(i + 1);
        double angle = 2 * pi * i / 6 + 0.3;
        t.sprite(name, "spark");
        t.animate(name, "position",
                  {{0, xy(std::cos(angle) * 90, std::sin(angle) * 90)}, {16, xy(0, 0), "sineIn"}});
        t.animate(name, "scale", {{0, uniform(0.8)}, {16, uniform(0.3)}});
        t.animate(name, "opacity", {{0, 0}, {4, 255}, {16, 0}});
    }
    swell(t, "flash", "flash", white, 14, 30, 0.3, 0.9);
    t.animate("flash", "opacity", {{0, 0}, {14, 255}, {30, 0}});
    return t;
}

// Looks of the specials, looping, over the piece (a piece is 142): they must leave the piece in
// view, so they stay around its edge.
Timeline areaBombLook() {
    constexpr int loop = 72, points = 12;
    Timeline t(loop);
    t.sprite("halo", "ring", rgb(0xfff0a0));
    t.animate("halo", "scale",
              {{0, uniform(1.1)}, {36, uniform(1.28), "sineInOut"}, {72, uniform(1.1), "sineInOut"}});
    t.animate("halo", "opacity", {{0, 170}, {36, 60, "sineInOut"}, {72, 170, "sineInOut"}});
    for (int s = 0; s < 2; ++s) {
        std::string name = "orbit" + std::to_string(s + 1);
        t.sprite(name, "spark");
        std::vector<Key> path;
        for (int i = 0; i <= points; ++i) {
            double angle = 2 * pi * i / points + s * pi;
            path.push_back({i * loop / points, xy(std::cos(angle) * 64, std::sin(angle) * 64)});
        }
        t.animate(name, "position", path);
        t.animate(name, "scale",
                  {{0, uniform(0.5)},
                   {18, uniform(0.8)},
                   {36, uniform(0.5)},
                   {54, uniform(0.8)},
                   {72, uniform(0.5)}});
    }
    return t;
}

Timeline removerLook(bool vertical) {
    constexpr int loop = 48;
    Timeline t(loop);
    auto place = [vertical](double along) { return vertical ? xy(0, along) : xy(along, 0); };
    t.sprite("beam", "beam", rgb(0xfff6d0));
    if (vertical) t.animate("beam", "rotation", {{0, 90}});
    t.animate("beam", "scale",
              {{0, xy(0.55, 0.5)}, {24, xy(0.62, 0.7), "sineInOut"}, {48, xy(0.55, 0.5), "sineInOut"}});
    t.animate("beam", "opacity", {{0, 50}, {24, 140, "sineInOut"}, {48, 50, "sineInOut"}});
    for (int side : {-1, 1}) {
        std::string name = side < 0 ? "glint_a" : "glint_b";
        t.sprite(name, "spark");
        t.animate(name, "position",
                  {{0, place(side * 24)}, {32, place(side * 104), "sineOut"}, {48, place(side * 104)}});
        t.animate(name, "opacity", {{0, 0}, {6, 255}, {26, 255}, {32, 0}, {48, 0}});
        t.animate(name, "scale", {{0, uniform(0.9)}, {32, uniform(0.5)}, {48, uniform(0.9)}});
    }
    return t;
}

// The colour bomb: a turning rainbow ring and twinkles (drawn at 1.1: a piece is 58).
Timeline colourBombLook() {
    constexpr int loop = 120;
    Timeline t(loop);
    t.sprite("rainbow", "rainbow");
    t.animate("rainbow", "scale", {{0, uniform(0.4)}});
    t.animate("rainbow", "rotation", {{0, 0}, {loop, 360}});
    t.animate("rainbow", "opacity", {{0, 200}, {60, 120, "sineInOut"}, {loop, 200, "sineInOut"}});
    const Point twinkles[] = {{-20, 18}, {22, 10}, {-4, -24}};
    for (int i = 0; i < 3; ++i) {
        std::string name = "twinkle" + std::to_string(i + 1);
        t.sprite(name, "spark");
        t.animate(name, "position", {{0, xy(twinkles[i].x, twinkles[i].y)}});
        int at = 10 + i * 36;
        t.animate(name, "scale",
                  {{0, uniform(0.01)},
                   {at, uniform(0.01)},
                   {at + 12, uniform(0.45), "sineOut"},
                   {at + 28, uniform(0.01), "sineIn"},
                   {loop, uniform(0.01)}});
    }
    return t;
}

// An area bomb going off, covering the 3 x 3 cells around it (drawn at 0.85: a piece is 75).
Timeline rangeBoom() {
    Timeline t(32);
    swell(t, "rays", "rays", rgb(0xffe08a), 0, 28, 0.6, 1.7, 220);
    t.animate("rays", "rotation", {{0, 0}, {28, 30}});
    swell(t, "fire", "glow", rgb(0xffb347), 0, 26, 0.6, 2.6);
    swell(t, "ring", "ring", rgb(0xfff3c4), 0, 20, 0.4, 2.8);
    swell(t, "flash", "flash", white, 0, 12, 0.6, 2.0);
    burst(t, {"spark", "spark", 12, 170, 1.0, 0, 28, rgb(0xffe07a), 0, 31});
    return t;
}

// A row remover firing: two beams run out to both ends of the row (drawn at 1: a piece is 64;
// the board turns it for a column).
Timeline rowBoom() {
    Timeline t(30);
    for (int side : {-1, 1}) {
        std::string name = side < 0 ? "beam_left" : "beam_right";
        t.sprite(name, "beam", rgb(0xe8fbff));
        t.anchor(name, 0, 0.5);
        if (side < 0) t.animate(name, "rotation", {{0, 180}});
        t.animate(name, "scale", {{0, xy(0.1, 1.2)}, {12, xy(2.8, 0.8), "sineOut"}, {30, xy(3.0, 0.2)}});
        t.animate(name, "opacity", {{0, 255}, {14, 255}, {30, 0}});
        std::string head = side < 0 ? "head_left" : "head_right";
        t.sprite(head, "flash", rgb(0xf0fcff));
        t.animate(head, "position", {{0, xy(0, 0)}, {14, xy(side * 640, 0), "sineOut"}});
        t.animate(head, "scale", {{0, uniform(0.6)}, {14, uniform(0.4)}});
        t.animate(head, "opacity", {{0, 255}, {12, 255}, {16, 0}});
    }
    swell(t, "flash", "flash", white, 0, 12, 0.5, 1.2);
    return t;
}

// Two colour bombs: the whole board washes in colour (drawn at 3: the board is about 240).
Timeline colourColour() {
    Timeline t(48);
    swell(t, "rays", "rays", white, 0, 46, 0.3, 1.3);
    t.animate("rays", "rotation", {{0, 0}, {46, 60}});
    swell(t, "rainbow", "rainbow", white, 0, 36, 0.2, 1.9);
    swell(t, "flash", "flash", white, 0, 20, 0.3, 1.7);
    burst(t, {"spark", "spark", 12, 120, 0.6, 2, 40, white, 0, 41, true});
    return t;
}

// A colour bomb's star arriving at a fruit (drawn at 0.9: a piece is 71).
Timeline colourHit() {
    Timeline t(20);
    swell(t, "rainbow", "rainbow", white, 0, 18, 0.2, 0.6);
    swell(t, "flash", "flash", white, 0, 10, 0.3, 0.8);
    burst(t, {"spark", "spark", 6, 60, 0.5, 0, 18, rgb(0xfff0b0), 0, 51});
    return t;
}

// A glass layer breaking (drawn at 0.5: a piece is 128). The glint stays to the last frame: the
// play scene flies this effect to the targets when an anima area is freed.
Timeline glassBreak() {
    Timeline t(26);
    swell(t, "pane", "glow", rgb(0xc8f2ff), 0, 16, 0.8, 1.5, 210);
    burst(t, {"shard", "shard", 8, 120, 1.1, 0, 26, white, 40, 61});
    t.sprite("glint", "spark");
    t.animate("glint", "scale", {{0, uniform(0.01)}, {8, uniform(1.4), "sineOut"}, {14, uniform(0.9)}});
    return t;
}

// A stone hit: chips and dust; when it breaks, more of both (drawn at 0.5: a piece is 128).
Timeline stoneHit(bool breaks) {
    Timeline t(breaks ? 32 : 24);
    Colour dust = rgb(0xc9bfae);
    swell(t, "dust", "puff", dust, 0, breaks ? 30 : 22, 0.6, breaks ? 1.8 : 1.2, 200);
    if (breaks) swell(t, "flash", "flash", white, 0, 10, 0.4, 1.0);
    burst(t, {"chip", "chip", breaks ? 10 : 5, breaks ? 150.0 : 90.0, breaks ? 1.3 : 0.9, 0, breaks ? 32 : 24,
              rgb(0xa39a8c), breaks ? 70.0 : 45.0, breaks ? 71u : 72u});
    return t;
}

// A cloud hit: puffs scatter and twinkle (drawn at 1: a piece is 64).
Timeline cloudHit() {
    Timeline t(30);
    burst(t, {"puff", "puff", 6, 46, 0.55, 0, 30, white, 0, 81});
    burst(t, {"twinkle", "spark", 4, 40, 0.5, 4, 26, rgb(0xd8f4ff), 0, 82});
    return t;
}

// A lock opening: the shackle springs up, the body drops away (drawn at 0.5: a piece is 128,
// and the padlock starts where the piece's lock shows it).
Timeline lockOpen() {
    Timeline t(32);
    swell(t, "flash", "flash", rgb(0xfff2c0), 0, 12, 0.4, 1.1);
    t.sprite("shackle", "lock_shackle");
    t.animate("shackle", "position",
              {{0, xy(0, -11)}, {14, xy(10, 37), "sineOut"}, {32, xy(22, -20), "sineIn"}});
    t.animate("shackle", "rotation", {{0, 0}, {32, 40}});
    t.animate("shackle", "opacity", {{0, 255}, {18, 255}, {32, 0}});
    t.sprite("body", "lock_body");
    t.animate("body", "position", {{0, xy(0, -39)}, {32, xy(-14, -150), "sineIn"}});
    t.animate("body", "rotation", {{0, 0}, {32, -25}});
    t.animate("body", "opacity", {{0, 255}, {18, 255}, {32, 0}});
    burst(t, {"spark", "spark", 5, 90, 0.7, 0, 24, rgb(0xfff0b0), 0, 91});
    return t;
}

// A praise word: it pops in, stays to be read, then lifts and fades (drawn on the scene in
// design units).
Timeline praise(const std::string& stem, int duration, Colour glow) {
    Timeline t(duration);
    int hold = duration - 16;
    t.sprite("rays", "rays", glow);
    // Kept under 350 units across: turning a larger picture every frame costs the software
    // renderer most of a busy frame.
    t.animate("rays", "scale", {{0, uniform(0.95)}, {duration, uniform(1.35)}});
    t.animate("rays", "rotation", {{0, 0}, {duration, 40}});
    t.animate("rays", "opacity", {{0, 0}, {10, 150}, {hold, 120}, {duration, 0}});
    t.word("word", stem);
    // About half the board across at its largest: a word that swelled to the board's width while
    // it faded read as a smear over the fruits.
    t.animate("word", "scale",
              {{0, uniform(0.15)},
               {9, uniform(0.8), "sineOut"},
               {15, uniform(0.7), "sineInOut"},
               {hold, uniform(0.7)},
               {duration, uniform(0.76), "sineIn"}});
    t.animate("word", "opacity", {{0, 0}, {6, 255}, {hold, 255}, {hold + 10, 0}});
    burst(t, {"spark", "spark", 6, 300, 1.0, 4, hold, lighter(glow, 0.3), 0, 101});
    return t;
}

struct Effect {
    const char* path;
    std::function<Timeline()> make;
};

const Effect effects[] = {
    {"effect/play_effect_normal_red.json", [] { return crush(1); }},
    {"effect/play_effect_normal_orange.json", [] { return crush(2); }},
    {"effect/play_effect_normal_green.json", [] { return crush(3); }},
    {"effect/play_effect_normal_blue.json", [] { return crush(4); }},
    {"effect/play_effect_normal_yellow.json", [] { return crush(5); }},
    {"effect/play_effect_normal_pink.json", [] { return crush(6); }},
    {"effect/play_effect_iron.json", iron},
    {"effect/play_effect_mixed.json", mixed},
    {"effect/play_effect_normal_boomparticle.json", areaBombLook},
    {"effect/play_effect_normal_horparticle.json", [] { return removerLook(false); }},
    {"effect/play_effect_normal_verparticle.json", [] { return removerLook(true); }},
    {"effect/play_effect_color.json", colourBombLook},
    {"effect/play_effect_rangeboom.json", rangeBoom},
    {"effect/play_effect_row_boom.json", rowBoom},
    {"effect/play_effect_color_color.json", colourColour},
    {"effect/play_effect_color_hit.json", colourHit},
    {"effect/play_effect_glasses.json", glassBreak},
    {"effect/play_effect_stone_type.json", [] { return stoneHit(false); }},
    {"effect/play_effect_stone_type_2.json", [] { return stoneHit(true); }},
    {"effect/play_effect_diamond.json", cloudHit},
    {"effect/play_effect_lock.json", lockOpen},
    {"effects_res/effect_words_good.json", [] { return praise("good", 60, rgb(0x9cff7a)); }},
    {"effects_res/effect_words_great.json", [] { return praise("great", 60, rgb(0x8ad8ff)); }},
    {"effects_res/effect_words_perfect.json", [] { return praise("perfect", 60, rgb(0xff9ad6)); }},
    {"effects_res/effect_words_excellent.json", [] { return praise("excellent", 60, rgb(0xffc870)); }},
    {"effects_res/effect_words_amazing.json", [] { return praise("amazing", 60, rgb(0xcfa0ff)); }},
    {"effects_res/effect_words_unbelievable.json", [] { return praise("unbelievable", 66, rgb(0xff9a7a)); }},
    {"effects_res/effect_words_bonustime.json", [] { return praise("bonustime", 72, rgb(0xffe070)); }},
    {"effects_res/effect_words_no_more_match.json",
     [] { return praise("no_more_match", 75, rgb(0xb0c8ff)); }},
};

}  // namespace

void makeEffects(Output& out) {
    for (const Effect& effect : effects) out.writeText(effect.path, effect.make().toJson().dump(1) + "\n");
}

}  // namespace assetgen
