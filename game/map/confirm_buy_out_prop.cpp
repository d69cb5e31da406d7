/*
 * Fills the purchase dialog with one booster's texts and price and, after a sale, adds the bought
 * items to the profile and tells the delegate. An unknown id may still be shown, with the first
 * booster's texts, but sells() turns it down.
 */
#include "game/map/confirm_buy_out_prop.h"

#include "engine/base/log.h"
#include "game/map/boosters.h"
#include "game/profile/user_data.h"

engine::RefPtr<ConfirmBuyOutProp> ConfirmBuyOutProp::createLayer(int boosterId) {
    return createDialog<ConfirmBuyOutProp>(boosterId);
}

bool ConfirmBuyOutProp::init() {
    const Booster* found = findBooster(boosterId_);
    if (!found) engine::log("no booster %d to sell; showing the first one's texts", boosterId_);
    const Booster& booster = found ? *found : kBoosters[0];
    return initPurchase("screens/layer_buyoutprops.csb",
                        {booster.name, booster.description, booster.price, booster.icon});
}

// Nothing is charged for an id that is not a booster: there would be nothing to give for it.
bool ConfirmBuyOutProp::sells() const {
    return delegate && findBooster(boosterId_);
}

void ConfirmBuyOutProp::addBought() {
    UserData& profile = UserData::getInstance();
    profile.updateOutPropInfo(boosterId_, profile.getOneOutPropInfo(boosterId_) + kItemsBought);
}

// Needs a delegate: sells() is false without one, so it has to be asked before a sale gets here.
void ConfirmBuyOutProp::reportBought() {
    delegate->onConfirmBuyOutPropBuy();
}

void ConfirmBuyOutProp::reportClosed() {
    if (delegate) delegate->onConfirmBuyOutPropClose();
}

void ConfirmBuyOutProp::reportNoCoins() {
    if (delegate) delegate->onLayerPropsNotEoughCoins();
}
