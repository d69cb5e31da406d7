/*
 * Checks that an answer from the store is credited exactly once, though two screens listen for it.
 * The fixture puts two sellers on one screen, each passing purchase events to
 * creditPurchaseAnswer(); the tests send answers through hostcallback and compare coins,
 * animations, notices and refreshes. Answers that come while nobody listens are stored as owed and
 * paid out by creditOwedPurchases().
 */
#include "game/host/purchase_answer.h"

#include <string>

#include "engine/ui/text.h"
#include "game/host/host.h"
#include "game/host/host_bridge.h"
#include "game/host/no_connect.h"
#include "game/host/products.h"
#include "game/host/store_layer.h"
#include "tests/support/dialog_fixture.h"

namespace {

// A screen that sells coins: its counts and animations are counted.
struct Seller {
    engine::RefPtr<engine::Layer> layer = engine::Layer::create();
    int animations = 0;
    int refreshes = 0;
    // The callbacks hold a pointer to this Seller, so it must neither move nor go away while the
    // returned value is in use.
    PurchaseScreen purchaseScreen(int noticeZ) {
        return {layer.get(), StoreLayer::kMapStoreTag, noticeZ,
                nullptr,     [this] { ++animations; }, [this] { ++refreshes; }};
    }
};

// The map and a level-start dialog over it: both listen for purchase answers.
class PurchaseAnswerTest : public DialogFixture {
protected:
    PurchaseAnswerTest() {
        for (Seller* seller : {&map, &dialog}) {
            screen->addChild(seller->layer);
            // Each listener captures its own seller pointer by value; the loop variable is gone by
            // the time an event arrives.
            director().eventDispatcher().addCustomEventListener(
                hostcallback::kPurchaseEvent, [this, seller](const std::string& payload) {
                    creditPurchaseAnswer(seller->purchaseScreen(NoConnect::kMapZ), payload);
                });
        }
    }
    StoreLayer* openStoreOver(Seller& seller) {
        engine::RefPtr<StoreLayer> store = StoreLayer::createLayer();
        seller.layer->addChild(store, 1000, StoreLayer::kMapStoreTag);
        // The layer owns the store once it is added, so the plain pointer stays valid after the
        // local RefPtr ends.
        return store.get();
    }
    static std::string label(StoreLayer* store) {
        return engine::findWidget<engine::Text>(store, "text_gems_num")->string();
    }
    static int notices(Seller& seller) {
        int open = 0;
        for (const auto& child : seller.layer->children()) open += child->tag() == NoConnect::kTag;
        return open;
    }

    Seller map, dialog;
};

TEST_F(PurchaseAnswerTest, APackIsCreditedOnceWhileBothScreensListenAndEveryCountIsRefreshed) {
    StoreLayer* store = openStoreOver(map);
    hostcallback::buyItemOk(productId("gems25.ori").c_str());
    EXPECT_EQ(profile().getUserCoins(), 25);
    // The sum is checked because either screen may be the one that credits; what matters is that
    // just one does.
    EXPECT_EQ(map.animations + dialog.animations, 1);
    // The sellers' refresh callbacks only count, so the new label shows that the answer itself
    // updated the open store.
    EXPECT_EQ(label(store), "25");
    EXPECT_EQ(map.refreshes, 1);
    EXPECT_EQ(dialog.refreshes, 1);
    EXPECT_TRUE(profile().getOwedPurchases().empty());
}

TEST_F(PurchaseAnswerTest, AFailureShowsOneNoticeAndCreditsNothing) {
    profile().setUserCoins(10);
    hostcallback::buyItemFail(productId("gems135.ori").c_str());
    // Both listeners hear the failure, yet one notice in all may open.
    EXPECT_EQ(notices(map) + notices(dialog), 1);
    EXPECT_EQ(profile().getUserCoins(), 10);
    EXPECT_EQ(map.animations + dialog.animations, 0);
}

TEST_F(PurchaseAnswerTest, AnAnswerNoScreenHereKnowsStillRefreshesTheStore) {
    StoreLayer* store = openStoreOver(dialog);
    profile().setUserCoins(7);
    // A product these screens do not credit, a pack's suffix without the rest of its id, and an
    // empty id: none may be taken for a pack.
    for (std::string other : {productId(kMovesSuffix), std::string("gems25.ori"), std::string()}) {
        hostcallback::buyItemOk(other.c_str());
    }
    EXPECT_EQ(profile().getUserCoins(), 7);
    // The coins were set to 7 after the store opened, so the label can show them only if the
    // answers refreshed it.
    EXPECT_EQ(label(store), "7");
    EXPECT_EQ(notices(map) + notices(dialog) + map.animations + dialog.animations, 0);
}

TEST_F(PurchaseAnswerTest, APurchaseNobodyHeardIsCreditedOnceWhenAScreenOpens) {
    // With no listener left the answers cannot be credited on arrival, which leaves them owed.
    director().eventDispatcher().removeCustomEventListeners(hostcallback::kPurchaseEvent);
    hostcallback::buyItemOk(productId("gems275.ori").c_str());
    hostcallback::buyItemOk(productId("gems25.ori").c_str());
    EXPECT_EQ(profile().getUserCoins(), 0);
    creditOwedPurchases(map.purchaseScreen(NoConnect::kMapZ));
    creditOwedPurchases(dialog.purchaseScreen(NoConnect::kMapZ));
    // The first call pays both packs, 275 + 25, with a single animation; the second finds nothing
    // owed and must neither pay nor animate again.
    EXPECT_EQ(profile().getUserCoins(), 300);
    EXPECT_EQ(map.animations, 1);
    EXPECT_EQ(dialog.animations, 0);
}

}  // namespace
