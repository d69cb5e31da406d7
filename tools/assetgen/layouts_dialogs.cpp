/*
 * Lays out the dialogs met during a level: two offers of more moves for coins, one for a video,
 * the purchase of a prop, and the pause. Small builders make the badge, the price row and the two
 * answer buttons, which the offers share so that they look and answer alike. Each dialog gathers
 * its parts in the space of its panel, puts the panel on a screen root and writes it to a file of
 * its own.
 */
#include <string>

#include "tools/assetgen/layouts_kit.h"

namespace assetgen {

using namespace layout;

namespace {

// Shared by the coin and the video offers, so the tags of the two answers do not depend on which
// offer is shown.
constexpr int kAcceptTag = 10, kDeclineTag = 263;

// The "+5" of the offers on its badge.
json movesBadge(double x, double y) {
    // The number and the word are placed in the badge's own space, so they move with it.
    json badge = image("moves", "images_res/dialogs/moves_badge.png", x, y);
    badge["children"] = json::array({
        bmtext("offer_moves", "number/moves.fnt", "+5", 90, 100),
        text("moves_word", "moves", 90, 56, 28),
    });
    return badge;
}

// A coin and the price beside it.
json price(const std::string& coins, double x, double y) {
    // The parts lie to either side of the row's origin: with the row at x 310, the coin is at 274
    // and the number at 340.
    json row = node("price", x, y);
    row["children"] = json::array({
        image("coin", "images_res/ui/icon_coin.png", -36, 0),
        text("price_num", coins, 30, 0, 44),
    });
    return row;
}

// With declineButton it fills one row of the 620-wide panel: 240 wide around 440 spans 320 to 560,
// and the other around 180 spans 60 to 300. That leaves 20 between them and 60 at both edges, so a
// wider picture needs new positions.
json acceptButton(const std::string& caption) {
    return captionButton("btn_playon", kAcceptTag, "images_res/ui/button_green.png", 440, 110, 240, 96,
                         caption);
}

json declineButton() {
    return captionButton("btn_giveup", kDeclineTag, "images_res/ui/button_red.png", 180, 110, 240, 96,
                         "Give up");
}

// An out-of-moves offer for coins; `extra` shows what comes with the moves.
void makeCoinOffer(Output& out, const std::string& path, const std::string& title, int addTag, json extra,
                   const std::string& offer, const std::string& coins) {
    json parts = json::array({
        titleBanner(title, 310, 730),
        coinCounter("coin_top", 310, 630, addTag),
        movesBadge(310, 470),
        node("targets_left", 310, 352),
    });
    // A null `extra` is left out, as pushing it would put a null among the children. It follows
    // the badge in the list and so is drawn over it where they overlap.
    if (!extra.is_null()) parts.push_back(extra);
    parts.push_back(text("offer", offer, 310, 292, 28));
    parts.push_back(price(coins, 310, 230));
    parts.push_back(acceptButton("Play on"));
    parts.push_back(declineButton());
    write(out, path, screen({offerPanel(parts)}));
}

// Has no coin counter or price, since nothing is paid, but keeps the names and tags of the coin
// offers' buttons.
void makeVideoOffer(Output& out) {
    json bg = offerPanel(json::array({
        titleBanner("Out of moves!", 310, 730),
        image("video", "images_res/dialogs/video.png", 310, 600),
        movesBadge(310, 440),
        node("targets_left", 310, 330),
        text("offer", "Watch a video for five more moves", 310, 262, 28),
        acceptButton("Watch"),
        declineButton(),
    }));
    write(out, "screens/outofmoves_video.csb", screen({bg}));
}

void makePropPurchase(Output& out) {
    write(out, "screens/layer_buyprops.csb",
          screen({purchasePanel("images_res/tools_in_item_1.png", "HAMMER BLASTER ",
                                "Remove any fruit or obstacle from the screen.", 50)}));
}

// The caption's y of -24 is below the picture's bottom edge, as a child's y counts up from there.
// The fixed y of 450 keeps the switches in one row.
json switchButton(const std::string& name, int tag, const std::string& picture, const std::string& caption,
                  double x) {
    json b = button(name, tag, picture, x, 450);
    b["children"] = json::array({text(name + "_caption", caption, 44, -24, 26)});
    return b;
}

void makePause(Output& out) {
    // Positions count from the bottom-left corner of the 560-wide panel, so x 280 is its middle
    // and the switches at 190 and 370 lie 90 to either side. The two lower buttons are 120 apart
    // and 96 high, which leaves a gap of 24.
    json bg = panel(
        "panel_pause", 560, 640, 360, 640,
        json::array({
            titleBanner("Paused", 280, 612),
            button("btn_close", 24, "images_res/ui/button_close.png", 516, 590),
            switchButton("btn_sound", 33, "images_res/ui/icon_sound_on.png", "Sound", 190),
            switchButton("btn_music", 34, "images_res/ui/icon_music_on.png", "Music", 370),
            captionButton("btn_retry", 26, "images_res/ui/button_orange.png", 280, 250, 240, 96, "Retry"),
            captionButton("btn_menu", 25, "images_res/ui/button_blue.png", 280, 130, 240, 96, "Map"),
        }));
    write(out, "screens/layer_pause.csb", screen({bg}));
}

}  // namespace

void makeDialogLayouts(Output& out) {
    // A default-constructed json is null, which makes this the offer without an extra.
    makeCoinOffer(out, "screens/outof_moves.csb", "Out of moves!", 331, json(),
                  "Five more moves to finish the level", "80");
    json hammer = image("hammer", "images_res/tools_in_item_1.png", 450, 420);
    hammer["scale"] = 0.8;
    makeCoinOffer(out, "screens/pre_buy.csb", "Last chance!", 334, hammer, "Five more moves and a hammer",
                  "120");
    makeVideoOffer(out);
    makePropPurchase(out);
    makePause(out);
}

}  // namespace assetgen
