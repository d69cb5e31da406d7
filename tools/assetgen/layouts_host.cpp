/*
 * Lays out the coin shop and the notice of a missing connection, each as one panel in the middle
 * of the screen. The shop's rows come from a fixed table, while the notice is spelled out in
 * place.
 */
#include <string>

#include "tools/assetgen/layouts_kit.h"

namespace assetgen {

using namespace layout;

namespace {

// The packs top to bottom: the button's name and tag (what the game sells for it), the coins
// and the price shown.
struct Pack {
    const char* button;
    int tag;
    const char* coins;
    const char* price;
};
// The order counts: a pack's place picks its row and its picture, the first taking coins_1.png.
// Amounts and prices are shown as written here, so a changed one needs its text edited.
constexpr Pack kPacks[] = {
    {"btn_buy_099", 9, "25", "$0.99"},       {"btn_buy_499", 86, "135", "$4.99"},
    {"btn_buy_999", 92, "275", "$9.99"},     {"btn_buy_1999", 98, "575", "$19.99"},
    {"btn_buy_4999", 104, "1475", "$49.99"}, {"btn_buy_9999", 110, "3125", "$99.99"},
};

void makeStore(Output& out) {
    json parts = json::array({
        titleBanner("Coin Shop", 320, 950),
        button("btn_close", 7, "images_res/ui/button_close.png", 590, 930),
        coinCounter("coins_top", 320, 840),
    });
    for (int i = 0; i < 6; ++i) {
        const Pack& pack = kPacks[i];
        // Rows go down from 740 in steps of 130, the sixth at 740 - 5 * 130 = 90. Its 96-high
        // button then reaches down to 42, still inside the panel. A seventh row would fall at -40,
        // so another pack needs a new spacing as well as a higher loop bound and a picture.
        double y = 740 - i * 130;
        std::string n = std::to_string(i + 1);
        parts.push_back(image("coins_" + n, "images_res/dialogs/coins_" + n + ".png", 114, y));
        parts.push_back(text("amount_" + n, std::string(pack.coins) + " coins", 270, y, 30));
        parts.push_back(captionButton(pack.button, pack.tag, "images_res/ui/button_green.png", 480, y, 240,
                                      96, pack.price));
    }
    write(out, "screens/store_scene.csb", screen({panel("panel_store", 640, 980, 360, 640, parts)}));
}

// The texts are fixed, and x 280 is the middle of the 560-wide panel. The close button and "OK"
// have different tags, so they can be told apart.
void makeNotice(Output& out) {
    json bg =
        panel("panel_notice", 560, 520, 360, 640,
              json::array({
                  titleBanner("Oops!", 280, 492),
                  button("btn_close", 263, "images_res/ui/button_close.png", 506, 470),
                  image("picture", "images_res/dialogs/no_connection.png", 280, 330),
                  text("message", "No connection.", 280, 215, 30),
                  text("hint", "Please check your network and try again.", 280, 172, 24),
                  captionButton("btn_continue", 10, "images_res/ui/button_green.png", 280, 84, 240, 96, "OK"),
              }));
    write(out, "screens/layer_nonect.csb", screen({bg}));
}

}  // namespace

void makeHostLayouts(Output& out) {
    makeStore(out);
    makeNotice(out);
}

}  // namespace assetgen
