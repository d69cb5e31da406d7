#include "tools/assetgen/layouts_kit.h"

namespace assetgen::layout {

json titleBanner(const std::string& title, double x, double y) {
    json banner = image("banner", "images_res/ui/banner.png", x, y);
    banner["children"] = json::array({text("title", title, 260, 64, 40)});
    return banner;
}

json coinCounter(const std::string& name, double x, double y, int addTag) {
    json counter = image(name, "images_res/dialogs/counter.png", x, y);
    json& parts = counter["children"] = json::array({
        image("coin", "images_res/ui/icon_coin.png", 20, 32),
        text("text_gems_num", "0", 124, 32, 34),
    });
    if (addTag >= 0) parts.push_back(button("btn_add", addTag, "images_res/dialogs/btn_add.png", 226, 32));
    return counter;
}

}  // namespace assetgen::layout
