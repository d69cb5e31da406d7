#include "game/map/confirm_buy_out_prop.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/map/boosters.h"
#include "game/map/map_widgets.h"
#include "game/profile/user_data.h"

namespace {
constexpr int kBuyTag = 9;
constexpr int kBuyCoinsTag = 320;
constexpr int kCloseTag = 7;
constexpr engine::Size kDescriptionArea{540, 250};
constexpr float kDescriptionDrop = 100;
}  // namespace

engine::RefPtr<ConfirmBuyOutProp> ConfirmBuyOutProp::createLayer(int boosterId) {
    return createDialog<ConfirmBuyOutProp>(boosterId);
}

bool ConfirmBuyOutProp::init() {
    if (!BaseLayer::init()) return false;
    addBackdrop();
    root_ = addLayout("screens/layer_buyoutprops.csb");
    if (!root_) return true;
    slideInFromTop(root_->getChildByName("bg"));
    const Booster* found = findBooster(boosterId_);
    if (!found) engine::log("no booster %d to sell; showing the first one's texts", boosterId_);
    const Booster& booster = found ? *found : kBoosters[0];
    if (auto* icon = engine::findWidget<engine::ImageView>(root_, "item_icon"))
        icon->loadTexture(booster.icon);
    setWidgetText(root_, "text_price", std::to_string(booster.price));
    bindButtons(root_, {"btn_buy", "btn_add", "btn_close"});
    if (auto* description = engine::findWidget<engine::Text>(root_, "item_describe")) {
        description->setTextAreaSize(kDescriptionArea);
        description->setPosition(description->position() - engine::Vec2{0, kDescriptionDrop});
    }
    setWidgetText(root_, "items_name", booster.name);
    setWidgetText(root_, "item_describe", booster.description);
    updateCoinsNum();
    return true;
}

void ConfirmBuyOutProp::updateCoinsNum() {
    setWidgetText(root_, "text_gems_num", std::to_string(UserData::getInstance().getUserCoins()));
}

void ConfirmBuyOutProp::onButtonClick(int tag) {
    if (tag == kBuyTag) {
        buy();
    } else if (tag == kBuyCoinsTag) {
        if (delegate) delegate->onLayerPropsNotEoughCoins();
    } else if (tag == kCloseTag) {
        close();
    }
}

void ConfirmBuyOutProp::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK || hasDialogAbove(this)) return;
    engine::log("buy layer");
    close();
}

// Nothing is charged for an id that is not a booster: there would be nothing to give for it.
void ConfirmBuyOutProp::buy() {
    const Booster* booster = findBooster(boosterId_);
    if (delegate && booster) {
        UserData& profile = UserData::getInstance();
        profile.batch([&] {
            profile.setUserCoins(profile.getUserCoins() - booster->price);
            profile.updateOutPropInfo(boosterId_, profile.getOneOutPropInfo(boosterId_) + kBoostersBought);
        });
        delegate->onConfirmBuyOutPropBuy();
    }
    runSlideOut();
}

void ConfirmBuyOutProp::close() {
    runCloseSequence([this] {
        if (delegate) delegate->onConfirmBuyOutPropClose();
    });
}
