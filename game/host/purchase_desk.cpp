/*
 * Keeps the profile's list of owed coin purchases: an arriving answer appends its product id, and
 * crediting pays out the whole list and empties it.
 */
#include "game/host/purchase_desk.h"

#include <utility>
#include <vector>

#include "engine/base/log.h"
#include "game/host/products.h"
#include "game/profile/user_data.h"

PurchaseDesk& PurchaseDesk::instance() {
    static PurchaseDesk desk;
    return desk;
}

void PurchaseDesk::answerArrived(const std::string& payload) {
    answerOpen_ = true;
    // Move products and "payfailed" are worth 0 coins here, so they can be claimed but are never
    // owed.
    if (coinsOfProduct(payload) == 0) return;
    UserData& profile = UserData::getInstance();
    std::vector<std::string> owed = profile.getOwedPurchases();
    // Duplicates stay: two owed packs of 25 later credit 50.
    owed.push_back(payload);
    profile.setOwedPurchases(owed);
}

bool PurchaseDesk::claim() {
    // Reading the flag also lowers it, so a second claim gets false.
    return std::exchange(answerOpen_, false);
}

int PurchaseDesk::creditOwed() {
    UserData& profile = UserData::getInstance();
    std::vector<std::string> owed = profile.getOwedPurchases();
    if (owed.empty()) return 0;
    int coins = 0;
    size_t purchases = 0;
    for (const std::string& product : owed) {
        int credit = coinsOfProduct(product);
        // Only a damaged profile holds anything else: it was never bought here.
        if (credit == 0) engine::log("owed purchase \"%s\" is no coin pack: dropped", product.c_str());
        coins += credit;
        purchases += credit > 0;
    }
    // Runs even when every entry was dropped and `coins` is 0, so that bad entries do not come
    // back on the next call.
    profile.batch([&] {
        profile.addUserCoins(coins);
        profile.setOwedPurchases({});
    });
    if (purchases > 0) engine::log("credited %d coins for %zu purchase(s)", coins, purchases);
    return coins;
}
