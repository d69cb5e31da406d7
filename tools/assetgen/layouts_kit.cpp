/*
 * Assembles the parts that several dialogs have in common. panel() is the base: it frames a space
 * whose origin is the bottom-left corner, and the other builders return nodes to be placed in it.
 * offerPanel() fixes its size and place, and purchasePanel() fills that with a banner, a coin
 * counter and a buy button.
 */
#include "tools/assetgen/layouts_kit.h"

#include "tools/assetgen/dialog_images.h"

namespace assetgen::layout {

json panel(const std::string& name, double w, double h, double x, double y, const json& parts) {
    const double e = kPanelEdge;
    std::string base = "images_res/dialogs/" + name + "_";
    // The middle comes first, so the edges and then the parts lie over it. Positions are picture
    // centres, hence the half edge: the top strip at h - e / 2 ends exactly at h.
    json bg = node("bg", x, y,
                   {
                       image("panel_middle", base + "middle.jpg", w / 2, h / 2),
                       image("panel_top", base + "top.png", w / 2, h - e / 2),
                       image("panel_bottom", base + "bottom.png", w / 2, e / 2),
                       image("panel_left", base + "left.png", e / 2, h / 2),
                       image("panel_right", base + "right.png", w - e / 2, h / 2),
                   });
    // Parts must be an array, even for a single node; each element is copied in.
    for (const json& part : parts) bg["children"].push_back(part);
    // The size gives the parts their space and the anchor centres it on (x, y). The offer panel,
    // 620 x 760 at (360, 640), thus spans x 50 to 670 and y 260 to 1020.
    bg["size"] = {w, h};
    bg["anchor"] = {0.5, 0.5};
    return bg;
}

json offerPanel(const json& parts) {
    return panel("panel_offer", 620, 760, 360, 640, parts);
}

json titleBanner(const std::string& title, double x, double y) {
    json banner = image("banner", "images_res/ui/banner.png", x, y);
    banner["children"] = json::array({text("title", title, 260, 64, 40)});
    return banner;
}

json coinCounter(const std::string& name, double x, double y, int addTag) {
    json counter = image(name, "images_res/dialogs/counter.png", x, y);
    // A reference into the counter, so the button pushed below lands in the returned node. Adding
    // another key to the counter while it is in use could move the list and leave it dangling.
    json& parts = counter["children"] = json::array({
        image("coin", "images_res/ui/icon_coin.png", 20, 32),
        text("text_gems_num", "0", 124, 32, 34),
    });
    // Zero counts as a tag; only a negative value leaves the button out.
    if (addTag >= 0) parts.push_back(button("btn_add", addTag, "images_res/dialogs/btn_add.png", 226, 32));
    return counter;
}

json purchasePanel(const std::string& icon, const std::string& name, const std::string& description,
                   int price) {
    // A plain node whose children both sit at its origin, so the glow and the icon share a centre
    // and move together.
    json icons = node("icons", 310, 480);
    icons["children"] = json::array({
        image("glow", "images_res/dialogs/item_glow.png", 0, 0),
        image("item_icon", icon, 0, 0),
    });
    json buy = button("btn_buy", 9, "images_res/ui/button_green.png", 310, 110);
    // The price is drawn on the button as a coin and a number, in place of a plain caption.
    buy["children"] = json::array({
        image("coin", "images_res/ui/icon_coin.png", 70, 48),
        text("text_price", std::to_string(price), 140, 48, 38),
    });
    return offerPanel(json::array({
        titleBanner("Get three!", 310, 730),
        button("btn_close", 7, "images_res/ui/button_close.png", 570, 708),
        coinCounter("props_top", 310, 630, 320),
        icons,
        text("items_name", name, 310, 350, 36),
        // The game gives it a 540 x 250 text area and moves it down by 100.
        text("item_describe", description, 310, 295, 26),
        buy,
    }));
}

}  // namespace assetgen::layout
