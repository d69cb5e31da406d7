/*
 * Turns a purchase answer into coins or a notice for the screen that claims it, then refreshes the
 * counts shown. The payload only selects the case; the coins come from the desk's owed list.
 */
#include "game/host/purchase_answer.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"
#include "game/host/host_bridge.h"
#include "game/host/no_connect.h"
#include "game/host/products.h"
#include "game/host/purchase_desk.h"
#include "game/host/store_layer.h"

namespace {

void refreshCounts(const PurchaseScreen& screen) {
    if (!screen.screen) return;
    // With no store open, or a child of another type under that tag, the cast gives null and the
    // label is skipped.
    if (auto* store = dynamic_cast<StoreLayer*>(screen.screen->getChildByTag(screen.storeTag)))
        store->updateCoinsNum();
    if (screen.refreshCoins) screen.refreshCoins();
}

}  // namespace

void creditOwedPurchases(const PurchaseScreen& screen) {
    if (PurchaseDesk::instance().creditOwed() == 0) return;
    if (screen.coinsAnimation) screen.coinsAnimation();
    refreshCounts(screen);
}

void creditPurchaseAnswer(const PurchaseScreen& screen, std::string_view payload) {
    bool coins = coinsOfProduct(payload) > 0;
    bool failed = payload == hostcallback::kFailed;
    // claim() comes last because it uses the answer up; a move product stops before it.
    if ((coins || failed) && PurchaseDesk::instance().claim()) {
        if (coins) {
            if (PurchaseDesk::instance().creditOwed() > 0 && screen.coinsAnimation) screen.coinsAnimation();
        } else {
            engine::log("add NoConnect layer");
            NoConnect::showOver(screen.screen, screen.noticeZ, screen.noticeDelegate);
        }
    }
    refreshCounts(screen);
}
