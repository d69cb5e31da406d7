// The coin store over the map through the whole game: a pack bought with the store open.
#include "engine/ui/text.h"
#include "game/host/host.h"
#include "game/host/store_layer.h"
#include "game/map/map_levels_scene.h"
#include "game/profile/user_data.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// Opens the store over the map and buys one pack while both are on screen. The tap only sends a
// buyItem call to the host; the coins arrive when the script plays the host's buy-ok, taking the
// first start's 100 to 125.
TEST_F(AppTest, ThePackBoughtWithTheStoreOpenOverTheMapIsCreditedOnceAndShownEverywhere) {
    toHome();
    run("tap btn_play\nuntil MapLevelsScene\nsettle\ntap btn_add\nsettle");
    auto* map = app->screenAs<MapLevelsScene>();
    ASSERT_NE(map, nullptr);
    auto* store = dynamic_cast<StoreLayer*>(map->getChildByTag(StoreLayer::kMapStoreTag));
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->localZOrder(), 1000);
    // Dropped so that the next dump lists only the call made by the buy button.
    app->dump();
    run("tap btn_buy_099");
    EXPECT_EQ(app->dump()["hostCalls"],
              Json::parse(R"([{"method": "buyItem", "argument": ")" + productId("gems25.ori") + "\"}]"));
    run("host buy-ok gems25.ori\nsettle");
    EXPECT_EQ(UserData::getInstance().getUserCoins(), 125);
    EXPECT_EQ(engine::findWidget<engine::Text>(store, "text_gems_num")->string(), "125");
    Json state = app->dump();
    EXPECT_EQ(state["sounds"], Json::array({"ogg/34_game_coins.ogg"})) << "one coins animation, ended";
    // Nothing may stay owed, or the pack could be credited again later.
    EXPECT_EQ(state["profile"]["owedPurchases"], Json::array());

    run("tap btn_close\nsettle");
    // From here `store` is no longer a child of the map and must not be used.
    EXPECT_EQ(map->getChildByTag(StoreLayer::kMapStoreTag), nullptr);
    EXPECT_EQ(app->dump()["texts"]["text_coins"], "125") << "the map's counter";
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
    EXPECT_EQ(UserData::getInstance().getUserCoins(), 125);
}

}  // namespace
