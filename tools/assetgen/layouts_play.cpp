/*
 * Builds the play scene's screens and effects as JSON trees and writes each under a .csb path.
 * Small helpers make single nodes and larger ones hang them together as "children"; a child's
 * position counts in its parent's space, so moving a parent moves all it holds. Trees that move
 * are written together with tracks, which name their node and key it by frame, so a renamed node
 * needs its tracks renamed too.
 */
#include <string>

#include "tools/assetgen/layouts.h"
#include "tools/assetgen/output.h"

namespace assetgen {

using namespace layout;

namespace {

// The outer braces become a JSON object because each inner pair starts with a string; {x, y} and
// {w, h} hold numbers and become arrays. The anchor is the middle, so x and y give the panel's
// centre: the shelf at x 360, 704 wide, runs from 8 to 712.
json sized(const char* type, const std::string& name, double x, double y, double w, double h, json children) {
    return {{"type", type},   {"name", name},         {"position", {x, y}},
            {"size", {w, h}}, {"anchor", {0.5, 0.5}}, {"children", std::move(children)}};
}

json emptyImage(const std::string& name, double x, double y) {
    return {{"type", "image"}, {"name", name}, {"position", {x, y}}};
}

// The display's numbers share the moves' font: the play scene then decodes one number font
// when it opens, not two.
const std::string kNumberFont = "number/moves.fnt";

// ---------------------------------------------------------------- the play display

// The top bar lies at (80, 1080): the target slots sit at y 100 in its space, under the point
// where collected pieces land (380, 1174).
constexpr double kBarX = 80, kBarY = 1080;

// Turns a screen point into the bar's space: (208, 1100) becomes (128, 20). This is right only for
// direct children of the bar node; anything deeper must also allow for its parent's position.
json bar(double worldX, double worldY) {
    return json::array({worldX - kBarX, worldY - kBarY});
}

// Slots count from 1, with centres 111 units apart: x is 124, 235, 346 and 457. The children's x
// of 50 is the middle of the panel's 100.
json targetSlot(int n) {
    json slot = sized("panel", "play_targets_" + std::to_string(n), 124 + 111.0 * (n - 1), 100, 100, 120,
                      {
                          emptyImage("icon", 50, 84),
                          with(bmtext("targets_num", kNumberFont, "0", 50, 30), "fontSize", 42),
                      });
    return slot;
}

json topBar() {
    json scorePanel =
        with(image("image_score_bg", "games/images_out/play_score_bg.png", 0, 0), "anchor", {0, 0.5});
    scorePanel["position"] = bar(208, 1100);
    scorePanel["children"] = {
        with(progress("scores_bar", "games/images_out/play_score_fill.png", 0, 14, 0), "anchor", {0, 0.5}),
        image("bar_star_1", "games/images_out/play_star_mark.png", 110, 14),
        image("bar_star_2", "games/images_out/play_star_mark.png", 220, 14),
        image("bar_star_3", "games/images_out/play_star_mark.png", 300, 14),
    };
    // Lands at (12, 0) in the bar, which is (92, 1080) on the screen. Its children count from
    // there, so moves_num at y 92 is at screen height 1172.
    json movesPanel = node("play_moves", 92 - kBarX, 0,
                           {
                               text("level_caption", "Level", -22, 162, 24),
                               text("level_num", "1", 40, 162, 26),
                               bmtext("moves_num", "number/moves.fnt", "0", 0, 92),
                               text("moves_caption", "Moves", 0, 30, 24),
                           });
    json slots = json::array();
    for (int n = 1; n <= 4; ++n) slots.push_back(targetSlot(n));
    // The bar's ground is painted into the play background; this marks where it lies.
    json background = sized("panel", "bar_bg", 0, 0, 704, 208, json::array());
    background["position"] = bar(360, 1173);
    json pause = button("btn_setting", 47, "images_res/ui/icon_pause.png", 0, 0);
    pause["position"] = bar(638, 1218);
    json scoreCaption = text("score_caption", "Score", 0, 0, 22);
    scoreCaption["position"] = bar(638, 1152);
    json scoreNumber = with(bmtext("scores_num", kNumberFont, "0", 0, 0), "fontSize", 40);
    scoreNumber["position"] = bar(638, 1108);
    return node("play_targets_bar", kBarX, kBarY,
                {background, movesPanel, scorePanel, scoreCaption, scoreNumber, pause,
                 node("targets_panel", 0, 0, slots)});
}

// The four prop buttons (tags 10, 13, 16, 19) on their shelf (painted into the play background,
// like their sockets), each with its count and the buy badge shown when none is left.
json propBar() {
    json children = json::array({sized("panel", "tools_shelf", 360, 178, 704, 176, json::array())});
    const int tags[] = {10, 13, 16, 19};
    for (int i = 0; i < 4; ++i) {
        // Gives 126, 282, 438 and 594, spread evenly about the shelf's centre at 360.
        double x = 126 + 156.0 * i;
        std::string n = std::to_string(i + 1);
        json prop = button("tools_in_" + n, tags[i], "images_res/tools_in_item_" + n + ".png", x, 178);
        // These names repeat in each button, so a count or badge has to be looked up inside its
        // own tools_in_ node.
        prop["children"] = {
            image("tools_num_bg", "games/images_out/play_tool_count.png", 112, 112),
            text("tools_num", "0", 112, 113, 24),
            image("tool_pop", "games/images_out/play_tool_pop.png", 112, 112),
        };
        children.push_back(prop);
    }
    // Over the shelf while a prop is armed: what the next tap does.
    children.push_back(with(text("prop_caption", "", 360, 300, 26), "visible", false));
    return children;
}

void makePlayScene(Output& out) {
    json children = json::array({topBar()});
    // propBar returns a flat list, so its entries are added one by one as siblings of the bar;
    // pushing the list whole would nest an array among the nodes. The temporary lives until the
    // loop ends, which keeps the reference valid.
    for (json& prop : propBar()) children.push_back(prop);
    write(out, "screens/play_scene.csb", screen(children));
}

// ---------------------------------------------------------------- the intro

json introSlot(int n) {
    // Only the name depends on n; the four slots share one position. Inside makeIntro's
    // targets_panel that is x 172.43 + 187.57 = 360, the middle of the 720-wide band.
    return sized("panel", "play_targets_" + std::to_string(n), 187.57, 151.03, 180, 80,
                 {
                     emptyImage("icon", 40, 40),
                     text("times", "x", 92, 36, 26),
                     with(bmtext("target_num", kNumberFont, "0", 136, 40), "fontSize", 48),
                 });
}

// The band is a strip of its gradient stretched across the screen.
void makeIntro(Output& out) {
    json slots = json::array();
    for (int n = 1; n <= 4; ++n) slots.push_back(introSlot(n));
    json banner = with(image("bg", "games/images_out/readygo_band.png", 360, 640), "size", {720, 340});
    banner["children"] = {image("title", "games/images_out/readygo_title.png", 360, 330),
                          node("targets_panel", 172.43, 2, slots)};
    write(out, "screens/layer_readygo.csb", screen({banner}));
}

// ---------------------------------------------------------------- win and lose

json star(const std::string& name, const std::string& picture, double x, double y, double scale) {
    return with(image(name, "games/images_out/" + picture + ".png", x, y), "scale", scale);
}

void makeWin(Output& out) {
    json panel = image("bg", "games/images_out/win_panel.png", 360, 620);
    // Read together by index, here and again for the tracks. The outer stars mirror each other
    // about x 310, where the ribbon is centred too.
    const double starX[] = {160, 310, 460}, starY[] = {468, 500, 468}, starScale[] = {0.8, 1.0, 0.8};
    json children = json::array({
        image("ribbon", "games/images_out/win_ribbon.png", 310, 690),
        text("win_level_caption", "Level", 270, 592, 34),
        text("win_level_num", "1", 352, 592, 34),
    });
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        children.push_back(star("win_star_bg_" + n, "win_star_socket", starX[i], starY[i], starScale[i]));
        children.push_back(star("win_star_" + n, "win_star", starX[i], starY[i], starScale[i]));
    }
    // btn_rate and btn_share take the same place, so showing both at once would overlap them. With
    // btn_next the row is centred on (175 + 445) / 2 = 310.
    for (json item :
         {text("score_caption", "Score", 310, 360, 30),
          bmtext("text_scores", "number/play_num.fnt", "0", 310, 300),
          captionButton("btn_rate", 115, "images_res/ui/button_blue.png", 175, 130, 240, 96, "Rate"),
          captionButton("btn_share", 116, "images_res/ui/button_blue.png", 175, 130, 240, 96, "Share"),
          captionButton("btn_next", 10, "images_res/ui/button_green.png", 445, 130, 240, 96, "Next"),
          button("btn_close", 263, "images_res/ui/button_close.png", 590, 660)})
        children.push_back(item);
    panel["children"] = children;

