#pragma once

#include <functional>
#include <string_view>

#include "game/host/host_dialog_delegates.h"

namespace engine {
class Node;
}

// What a screen that sells coins (the map, the level-start dialog, the play scene) tells the
// crediting step about itself.
struct PurchaseScreen {
    // The notice goes over it; its open store is its child with `storeTag`.
    engine::Node* screen = nullptr;
    int storeTag = 0;
    int noticeZ = 0;
    NoConnectDelegate* noticeDelegate = nullptr;
    // Played after coins were credited.
    std::function<void()> coinsAnimation;
    // Every coin count the screen shows besides its store's; may be empty.
    std::function<void()> refreshCoins;
};

// The crediting step of a "checkpay" answer. A coin product credits every owed purchase, with
// the animation, and "payfailed" shows the no-connection notice, both only when this screen is
// the first to claim the answer. Then, claimed or not, the open store's label and the screen's
// coin counts are refreshed. Other answers (the move products) are the caller's: it claims them
// itself before this step.
void creditPurchaseAnswer(const PurchaseScreen& screen, std::string_view payload);

// On entry (listeners registered): credits what was owed while nobody listened.
void creditOwedPurchases(const PurchaseScreen& screen);
