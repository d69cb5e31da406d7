#include "game/play/confirm_buy_prop.h"

#include <string>

#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/ui/image_view.h"
#include "engine/ui/text.h"
#include "game/profile/user_data.h"

namespace {

constexpr int kBuyTag = 9;
constexpr int kBuyCoinsTag = 320;
constexpr int kCloseTag = 7;
constexpr engine::Size kDescriptionArea{540, 250};
constexpr float kDescriptionDrop = 100;

constexpr PropOffer kOffers[] = {
    {1001, "HAMMER BLASTER ", "Remove any fruit or obstacle from the screen.", 50,
     "images_res/tools_in_item_1.png"},
    {1002, "ROW & COLUMN BLASTER ", "Crush the row & column elements on the screen.", 100,
     "images_res/tools_in_item_2.png"},
    {1003, "BOMB BLASTER", "Crush the elements around the target.", 70, "images_res/tools_in_item_3.png"},
    {1004, "COLOR BOMB BLASTER", "Destroys all the same color fruits on the screen.", 200,
     "images_res/tools_in_item_4.png"},
};

void setText(const engine::Node* root, const char* name, const std::string& text) {
    if (auto* widget = engine::findWidget<engine::Text>(root, name)) widget->setString(text);
}

}  // namespace

const PropOffer* findPropOffer(int propId) {
    for (const PropOffer& offer : kOffers) {
        if (offer.id == propId) return &offer;
    }
    return nullptr;
}

engine::RefPtr<ConfirmBuyProp> ConfirmBuyProp::createLayer(int propId) {
    return createDialog<ConfirmBuyProp>(propId);
}

bool ConfirmBuyProp::init() {
    if (!BaseLayer::init()) return false;
    addBackdrop();
    layoutRoot = addLayout("screens/layer_buyprops.csb");
    if (!layoutRoot) return true;
    slideInFromTop(layoutRoot->getChildByName("bg"));
    bindButtons(layoutRoot, {"btn_buy", "btn_add", "btn_close"});
    const PropOffer* offer = findPropOffer(propId);
    if (offer) {
        if (auto* icon = engine::findWidget<engine::ImageView>(layoutRoot, "item_icon"))
            icon->loadTexture(offer->picture);
    } else {
        engine::log("no prop %d to offer; showing the hammer's texts", propId);
    }
    showOffer(offer ? *offer : kOffers[0]);
    return true;
}

void ConfirmBuyProp::showOffer(const PropOffer& offer) {
    setText(layoutRoot, "text_price", std::to_string(offer.price));
    setText(layoutRoot, "items_name", offer.name);
    setText(layoutRoot, "item_describe", offer.description);
    if (auto* description = engine::findWidget<engine::Text>(layoutRoot, "item_describe")) {
        description->setTextAreaSize(kDescriptionArea);
        description->setPosition(description->position() - engine::Vec2{0, kDescriptionDrop});
    }
    updateCoins();
}

void ConfirmBuyProp::updateCoins() {
    setText(layoutRoot, "text_gems_num", std::to_string(UserData::getInstance().getUserCoins()));
}

void ConfirmBuyProp::onButtonClick(int tag) {
    if (tag == kBuyTag) {
        buy();
    } else if (tag == kBuyCoinsTag) {
        if (delegate) delegate->onLayerPropsNotEoughCoins();
    } else if (tag == kCloseTag) {
        close();
    }
}

void ConfirmBuyProp::onKeyReleased(int keyCode) {
    if (keyCode != engine::KEY_BACK) return;
    engine::log("buy layer");
    close();
}

void ConfirmBuyProp::RunMoveEndAction() {
    runSlideOut();
}

// Nothing is charged for an id that is not a prop: there would be nothing to give for it.
void ConfirmBuyProp::buy() {
    const PropOffer* offer = findPropOffer(propId);
    if (delegate && offer) {
        UserData& profile = UserData::getInstance();
        profile.batch([&] {
            profile.setUserCoins(profile.getUserCoins() - offer->price);
            profile.updatePropInfo(propId, profile.getOnePropInfo(propId) + kPropsBought);
        });
        delegate->onConfirmBuyPropBuy();
    }
    runSlideOut();
}

void ConfirmBuyProp::close() {
    runCloseSequence([this] {
        if (delegate) delegate->onConfirmBuyPropClose();
    });
}