    json tracks = json::array({track("ribbon", "scale", {{20, 0.6}, {32, 1.08, "sineOut"}, {38, 1.0}})});
    for (int i = 0; i < 3; ++i) {
        std::string n = std::to_string(i + 1);
        // Each star starts as the one before it peaks: starts are 30, 42 and 54, peaks 12 frames
        // later. The last settles at 54 + 20 = 74, inside the 80 frames passed below; a longer
        // delay may need a longer timeline.
        int start = 30 + 12 * i;
        // The last key must repeat the star's layout scale, or it would end at another size than
        // its socket. An outer star goes 0, 1.0, 0.8.
        double s = starScale[i];
        tracks.push_back(track("win_star_" + n, "scale",
                               {{start, 0.0}, {start + 12, s * 1.25, "sineOut"}, {start + 20, s}}));
    }
    writeWithTimeline(out, "screens/layer_win.csb", screen({panel}), 80, tracks);
}

void makeLose(Output& out) {
    // The two captions are children of this ribbon, so their coordinates count from it and not
    // from the panel.
    json title = image("lose_tittle_bg", "games/images_out/lose_ribbon.png", 350, 580);
    title["children"] = {text("lose_level_caption", "Level", 214, 78, 40),
                         text("lose_level_num", "1", 324, 78, 40)};
    json panel = image("bg", "games/images_out/lose_panel.png", 360, 620);
    panel["children"] = {
        title,
        text("lose_message", "Out of moves!", 350, 430, 40),
        text("targets_caption", "Targets", 350, 335, 26),
        captionButton("btn_retry", 79, "images_res/ui/button_green.png", 350, 100, 240, 96, "Retry"),
        button("btn_close", 75, "images_res/ui/button_close.png", 666, 566),
    };
    write(out, "screens/layer_lose.csb", screen({panel}));
}

// ---------------------------------------------------------------- effects

// A picture that pops up, holds and fades over the 1.2 s the scene moves it.
void makeReward(Output& out, const std::string& csbPath, const std::string& picture) {
    json root = node("root", 0, 0, {image("reward", "games/images_out/" + picture + ".png", 0, 0)});
    // 72 frames in 1.2 s means 60 frames a second. The picture settles at frame 16, stays opaque
    // until 52 and fades over the last 20, a third of a second.
    writeWithTimeline(out, csbPath, root, 72,
                      {track("reward", "scale", {{0, 0.3}, {10, 1.15, "sineOut"}, {16, 1.0}}),
                       track("reward", "opacity", {{0, 255}, {52, 255}, {72, 0, "sineIn"}})});
}

// The burst on a star mark when the score passes its threshold.
void makeStarBurst(Output& out) {
    json root = node("root", 0, 0,
                     {with(sprite("rays", "effects_res/img/rays.png", 0, 0), "color", {255, 220, 90}),
                      sprite("ring", "effects_res/img/ring.png", 0, 0),
                      sprite("flash", "effects_res/img/flash.png", 0, 0)});
    // The length is that of the longest tracks, the rays'. Each picture ends at opacity 0, the
    // flash at frame 20, the ring at 24 and the rays at 36, so nothing stays in view after the
    // burst.
    writeWithTimeline(
        out, "screens/play_effect_get_star.csb", root, 36,
        {track("rays", "scale", {{0, 0.1}, {36, 0.6, "sineOut"}}),
         track("rays", "rotation", {{0, 0}, {36, 90}}), track("rays", "opacity", {{0, 255}, {36, 0}}),
         track("ring", "scale", {{0, 0.1}, {24, 0.9, "sineOut"}}),
         track("ring", "opacity", {{0, 255}, {24, 0}}),
         track("flash", "scale", {{0, 0.2}, {8, 0.8, "sineOut"}, {20, 0.3}}),
         track("flash", "opacity", {{0, 255}, {20, 0}})});
}

}  // namespace

// The play scene's display, the intro, the win and lose dialogs and the play scene's effects.
void makePlayLayouts(Output& out) {
    // Each call writes paths that no other call here uses, so their order is free.
    makePlayScene(out);
    makeIntro(out);
    makeWin(out);
    makeLose(out);
    makeReward(out, "screens/get_moves.csb", "reward_moves");
    makeReward(out, "screens/get_coins.csb", "reward_coins");
    makeStarBurst(out);
}

}  // namespace assetgen
