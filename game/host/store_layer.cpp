/*
 * Shows the coin store and passes the player's choice to the delegate. A button's tag selects a
 * pack by position, and the delegate receives that pack's full product id. No coins change here:
 * the label is read from the profile whenever updateCoinsNum() runs.
 */
#include "game/host/store_layer.h"

#include <iterator>
#include <string>

#include "engine/input/event_listener.h"
#include "engine/ui/text.h"
#include "game/host/host.h"
#include "game/host/products.h"
#include "game/profile/user_data.h"

namespace {

constexpr int kCloseTag = 7;

// The buy buttons' tags, one per coin pack in the packs' order; which button carries which tag
// is the layout's.
constexpr int kBuyTags[] = {9, 86, 92, 98, 104, 110};
// Buttons and packs are paired by index, so tag 92, at index 2, buys "gems275.ori"; unequal
// lengths would leave a pack without a button or read past the packs.
static_assert(std::size(kBuyTags) == std::size(kCoinPacks));

}  // namespace

engine::RefPtr<StoreLayer> StoreLayer::createLayer(int mode) {
    return createDialog<StoreLayer>(mode);
}

bool StoreLayer::init() {
    if (!BaseLayer::init()) return false;
    if (engine::Node* backdrop = addBackdrop()) backdrop->setVisible(mode_ != kNoBackdropMode);
    root_ = addLayout("screens/store_scene.csb");
    if (!root_) return true;
    slideInFromTop(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_buy_099", "btn_buy_499", "btn_buy_999", "btn_buy_1999", "btn_buy_4999",
                        "btn_buy_9999", "btn_close"});
    coinsText_ = engine::findWidget<engine::Text>(root_, "text_gems_num");
    updateCoinsNum();
    return true;
}

void StoreLayer::updateCoinsNum() {
    if (coinsText_) coinsText_->setString(std::to_string(UserData::getInstance().getUserCoins()));
}

void StoreLayer::RunMoveEndAction() {
    runSlideOut();
}

void StoreLayer::onButtonClick(int tag) {
    if (tag == kCloseTag) return close();
    for (size_t i = 0; i < std::size(kBuyTags); ++i) {
        // The id's string lives only until this call returns, so a delegate that needs it later
        // must copy it.
        if (kBuyTags[i] == tag && delegate)
            delegate->onStoreLayerBuyItem(productId(kCoinPacks[i].suffix).c_str());
    }
}

void StoreLayer::onKeyReleased(int keyCode) {
    // With another dialog on top the key is ignored here, so one press does not close both.
    if (keyCode == engine::KEY_BACK && !hasDialogAbove(this)) close();
}

void StoreLayer::close() {
    runCloseSequence([this] {
        if (delegate) delegate->onStoreLayerCloseBtnClick();
    });
}
