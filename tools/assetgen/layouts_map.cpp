#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/layouts.h"
#include "tools/assetgen/layouts_kit.h"
#include "tools/assetgen/map_themes.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

using namespace layout;

namespace {

constexpr double pi = std::numbers::pi;
constexpr int kLevels = 215;
constexpr int kLevelsPerPage = 10;
constexpr int kBackgroundTag = 5;

// ---------------------------------------------------------------- where the levels lie

// A point of the whole map column: page 1 spans y 0 to 1280, page 2 the next 1280, and so on.
struct MapPoint {
    double x, y;
};

double distance(MapPoint a, MapPoint b) {
    return std::hypot(a.x - b.x, a.y - b.y);
}

int pageOf(int level) {
    return (level - 1) / kLevelsPerPage + 1;
}

bool isLandmarkPage(int page) {
    const MapTheme& theme = themeOfPage(page);
    return page == (theme.firstPage + theme.lastPage) / 2;
}

// The band of x the page's buttons keep to: clear of the sea on the beach, and on a landmark's
// page clear of the side the landmark stands on (the lighthouse stands by the sea).
struct Band {
    double left = 105, right = 615;
};

Band pathBand(int page) {
    Band band;
    if (themeOfPage(page).name == "beach") band.right = 520;
    if (!isLandmarkPage(page)) return band;
    bool landmarkOnLeft = themeOfPage(page).name != "beach" && page % 2 == 1;
    (landmarkOnLeft ? band.left : band.right) = landmarkOnLeft ? 330 : 360;
    return band;
}

// Each page winds its ten buttons up the column in a way of its own: a wave, a zigzag or a
// meander, with its own width, number of turns and phase.
std::vector<MapPoint> levelPositions() {
    std::vector<MapPoint> positions(kLevels + 1);
    for (int page = 1; page <= kMapPages; ++page) {
        Scatter scatter(page * 7919u + 13);
        Band band = pathBand(page);
        double centre = (band.left + band.right) / 2;
        double amplitude = std::min(scatter.range(170, 235), (band.right - band.left) / 2);
        double turns = 0.75 + 0.25 * (page * 5 % 6);
        double phase = scatter.range(0, 2 * pi);
        int shape = page % 3;
        int first = (page - 1) * kLevelsPerPage + 1, last = std::min(kLevels, page * kLevelsPerPage);
        for (int level = first; level <= last; ++level) {
            double t = (level - first) / double(kLevelsPerPage - 1);
            double s = std::sin(phase + t * turns * 2 * pi);
            if (shape == 1) s = 2 / pi * std::asin(s);
            if (shape == 2) s = (s < 0 ? -1 : 1) * std::pow(std::fabs(s), 0.6);
            double x = std::clamp(centre + amplitude * s, band.left, band.right);
            double y = 135 + t * 1010 + scatter.range(-8, 8);
            positions[level] = {x, (page - 1) * kPageHeight + y};
        }
    }
    return positions;
}

// The path starts beside level 1, on the side with room for the start flag, and ends at the
// castle's gate on the last page.
double startSide(MapPoint first) {
    return first.x < 520 ? 1 : -1;
}
MapPoint pathStart(MapPoint first) {
    return {first.x + startSide(first) * 50, 40};
}
constexpr MapPoint kCastleGate{360, (kMapPages - 1) * kPageHeight + 710};
// The gate on the last page.
MapPoint castleGate() {
    return {kCastleGate.x, kCastleGate.y - (kMapPages - 1) * kPageHeight};
}
// The sign above the castle that more levels come: the title banner, narrowed so that at the
// map's top its end stays clear of the video button at the screen's right.
constexpr double kSoonSignScale = 0.8;
constexpr double kSoonSignHeight = 375;

// The path through every button, smooth (Catmull-Rom), as dots every `step` units along it.
std::vector<MapPoint> pathDots(const std::vector<MapPoint>& buttons, double step) {
    std::vector<MapPoint> through = {pathStart(buttons[1])};
    through.insert(through.end(), buttons.begin() + 1, buttons.end());
    through.push_back(kCastleGate);
    std::vector<MapPoint> dots;
    double carried = 0;
    MapPoint last = through.front();
    for (size_t i = 0; i + 1 < through.size(); ++i) {
        MapPoint p0 = through[i ? i - 1 : i], p1 = through[i], p2 = through[i + 1];
        MapPoint p3 = through[std::min(i + 2, through.size() - 1)];
        for (int k = 1; k <= 60; ++k) {
            double t = k / 60.0, t2 = t * t, t3 = t2 * t;
            auto blend = [&](double a, double b, double c, double d) {
                return 0.5 * (2 * b + (c - a) * t + (2 * a - 5 * b + 4 * c - d) * t2 +
                              (3 * b - a - 3 * c + d) * t3);
            };
            MapPoint at{blend(p0.x, p1.x, p2.x, p3.x), blend(p0.y, p1.y, p2.y, p3.y)};
            carried += distance(last, at);
            last = at;
            if (carried < step) continue;
            carried = 0;
            dots.push_back(at);
        }
    }
    return dots;
}

// ---------------------------------------------------------------- the pages

json sprite(const std::string& name, const std::string& picture, MapPoint at) {
    return layout::sprite(name, picture, at.x, at.y);
}

json levelButton(int level, MapPoint at) {
    json button =
        sprite("level" + std::to_string(level), mapPicture(themeOfPage(pageOf(level)).name + "_level"), at);
    double middle = kLevelButtonSize / 2.0;
    button["children"] =
        json::array({text("num_" + std::to_string(level), std::to_string(level), middle, middle + 2, 30)});
    return button;
}

// What a page shows besides its buttons, placed where it does not cover the path or a button.
struct Scenery {
    const MapPicture* picture;
    MapPoint at;
};

bool fitsOnPage(const MapPicture& picture, MapPoint at, double bottom) {
    return at.x - picture.width / 2.0 > 0 && at.x + picture.width / 2.0 < kPageWidth &&
           at.y - picture.height / 2.0 > bottom && at.y + picture.height / 2.0 < kPageHeight - 10;
}

bool clearOf(const MapPicture& picture, MapPoint at, const std::vector<MapPoint>& path,
             const std::vector<MapPoint>& buttons, const std::vector<Scenery>& placed) {
    double reach = std::min(picture.width, picture.height) / 2.0;
    for (MapPoint dot : path) {
        if (distance(dot, at) < reach + 30) return false;
    }
    for (MapPoint button : buttons) {
        if (distance(button, at) < reach + 70) return false;
    }
    for (const Scenery& other : placed) {
        bool overlapX = std::fabs(other.at.x - at.x) < (other.picture->width + picture.width) * 0.42;
        bool overlapY = std::fabs(other.at.y - at.y) < (other.picture->height + picture.height) * 0.42;
        if (overlapX && overlapY) return false;
    }
    return true;
}

std::vector<Scenery> scenery(int page, const std::vector<MapPoint>& path,
                             const std::vector<MapPoint>& buttons) {
    const MapTheme& theme = themeOfPage(page);
    std::vector<Scenery> placed;
    // A land that begins on this page hides its edge under clouds: keep clear of them.
    double bottom = page == theme.firstPage && page > 1 ? 120 : 10;
    double right = theme.name == "beach" ? 560 : kPageWidth;
    Scatter scatter(page * 104729u + 7);
    auto tryPlace = [&](const MapPicture& picture, int attempts) {
        for (int i = 0; i < attempts; ++i) {
            MapPoint at{scatter.range(0, right), scatter.range(0, kPageHeight)};
            if (at.x + picture.width / 2.0 > right || !fitsOnPage(picture, at, bottom) ||
                !clearOf(picture, at, path, buttons, placed))
                continue;
            placed.push_back({&picture, at});
            return;
        }
    };
    // The last page ends at the castle, under the sign that more levels come: nothing covers them.
    static const MapPicture sign = {"", int(520 * kSoonSignScale), int(120 * kSoonSignScale)};
    if (page == kMapPages) {
        placed.push_back({&castlePicture(), {castleGate().x, castleGate().y + 140}});
        placed.push_back({&sign, {castleGate().x, castleGate().y + kSoonSignHeight}});
    }
    if (isLandmarkPage(page)) tryPlace(theme.landmark, 2000);
    for (int i = 0; i < 16; ++i) tryPlace(theme.decorations[i % theme.decorations.size()], 60);
    std::erase_if(placed, [](const Scenery& item) { return item.picture == &sign; });
    // Farther up is farther away: drawn first.
    std::sort(placed.begin(), placed.end(),
              [](const Scenery& a, const Scenery& b) { return a.at.y > b.at.y; });
    return placed;
}

// What stands on a page besides its path and buttons: the ground, clouds where a land begins,
// decorations, the start flag and the castle. The map adds it when the view comes near.
json pageScenery(int page, const std::vector<MapPoint>& path, const std::vector<MapPoint>& buttons) {
    const MapTheme& theme = themeOfPage(page);
    json children = json::array();
    for (int tile = 0; tile < kPageHeight / kGroundHeight; ++tile) {
        json ground = layout::sprite(tile ? "bg_" + std::to_string(tile + 1) : "bg",
                                     "images_res/map/" + theme.name + "_bg.jpg", kPageWidth / 2.0,
                                     (tile + 0.5) * kGroundHeight);
        children.push_back(with(ground, "tag", kBackgroundTag));
    }
    if (page == theme.firstPage && page > 1)
        children.push_back(layout::sprite("clouds", mapPicture("cloud_band"), kPageWidth / 2.0, 0));
    for (const Scenery& item : scenery(page, path, buttons))
        children.push_back(sprite(item.picture->name, mapPicture(item.picture->name), item.at));
    if (page == 1) {
        MapPoint start = pathStart(buttons[0]);
        children.push_back(
            sprite("start_flag", mapPicture("start_flag"), {start.x + startSide(buttons[0]) * 50, 104}));
    }
    if (page == kMapPages) {
        MapPoint gate = castleGate();
        json sign = image("soon", "images_res/ui/banner.png", gate.x, gate.y + kSoonSignHeight);
        sign["children"] = json::array({text("soon_text", "More levels soon!", 260, 64, 34)});
        children.push_back(with(sign, "scale", kSoonSignScale));
    }
    json root = screen(children);
    root["name"] = "map_scenery_" + std::to_string(page);
    return root;
}

// A page: the dots of the path that lie on it and its level buttons, numbered; its scenery in a
// file of its own.
void makePage(Output& out, int page, const std::vector<MapPoint>& positions,
              const std::vector<MapPoint>& dots) {
    double base = (page - 1) * kPageHeight;
    auto onPage = [base](MapPoint p) { return MapPoint{p.x, p.y - base}; };
    std::vector<MapPoint> path, buttons;
    for (MapPoint dot : dots) {
        if (dot.y >= base - 20 && dot.y < base + kPageHeight + 20) path.push_back(onPage(dot));
    }
    int first = (page - 1) * kLevelsPerPage + 1, last = std::min(kLevels, page * kLevelsPerPage);
    for (int level = first; level <= last; ++level) buttons.push_back(onPage(positions[level]));

    json children = json::array();
    int index = 0;
    for (MapPoint dot : path) {
        bool underButton =
            std::any_of(buttons.begin(), buttons.end(), [dot](MapPoint b) { return distance(b, dot) < 46; });
        if (!underButton && dot.y >= 0 && dot.y < kPageHeight)
            children.push_back(sprite("path_" + std::to_string(++index), mapPicture("path_dot"), dot));
    }
    for (int level = first; level <= last; ++level)
        children.push_back(levelButton(level, onPage(positions[level])));
    json root = screen(children);
    root["name"] = "map_scene_" + std::to_string(page);
    std::string number = std::to_string(page);
    write(out, "screens/map_scene_" + number + ".csb", root);
    write(out, "screens/map_scenery_" + number + ".csb", pageScenery(page, path, buttons));
}

void makePages(Output& out) {
    std::vector<MapPoint> positions = levelPositions();
    std::vector<MapPoint> dots = pathDots(positions, 34);
    for (int page = 1; page <= kMapPages; ++page) makePage(out, page, positions, dots);
}

// ---------------------------------------------------------------- the frame and its effects

// Rays behind the video button; the frame has one, and the effect's own file shows what it runs on.
json videoAttention(double x, double y) {
    return node("ads_act", x, y, {layout::sprite("ads_glow", mapPicture("video_glow"), 0, 0)});
}

// Runs on the frame's "ads_act", looping: the rays turn by one ray's spacing while it breathes.
void makeVideoAttention(Output& out) {
    writeWithTimeline(out, "screens/video_action.csb", videoAttention(0, 0), 60,
                      {track("ads_act", "scale", {{0, 1.0}, {30, 1.12, "sineInOut"}, {60, 1.0, "sineInOut"}}),
                       track("ads_glow", "rotation", {{0, 0}, {60, 30}})});
}

void makeFrame(Output& out) {
    json coins = button("btn_add", 72, mapPicture("coin_counter"), 150, 1222);
    coins["children"] = json::array({
        image("coin", "images_res/ui/icon_coin.png", 30, 38),
        text("text_coins", "0", 126, 38, 34),
        with(image("plus", "images_res/dialogs/btn_add.png", 224, 38), "scale", 0.75),
    });
    json video = button("btn_ads", 30, mapPicture("btn_video"), 652, 1094);
    video["children"] = json::array({
        with(image("ads_coin", "images_res/ui/icon_coin.png", 40, 8), "scale", 0.5),
        text("ads_num", "+5", 74, 8, 28),
    });
    json attention = videoAttention(652, 1094);
    json root = screen({
        with(image("top_shade", mapPicture("top_shade"), 360, 1195), "size", {kPageWidth, 170}),
        coins,
        button("btn_setting", 119, mapPicture("btn_settings"), 660, 1222),
        attention,
        video,
    });
    root["name"] = "map_frame";
    write(out, "screens/map_frame.csb", root);
}

// The five coins of a video, rising from the middle while it pops up, holds and fades.
void makeVideoReward(Output& out) {
    json root = node("root", 0, 0,
                     {image("reward", "games/images_out/reward_coins.png", 0, 0),
                      bmtext("reward_num", "number/moves.fnt", "+5", 0, -90)});
    writeWithTimeline(out, "screens/get_video_coins.csb", root, 72,
                      {track("root", "scale", {{0, 0.3}, {10, 1.15, "sineOut"}, {16, 1.0}}),
                       track("root", "opacity", {{0, 255}, {52, 255}, {72, 0, "sineIn"}})});
}

// ---------------------------------------------------------------- the dialogs

json boosterButton(int booster, int tag, double x) {
    json slot = button("tools_out_" + std::to_string(booster), tag,
                       mapPicture("booster_" + std::to_string(booster)), x, 340);
    slot["children"] = json::array({
        image("bg", mapPicture("count_badge"), 122, 24),
        text("tools_num", "0", 122, 25, 26),
        with(image("tool_pop", "images_res/dialogs/btn_add.png", 122, 26), "scale", 0.9),
        image("seleted", mapPicture("booster_check"), 75, 75),
    });
    return slot;
}

void makeLevelStart(Output& out) {
    json title = image("title_bg", "images_res/ui/banner.png", 310, 850);
    title["children"] =
        json::array({text("title", "Level", 226, 64, 40), text("play_txt_level", "1", 326, 64, 44)});
    json play = button("btn_play", 10, mapPicture("button_play"), 310, 130);
    play["children"] = json::array({text("btn_play_caption", "Play", 150, 57, 48)});
    json bg = image("bg", mapPicture("panel_level"), 360, 640);
    bg["children"] = json::array({
        title,
        button("btn_close", 6, "images_res/ui/button_close.png", 576, 826),
        text("targets_caption", "Targets", 310, 730, 32),
        image("targets_inset", mapPicture("targets_inset"), 310, 600),
        // The game puts the m-th of n targets at (m * 620 / (n + 1) - 80, 880 / 2 - 330) in it:
        // a row at y 600 of the panel, spread across its width.
        node("targets_panel", 80, 490),
        text("boosters_caption", "Boosters", 310, 465, 32),
        boosterButton(1, 151, 130),
        boosterButton(2, 120, 310),
        boosterButton(3, 157, 490),
        text("boosters_hint", "Tap to take one into the level", 310, 240, 24),
        play,
    });
    write(out, "screens/layer_play.csb", screen({bg}));
}

void makeBoosterPurchase(Output& out) {
    write(out, "screens/layer_buyoutprops.csb",
          screen({purchasePanel("images_res/tools_out_item_1.png", "ROW & COLUMN BLASTER ",
                                "Crush the row & column elements on the screen.", 30)}));
}

json switchButton(const std::string& name, int tag, const std::string& picture, const std::string& caption,
                  double x) {
    return json::array({with(button(name, tag, picture, x, 410), "scale", 1.35),
                        text(name + "_caption", caption, x, 322, 28)});
}

void makeSettings(Output& out) {
    json bg = image("bg", mapPicture("panel_settings"), 360, 640);
    json& parts = bg["children"] = json::array({
        titleBanner("Settings", 280, 612),
        button("btn_close", 24, "images_res/ui/button_close.png", 516, 590),
    });
    for (json item : switchButton("btn_sound", 33, "images_res/ui/icon_sound_on.png", "Sound", 170))
        parts.push_back(item);
    for (json item : switchButton("btn_music", 34, "images_res/ui/icon_music_on.png", "Music", 390))
        parts.push_back(item);
    // The longest caption of the dialog, a little smaller to sit inside its button.
    parts.push_back(captionButton("btn_motion", 35, "images_res/ui/button_blue.png", 280, 250, 240, 96,
                                  "Reduced motion", 29));
    parts.push_back(
        captionButton("btn_back", 25, "images_res/ui/button_blue.png", 280, 150, 240, 96, "Home"));
    write(out, "screens/layer_setting.csb", screen({bg}));
}

}  // namespace

// The map's frame and 22 pages, the effects of its video button, the level-start dialog, the
// booster purchase and the settings dialog.
void makeMapLayouts(Output& out) {
    makePages(out);
    makeFrame(out);
    makeVideoAttention(out);
    makeVideoReward(out);
    makeLevelStart(out);
    makeBoosterPurchase(out);
    makeSettings(out);
}

}  // namespace assetgen
