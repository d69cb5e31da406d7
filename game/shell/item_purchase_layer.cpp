/*
 * Builds a purchase dialog from BaseLayer's helpers and turns its buttons into a sale, a request
 * for coins or a close. initPurchase keeps the price that buy later charges, while the subclass
 * decides through sells whether a sale happens, hands out the goods and passes on the reports.
 */
#include "game/shell/item_purchase_layer.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/profile/user_data.h"

namespace {

// The buttons are bound by name but told apart by the tags they carry in the layout, so both must
// agree with it.
constexpr int kBuyTag = 9;
constexpr int kBuyCoinsTag = 320;
constexpr int kCloseTag = 7;
constexpr engine::Size kDescriptionArea{540, 250};
constexpr float kDescriptionDrop = 100;

void setText(const engine::Node* root, const char* name, const std::string& text) {
    if (auto* widget = engine::findWidget<engine::Text>(root, name)) widget->setString(text);
}

}  // namespace

bool ItemPurchaseLayer::initPurchase(const char* layoutPath, const PurchaseItem& item) {
    if (!BaseLayer::init()) return false;
    price_ = item.price;
    addBackdrop();
    root_ = addLayout(layoutPath);
    // Without its layout the dialog still opens as a bare backdrop, which the back key can close.
    if (!root_) return true;
    slideInFromTop(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_buy", "btn_add", "btn_close"});
    if (auto* picture = engine::findWidget<engine::ImageView>(root_, "item_icon"))
        picture->loadTexture(item.picture);
    setText(root_, "text_price", std::to_string(item.price));
    setText(root_, "items_name", item.name);
    setText(root_, "item_describe", item.description);
    if (auto* description = engine::findWidget<engine::Text>(root_, "item_describe")) {
        description->setTextAreaSize(kDescriptionArea);
        description->setAlignment(engine::TextAlignment::Center);
        // Counted from the current position, so running this twice would lower the text twice:
        // 600, 500, 400.
        description->setPosition(description->position() - engine::Vec2{0, kDescriptionDrop});
    }
    updateCoins();
    return true;
}

void ItemPurchaseLayer::updateCoins() {
    setText(root_, "text_gems_num", std::to_string(UserData::getInstance().getUserCoins()));
}

void ItemPurchaseLayer::onButtonClick(int tag) {
    if (tag == kBuyTag) {
        buy();
    } else if (tag == kBuyCoinsTag) {
        reportNoCoins();
    } else if (tag == kCloseTag) {
        close();
    }
}

void ItemPurchaseLayer::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK || hasDialogAbove(this)) return;
    engine::log("buy layer");
    close();
}

// The backdrop is not taken away first: it slides out with the dialog.
void ItemPurchaseLayer::buy() {
    if (sells()) {
        UserData& profile = UserData::getInstance();
        profile.batch([&] {
            profile.setUserCoins(profile.getUserCoins() - price_);
            addBought();
        });
        // Reported after the batch, so a listener that reads the profile finds the new coins.
        reportBought();
    }
    // Runs without a sale too. It does not go through close, so reportClosed is not called after
    // buy.
    runSlideOut();
}

void ItemPurchaseLayer::close() {
    runCloseSequence([this] { reportClosed(); });
}
