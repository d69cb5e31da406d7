/*
 * Supplies the booster-specific parts of the shared purchase dialog: the texts and price it shows,
 * whether a sale may happen, what goes into the profile, and which delegate call reports each
 * outcome. An id that is no booster still gets a dialog, but sells() refuses the sale.
 */
#include "game/map/confirm_buy_out_prop.h"

#include "engine/base/log.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"

engine::RefPtr<ConfirmBuyOutProp> ConfirmBuyOutProp::createLayer(int boosterId) {
    return createDialog<ConfirmBuyOutProp>(boosterId);
}

bool ConfirmBuyOutProp::init() {
    const Item* found = item::isBooster(boosterId_) ? findItem(boosterId_) : nullptr;
    if (!found) engine::log("no booster %d to sell; showing the first one's texts", boosterId_);
    const Item& booster = found ? *found : *findItem(item::kFirstBooster);
    return initPurchase("screens/layer_buyoutprops.csb",
                        {booster.name, booster.description, booster.price, booster.picture});
}

// Nothing is charged for an id that is not a booster: there would be nothing to give for it.
bool ConfirmBuyOutProp::sells() const {
    return delegate && item::isBooster(boosterId_);
}

void ConfirmBuyOutProp::addBought() {
    UserData& profile = UserData::getInstance();
    profile.addOutPropInfo(boosterId_, kItemsBought);
}

void ConfirmBuyOutProp::reportBought() {
    // There is no null check because sells() is false without a delegate; this may run only after
    // sells() has agreed.
    delegate->onConfirmBuyOutPropBuy();
}

void ConfirmBuyOutProp::reportClosed() {
    if (delegate) delegate->onConfirmBuyOutPropClose();
}

void ConfirmBuyOutProp::reportNoCoins() {
    if (delegate) delegate->onLayerPropsNotEoughCoins();
}
