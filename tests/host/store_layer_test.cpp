/*
 * Taps through the coin store as a player would and checks what it tells its delegate. open() adds
 * a store with a recording delegate to the screen and lets it settle; the tests then press buttons
 * or the back key and compare the recorded calls with what is still on the screen. The store only
 * asks for a purchase, it does not credit one, and it must report its closing once, or not at all
 * when the level's end removes it.
 */
#include "game/host/store_layer.h"

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/host/host.h"
#include "tests/support/dialog_fixture.h"

namespace {

struct RecordingStoreDelegate : StoreLayerDelegate {
    void onStoreLayerCloseBtnClick() override { ++closes; }
    // Stores a copy of the text, so the record does not depend on how long the caller's pointer
    // lasts.
    void onStoreLayerBuyItem(const char* productId) override { bought.emplace_back(productId); }
    int closes = 0;
    std::vector<std::string> bought;
};

class StoreLayerTest : public DialogFixture {
protected:
    StoreLayer* open(int mode = 0) {
        engine::RefPtr<StoreLayer> created = StoreLayer::createLayer(mode);
        created->delegate = &delegate;
        screen->addChild(created, 1000, StoreLayer::kMapStoreTag);
        settle();
        // The screen owns the store now; the pointer is good until the store is removed, which
        // settle() can do after a close.
        return created.get();
    }
    // Null once the store has left the screen, which is how the tests see that it is gone.
    StoreLayer* openStore() const {
        return dynamic_cast<StoreLayer*>(screen->getChildByTag(StoreLayer::kMapStoreTag));
    }
    std::string coinsShown(StoreLayer* store) const {
        return engine::findWidget<engine::Text>(store, "text_gems_num")->string();
    }

    RecordingStoreDelegate delegate;
};

TEST_F(StoreLayerTest, EachPackButtonAsksForItsFullProductIdAndTheStoreStays) {
    StoreLayer* store = open();
    const struct {
        const char* button;
        const char* suffix;
    } packs[] = {{"btn_buy_099", "gems25.ori"},    {"btn_buy_499", "gems135.ori"},
                 {"btn_buy_999", "gems275.ori"},   {"btn_buy_1999", "gems575.ori"},
                 {"btn_buy_4999", "gems1475.ori"}, {"btn_buy_9999", "gems3125.ori"}};
    std::vector<std::string> expected;
    for (const auto& pack : packs) {
        ASSERT_TRUE(tap(store, pack.button)) << pack.button;
        expected.push_back(productId(pack.suffix));
    }
    // Comparing the whole list also catches a doubled request or a wrong order.
    EXPECT_EQ(delegate.bought, expected);
    settle();
    EXPECT_EQ(openStore(), store);
    EXPECT_EQ(profile().getUserCoins(), 0) << "the store credits nothing itself";
}

TEST_F(StoreLayerTest, CloseButtonAndBackKeyEachNotifyOnceThenTheStoreGoes) {
    for (bool byBack : {false, true}) {
        delegate.closes = 0;
        StoreLayer* store = open();
        if (byBack) {
            back();
            // The second press comes while the store is still closing and must not notify again.
            back();
        } else {
            ASSERT_TRUE(tap(store, "btn_close"));
            tap(store, "btn_close");
        }
        EXPECT_EQ(delegate.closes, 1);
        // The backdrop goes at once, but the store itself stays until it has settled, so its
        // pointer may still be used here.
        EXPECT_EQ(store->getChildByTag(BaseLayer::kBackdropTag), nullptr);
        settle();
        EXPECT_EQ(openStore(), nullptr);
    }
}

TEST_F(StoreLayerTest, ModeOneHasNoDarkeningAndWorksTheSame) {
    StoreLayer* store = open(StoreLayer::kNoBackdropMode);
    ASSERT_NE(store->getChildByTag(BaseLayer::kBackdropTag), nullptr);
    // The backdrop node is still there in this mode, just hidden, so code that looks it up by tag
    // finds it.
    EXPECT_FALSE(store->getChildByTag(BaseLayer::kBackdropTag)->isVisible());
    tap(store, "btn_buy_099");
    EXPECT_EQ(delegate.bought.size(), 1u);
}

TEST_F(StoreLayerTest, TheLabelShowsTheCoinsWhenOpenedAndWhenRefreshed) {
    profile().setUserCoins(42);
    StoreLayer* store = open();
    EXPECT_EQ(coinsShown(store), "42");
    profile().setUserCoins(67);
    // The 67 coins were set after the store opened, so this call has to read the profile again.
    store->updateCoinsNum();
    EXPECT_EQ(coinsShown(store), "67");
}

TEST_F(StoreLayerTest, AnEndedLevelSlidesTheStoreAwayWithoutAWord) {
    StoreLayer* store = open();
    store->RunMoveEndAction();
    // From the moment the slide begins the store ignores the back key and its buttons; otherwise
    // the delegate would hear of a close or a purchase below.
    back();
    tap(store, "btn_buy_099");
    backend.advance(0.1);
    // Looked at a tenth of a second into the slide: unlike an ordinary close, this one keeps the
    // backdrop until the store goes.
    EXPECT_NE(store->getChildByTag(BaseLayer::kBackdropTag), nullptr) << "the backdrop slides with it";
    settle();
    EXPECT_EQ(openStore(), nullptr);
    EXPECT_EQ(delegate.closes, 0);
    EXPECT_TRUE(delegate.bought.empty());
}

}  // namespace
