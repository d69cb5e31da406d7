/*
 * Fills the general purchase dialog with one prop's offer and supplies the steps that depend on
 * the prop: whether it may be sold, adding it to the profile, and reporting to the delegate. The
 * offers come from a fixed table searched by id.
 */
#include "game/play/confirm_buy_prop.h"

#include "engine/base/log.h"
#include "game/profile/user_data.h"

namespace {

// The first entry also supplies the texts and price shown for an unknown id, so its position
// matters.
constexpr PropOffer kOffers[] = {
    {1001, "HAMMER BLASTER ", "Remove any fruit or obstacle from the screen.", 50,
     "images_res/tools_in_item_1.png"},
    {1002, "ROW & COLUMN BLASTER ", "Crush the row & column elements on the screen.", 100,
     "images_res/tools_in_item_2.png"},
    {1003, "BOMB BLASTER", "Crush the elements around the target.", 70, "images_res/tools_in_item_3.png"},
    {1004, "COLOR BOMB BLASTER", "Destroys all the same color fruits on the screen.", 200,
     "images_res/tools_in_item_4.png"},
};

}  // namespace

const PropOffer* findPropOffer(int propId) {
    for (const PropOffer& offer : kOffers) {
        // The pointer leads into the constant table, so callers may keep it and must not free it.
        if (offer.id == propId) return &offer;
    }
    return nullptr;
}

engine::RefPtr<ConfirmBuyProp> ConfirmBuyProp::createLayer(int propId) {
    return createDialog<ConfirmBuyProp>(propId);
}

bool ConfirmBuyProp::init() {
    const PropOffer* found = findPropOffer(propId);
    if (!found) engine::log("no prop %d to offer; showing the hammer's texts", propId);
    const PropOffer& offer = found ? *found : kOffers[0];
    return initPurchase("screens/layer_buyprops.csb",
                        {offer.name, offer.description, offer.price, offer.picture});
}

void ConfirmBuyProp::RunMoveEndAction() {
    runSlideOut();
}

// Nothing is charged for an id that is not a prop: there would be nothing to give for it.
bool ConfirmBuyProp::sells() const {
    // A missing delegate also blocks the sale. reportBought uses the delegate without a test, so
    // it must run only after this has returned true.
    return delegate && findPropOffer(propId);
}

void ConfirmBuyProp::addBought() {
    UserData& profile = UserData::getInstance();
    // The new stock is written as a total, not a difference: owning 2 and buying three stores 5.
    profile.updatePropInfo(propId, profile.getOnePropInfo(propId) + kPropsBought);
}

void ConfirmBuyProp::reportBought() {
    delegate->onConfirmBuyPropBuy();
}

void ConfirmBuyProp::reportClosed() {
    if (delegate) delegate->onConfirmBuyPropClose();
}

void ConfirmBuyProp::reportNoCoins() {
    if (delegate) delegate->onLayerPropsNotEoughCoins();
}
