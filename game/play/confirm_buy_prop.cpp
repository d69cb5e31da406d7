/*
 * Fills in the shared purchase dialog for a prop used during play: its texts and price, whether a
 * sale may go ahead, what the profile gains and which delegate call reports the outcome.
 */
#include "game/play/confirm_buy_prop.h"

#include "engine/base/log.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"

engine::RefPtr<ConfirmBuyProp> ConfirmBuyProp::createLayer(int propId) {
    return createDialog<ConfirmBuyProp>(propId);
}

bool ConfirmBuyProp::init() {
    const Item* found = item::isProp(propId) ? findItem(propId) : nullptr;
    if (!found) engine::log("no prop %d to offer; showing the hammer's texts", propId);
    // The result is dereferenced unchecked, so the hammer must stay in the item table.
    const Item& offer = found ? *found : *findItem(item::kHammer);
    return initPurchase("screens/layer_buyprops.csb",
                        {offer.name, offer.description, offer.price, offer.picture});
}

void ConfirmBuyProp::RunMoveEndAction() {
    runSlideOut();
}

// Nothing is charged for an id that is not a prop: there would be nothing to give for it.
bool ConfirmBuyProp::sells() const {
    return delegate && item::isProp(propId);
}

void ConfirmBuyProp::addBought() {
    UserData& profile = UserData::getInstance();
    profile.addPropInfo(propId, kPropsBought);
}

void ConfirmBuyProp::reportBought() {
    // There is no null check here: the call relies on sells(), which refuses a sale without a
    // delegate.
    delegate->onConfirmBuyPropBuy();
}

void ConfirmBuyProp::reportClosed() {
    if (delegate) delegate->onConfirmBuyPropClose();
}

void ConfirmBuyProp::reportNoCoins() {
    if (delegate) delegate->onLayerPropsNotEoughCoins();
}
