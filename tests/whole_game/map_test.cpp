// The level map through the whole game: its buttons by the player's progress, taps and drags,
// the scroll position, the back key over its dialogs, the video reward, purchases, the
// level-start dialog's boosters and the settings dialog.
#include <algorithm>
#include <ctime>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/motion.h"
#include "engine/files/file_utils.h"
#include "engine/particles/particle_batch_node.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "engine/settings/settings_store.h"
#include "engine/tilemap/tmx_map.h"
#include "engine/ui/text.h"
#include "game/host/no_connect.h"
#include "game/host/store_layer.h"
#include "game/map/confirm_buy_out_prop.h"
#include "game/map/map_levels_scene.h"
#include "game/map/play_level_layer.h"
#include "game/map/setting_layer.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "harness/view/scene_query.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// Walks from home to the map and reads the map's own nodes, so a check fails when the screen is
// wrong even if the profile is right. Tests change the profile directly and then build the map
// again, since the buttons are made from the profile when the scene is created. Nodes found before
// such a rebuild must not be used after it.
class MapTest : public AppTest {
protected:
    // The first start's home screen, then the map.
    void toMap() {
        toHome();
        run("tap btn_play\nuntil MapLevelsScene\nsettle");
        map = app->screenAs<MapLevelsScene>();
        ASSERT_NE(map, nullptr);
    }
    // The map built again from the profile, as after a level.
    void reenterMap() {
        // Number 0 makes the loading screen go to the map, where a level's number would start that
        // level.
        engine::Director::instance().replaceScene(LoadingScene::createScene(0));
        // The old map is still on screen when the replacement is asked for, so waiting for
        // MapLevelsScene alone could be met at once by the scene about to go. Waiting for the
        // loading screen first rules that out.
        run("until LoadingScene\nuntil MapLevelsScene\nsettle");
        map = app->screenAs<MapLevelsScene>();
        ASSERT_NE(map, nullptr);
    }
    // Levels 1 to last completed with the stars given (cycled), the next one after them.
    static void complete(int last, std::vector<int> stars = {3}) {
        UserData& profile = UserData::getInstance();
        // Groups the many writes into one batch; the next level is set inside it as well, so the
        // profile is complete when the batch ends.
        profile.batch([&] {
            for (int level = 1; level <= last; ++level) {
                profile.setLevelOpen(level, true);
                // The stars repeat when there are more levels than entries: with {1, 2, 3, 0},
                // level 4 gets 0 and level 5 would get 1 again. The list must not be empty, as its
                // size is the divisor.
                profile.setLevelStar(level, stars[(level - 1) % stars.size()]);
            }
            profile.setNextLevel(last + 1);
        });
    }
    engine::Node* button(int level) const {
        MapLayer* layer = map->scrollView()->mapLayer();
        // Ten levels to a page, with pages counted from 1: level 10 is on page 1, level 11 on page
        // 2 and level 215 on page 22.
        return MapLayer::levelButton(layer->page((level - 1) / 10 + 1), level);
    }
    // A point on the screen, so it changes with the scroll position and has to be read after
    // scrolling.
    engine::Vec2 centre(int level) const { return sim::centreOf(*button(level)); }
    // The shown stars of a completed level's button: left, middle, right.
    std::vector<bool> stars(int level) const {
        std::vector<engine::Sprite*> found;
        for (const auto& child : button(level)->children()) {
            if (auto* star = dynamic_cast<engine::Sprite*>(child.get())) found.push_back(star);
        }
        // Sorted by x, so that the result reads from left to right whatever the order of the
        // children. A button without star sprites gives an empty list.
        std::sort(found.begin(), found.end(),
                  [](auto* a, auto* b) { return a->position().x < b->position().x; });
        std::vector<bool> shown;
        for (engine::Sprite* star : found) shown.push_back(star->isVisible());
        return shown;
    }
    bool sparkles(int level) const {
        for (const auto& child : button(level)->children()) {
            if (dynamic_cast<engine::ParticleBatchNode*>(child.get())) return true;
        }
        return false;
    }
    bool locked(int level) const {
        auto* picture = dynamic_cast<engine::Sprite*>(button(level));
        engine::Node* number = button(level)->getChildByName("num_" + std::to_string(level));
        // A locked level is told by its lock picture together with a visible number at a negative
        // y, below the button's own box. The button must be a sprite, as the cast is not tested.
        return picture->texture()->path().ends_with("games/images_out/maps_close_icon.png") && number &&
               number->isVisible() && number->position().y < 0;
    }
    // 0 shows the bottom of the map and more negative values show what lies higher, down to minY()
    // at the top.
    void scrollTo(float y) { map->scrollView()->innerContainer()->setPosition(0, y); }
    float scrolled() const { return map->scrollView()->innerContainer()->position().y; }
    // Null when the dialog is not open over the map. It is looked up on each call, so no pointer
    // to a closed dialog is kept.
    PlayLevelLayer* levelStart() const {
        return dynamic_cast<PlayLevelLayer*>(map->getChildByTag(PlayLevelLayer::kTag));
    }
    // The coin counter of the map's frame.
    std::string counter() const { return engine::findWidget<engine::Text>(map, "text_coins")->string(); }
    int coins() const { return UserData::getInstance().getUserCoins(); }

    MapLevelsScene* map = nullptr;
};

// ---------------------------------------------------------------- the buttons

TEST_F(MapTest, AFreshProfileSparklesOnLevelOneAndLocksEveryOtherLevelWithItsNumberUnderTheLock) {
    toMap();
    EXPECT_TRUE(sparkles(1));
    EXPECT_FALSE(locked(1));
    EXPECT_TRUE(button(1)->getChildByName("num_1")->isVisible());
    for (int level = 2; level <= UserData::kLevelCount; ++level) {
        ASSERT_NE(button(level), nullptr) << level;
        EXPECT_TRUE(locked(level)) << level;
        EXPECT_FALSE(sparkles(level)) << level;
    }
    EXPECT_EQ(counter(), "100");
    EXPECT_EQ(app->dump()["music"], Json::parse(R"({"path": "ogg/1_home_sound.ogg", "playing": true})"));
}

TEST_F(MapTest, AProfileThatWasNeverInitialisedStillOpensLevelOne) {
    toMap();
    // 0 stands for a profile in which no next level was ever set; level 1 must still be playable,
    // or a player would have no way in.
    UserData::getInstance().setNextLevel(0);
    reenterMap();
    EXPECT_TRUE(sparkles(1));
    app->tap(centre(1));
    EXPECT_NE(levelStart(), nullptr);
}

TEST_F(MapTest, CompletedLevelsShowTheirStarsByCountAndTheNextOneSparkles) {
    toMap();
    complete(4, {1, 2, 3, 0});
    reenterMap();
    EXPECT_EQ(stars(1), (std::vector<bool>{false, true, false}));
    EXPECT_EQ(stars(2), (std::vector<bool>{true, true, false}));
    EXPECT_EQ(stars(3), (std::vector<bool>{true, true, true}));
    // Completed with no star recorded, level 4 still shows one. A single star sits in the middle,
    // and a second one lights the left.
    EXPECT_EQ(stars(4), (std::vector<bool>{false, true, false}));
    EXPECT_TRUE(sparkles(5));
    EXPECT_TRUE(stars(5).empty());
    EXPECT_TRUE(locked(6));
}

TEST_F(MapTest, TheLastPageHasTheButtonsOfLevels211To215AndTheyOpen) {
    toMap();
    complete(215);
    reenterMap();
    EXPECT_EQ(MapLayer::tappableLevels(22).first, 211);
    EXPECT_EQ(MapLayer::tappableLevels(22).last, 215);
    // Page 22 has places for ten levels, 211 to 220, but the levels end at 215, so the last five
    // places must stay without a button.
    EXPECT_EQ(MapLayer::builtLevels(22).last, 220);
    engine::Node* page = map->scrollView()->mapLayer()->page(22);
    for (int level = 211; level <= 220; ++level)
        EXPECT_EQ(MapLayer::levelButton(page, level) != nullptr, level <= 215) << level;
    // A tap goes to a point on the screen, so the last page has to be in view before the centres
    // are taken.
    scrollTo(map->scrollView()->minY());
    for (int level : {211, 215}) {
        app->tap(centre(level));
        ASSERT_NE(levelStart(), nullptr) << level;
        EXPECT_EQ(levelStart()->level(), level);
        // The dialog must be gone before the next round, or levelStart() would find the old one
        // and cover the next button.
        run("key back\nsettle");
    }
}

// A node's box on the screen.
engine::Rect screenBox(const engine::Node* node) {
    // Built from two opposite corners, which fits nodes that are neither rotated nor flipped.
    engine::Vec2 low = node->convertToWorldSpace({0, 0});
    engine::Vec2 high = node->convertToWorldSpace({node->contentSize().width, node->contentSize().height});
    return {low.x, low.y, high.x - low.x, high.y - low.y};
}

TEST_F(MapTest, AtTheMapsTopTheSignOfMoreLevelsKeepsClearOfTheVideoButton) {
    toMap();
    scrollTo(map->scrollView()->minY());
    // Gives the map some frames to react to the new scroll position before the boxes are compared.
    run("wait 0.1");
    const engine::Node* sign = map->findDescendant("soon");
    ASSERT_NE(sign, nullptr);
    EXPECT_FALSE(screenBox(sign).intersects(screenBox(engine::findWidget(map, "btn_ads"))));
}

TEST_F(MapTest, APageGetsItsSceneryOnlyWhenTheViewComesNear) {
    toMap();
    auto scenery = [this](int page) {
        return map->scrollView()->mapLayer()->page(page)->getChildByName("map_scenery_" +
                                                                         std::to_string(page));
    };
    EXPECT_NE(scenery(1), nullptr);
    EXPECT_NE(scenery(2), nullptr) << "half a screen above the view";
    EXPECT_EQ(scenery(3), nullptr);
    // Pages are 1280 high, so page 10 starts at 9 * 1280 and now fills the view. The jump passes
    // page 5 without bringing it near, and it must still have no scenery.
    scrollTo(-9 * 1280);
    run("wait 0.02");
    EXPECT_NE(scenery(10), nullptr);
    EXPECT_EQ(scenery(10)->localZOrder(), -1) << "under the path and the buttons";
    EXPECT_EQ(scenery(5), nullptr);
}

// ---------------------------------------------------------------- taps and drags

struct DragCase {
    // dx and dy are the way from the start of the touch to its end, before the test picks the side
    // for dx.
    float dx, dy;
    bool opens;
};

class MapDragTest : public MapTest, public testing::WithParamInterface<DragCase> {};

TEST_P(MapDragTest, OnlyATouchThatEndsLessThan15UnitsAboveOrBelowItsStartOpensALevel) {
    toMap();
    engine::Vec2 end = centre(1);
    // Sideways from the side with room on the screen.
    float dx = end.x > 360 ? -GetParam().dx : GetParam().dx;
    // The drag is laid out backwards so that it ends on the centre of level 1. What varies is the
    // start: 14 units up or down still count as a tap and 15 do not, while 300 sideways do.
    app->drag(end + engine::Vec2{dx, -GetParam().dy}, end, 0.2);
    EXPECT_EQ(levelStart() != nullptr, GetParam().opens);
}

INSTANTIATE_TEST_SUITE_P(Drags, MapDragTest,
                         testing::Values(DragCase{0, 0, true}, DragCase{0, 14, true}, DragCase{0, -14, true},
                                         DragCase{0, 15, false}, DragCase{0, -15, false},
                                         DragCase{0, 120, false}, DragCase{300, 0, true},
                                         DragCase{200, 10, true}));

TEST_F(MapTest, ATapOnALockedLevelKeepsTheScrollPositionAndOpensNothing) {
    toMap();
    scrollTo(-100);
    // Empties the list of sounds, so the check below sees those of the tap alone.
    app->dump();
    app->tap(centre(2));
    EXPECT_EQ(levelStart(), nullptr);
    EXPECT_EQ(app->dump()["sounds"], Json::array());
    // The scroll position is stored by the tap even though the level is locked, and the map built
    // afterwards starts from it.
    EXPECT_EQ(app->dump()["profile"]["scrollY"], -100);
    reenterMap();
    EXPECT_EQ(scrolled(), -100);
}

TEST_F(MapTest, TheMapComesBackToWhereTheLastLevelWasTapped) {
    toMap();
    complete(30);
    reenterMap();
    // Level 25 is on page 3, which covers 2560 to 3840. Scrolled by 2600, the view shows 2600 to
    // 3880. The scroll comes after reenterMap(), which makes a new container.
    scrollTo(-2600);
    app->tap(centre(25));
    ASSERT_NE(levelStart(), nullptr);
    run("settle\ntap btn_play\nuntil GameFightScene");
    reenterMap();
    EXPECT_EQ(scrolled(), -2600);
    // The position must be in the saved profile and not just in memory, since the game is started
    // anew over the same folder.
    restart();
    toMap();
    EXPECT_EQ(scrolled(), -2600);
}

TEST_F(MapTest, TheWholeWayThroughALevelWonTheNextOneLostAndBackToTheMapWhereItWas) {
    toMap();
    scrollTo(-100);
    run("tap level1\nsettle\ntap btn_play\nuntil GameFightScene\nsettle");
    auto* level = app->screenAs<GameFightScene>();
    ASSERT_NE(level, nullptr);
    EXPECT_EQ(app->dump()["board"]["level"], 1);
    // Ends the level as won with 2, which comes back as the two stars on the map at the end.
    level->onLayerBoardGameWin(900, 2);
    run("settle\ntap btn_next\nsettle");
    auto* next = dynamic_cast<PlayLevelLayer*>(level->getChildByTag(PlayLevelLayer::kTag));
    ASSERT_NE(next, nullptr);
    EXPECT_EQ(next->level(), 2);
    // Level 2 is another GameFightScene, so the loading screen is awaited first; otherwise the
    // wait could end on the level just won. The pointer is fetched again for the same reason.
    run("tap btn_play\nuntil LoadingScene\nuntil GameFightScene\nsettle");
    level = app->screenAs<GameFightScene>();
    EXPECT_EQ(app->dump()["board"]["level"], 2);
    level->onLayerBoardGameOver(100);
    // Giving up the offer brings the lose dialog, and closing that one leads to the map.
    run("settle\ntap btn_giveup\nsettle\ntap btn_close\nuntil MapLevelsScene\nsettle");
    map = app->screenAs<MapLevelsScene>();
    EXPECT_EQ(scrolled(), -100);
    EXPECT_EQ(stars(1), (std::vector<bool>{true, true, false}));
    EXPECT_TRUE(sparkles(2));
    EXPECT_TRUE(locked(3));
}

// ---------------------------------------------------------------- the back key

struct OpenCase {
    const char* name;
    const char* lines;  // what opens the dialog
    int tag;
};

// Runs the same two back presses over each dialog listed below: the first may close the dialog and
// must not leave the map, and the second, with nothing open, goes home.
class MapBackTest : public MapTest, public testing::WithParamInterface<OpenCase> {};

TEST_P(MapBackTest, TheBackKeyClosesTheOpenDialogAndOnlyThenLeavesForHome) {
    toMap();
    run(GetParam().lines);
    run("settle");
    ASSERT_NE(map->getChildByTag(GetParam().tag), nullptr);
    run("key back\nsettle");
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
    EXPECT_EQ(map->getChildByTag(GetParam().tag), nullptr);
    run("key back\nuntil MainHomeScene");
}

INSTANTIATE_TEST_SUITE_P(
    Dialogs, MapBackTest,
    testing::Values(OpenCase{"store", "tap btn_add", StoreLayer::kMapStoreTag},
                    OpenCase{"settings", "tap btn_setting", SettingLayer::kTag},
                    OpenCase{"levelStart", "tap level1", PlayLevelLayer::kTag},
                    OpenCase{"notice", "host video-available no\ntap btn_ads", NoConnect::kTag},
                    OpenCase{"failedPurchase", "host buy-fail gems25.ori", NoConnect::kTag}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(MapTest, OneBackPressClosesOnlyTheTopDialogOfTheLevelStartDialog) {
    toMap();
    // Exactly the price of booster 1007, so the purchase dialog opens instead of the store;
    // btn_add then puts the store on top of it.
    UserData::getInstance().setUserCoins(110);
    UserData::getInstance().updateOutPropInfo(1007, 0);
    run("tap level1\nsettle\ntap tools_out_3\nsettle\ntap btn_add\nsettle");
    // Both dialogs are children of the level-start dialog and not of the map, so they are looked
    // up there.
    auto open = [this](int tag) { return levelStart()->getChildByTag(tag) != nullptr; };
    ASSERT_TRUE(open(StoreLayer::kMapStoreTag));
    ASSERT_TRUE(open(PlayLevelLayer::kConfirmTag));
    run("key back\nsettle");
    EXPECT_FALSE(open(StoreLayer::kMapStoreTag));
    EXPECT_TRUE(open(PlayLevelLayer::kConfirmTag)) << "under the store";
    run("key back\nsettle");
    EXPECT_FALSE(open(PlayLevelLayer::kConfirmTag));
    ASSERT_NE(levelStart(), nullptr);
    run("key back\nsettle");
    EXPECT_EQ(levelStart(), nullptr);
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
}

// ---------------------------------------------------------------- the video reward

// Seconds since the epoch of a local time in May 2025.
std::time_t localTime(int day, int hour, int minute) {
    std::tm fields{};
    fields.tm_year = 2025 - 1900;
    // Months count from 0 in std::tm, so 4 is May, and the year counts from 1900.
    fields.tm_mon = 4;
    fields.tm_mday = day;
    fields.tm_hour = hour;
    fields.tm_min = minute;
    // A negative value lets mktime work out whether daylight saving applies, so the hours given
    // are those of the local clock.
    fields.tm_isdst = -1;
    return std::mktime(&fields);
}

bool videoOffered(const MapLevelsScene* map) {
    auto* video = engine::findWidget(map, "btn_ads");
    // The offer counts as shown when the button is visible and bright and its "ads_act" node is
    // visible too; one of them missing makes it false.
    return video->isVisible() && video->isBright() && map->findDescendant("ads_act")->isVisible();
}

TEST_F(MapTest, AWatchedVideoGivesFiveCoinsWhenItsAnimationEndsAndHidesTheButtonForSixHours) {
    toMap();
    EXPECT_TRUE(videoOffered(map));
    app->setClock(localTime(10, 10, 0));
    run("tap btn_ads");
    EXPECT_EQ(app->dump()["hostCalls"].back(), Json::parse(R"({"method": "showMyVideoAd"})"));
    run("host video 1");
    app->dump();
    EXPECT_FALSE(videoOffered(map));
    EXPECT_EQ(coins(), 100);
    // The clock moves on by a minute while the animation runs. The stored time below is 10:01 and
    // not 10:00, so it is taken when the coins are credited and not when the host answers.
    app->setClock(localTime(10, 10, 1));
    // The coins come between 1.15 and 1.2 seconds after the result, while the button is hidden
    // from the start, so a second video cannot be asked for meanwhile.
    run("wait 1.15");
    EXPECT_EQ(coins(), 100);
    run("wait 0.05");
    EXPECT_EQ(coins(), 105);
    EXPECT_EQ(counter(), "105");
    Json state = app->dump();
    EXPECT_EQ(state["profile"]["videoTime"], localTime(10, 10, 1));
    EXPECT_EQ(state["sounds"], Json::array({"ogg/34_game_coins.ogg"}));

    for (auto [day, hour, minute, offered] :
         {std::tuple{10, 16, 59, false}, std::tuple{10, 17, 0, true}, std::tuple{11, 9, 0, true}}) {
        app->setClock(localTime(day, hour, minute));
        reenterMap();
        EXPECT_EQ(videoOffered(map), offered) << day << " " << hour << ":" << minute;
    }
}

TEST_F(MapTest, AVideoResultTheMapDidNotAskForChangesNothing) {
    toMap();
    run("host video 1\nsettle");
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(videoOffered(map));
    // The failure uses up the request, so the success that follows belongs to nobody and gives no
    // coins.
    run("tap btn_ads\nhost video 0\nhost video 1\nsettle");
    EXPECT_EQ(coins(), 100);
    EXPECT_TRUE(videoOffered(map));
}

TEST_F(MapTest, LeavingTheMapDuringTheRewardAnimationStillGivesTheReward) {
    toMap();
    // 0.3 seconds is well before the animation would credit the coins by itself, so leaving the
    // map has to do it.
    run("tap btn_ads\nhost video 1\nwait 0.3\nkey back\nuntil MainHomeScene");
    EXPECT_EQ(coins(), 105);
}

TEST_F(MapTest, NoVideoFromTheHostShowsTheNotice) {
    toMap();
    run("host video-available no\ntap btn_ads");
    EXPECT_NE(map->getChildByTag(NoConnect::kTag), nullptr);
    // The question about a video is the last call to the host, so no request to show one came
    // after it.
    EXPECT_EQ(app->dump()["hostCalls"].back(),
              Json::parse(R"({"method": "isMyVideoAvailable", "answer": false})"));
}

TEST_F(MapTest, TheClockFailureCountsAsNoRewardTaken) {
    toMap();
    // -1 is what time() returns on failure. It must read as 0 and not as a moment in time.
    app->setClock(static_cast<std::time_t>(-1));
    EXPECT_EQ(MapLevelsScene::getTimeSecondsNow(), 0);
    app->setClock(1234);
    EXPECT_EQ(MapLevelsScene::getTimeSecondsNow(), 1234);
    EXPECT_EQ(MapLevelsScene::seekNodeByName(map, "ads_glow")->name(), "ads_glow");
    EXPECT_EQ(MapLevelsScene::seekNodeByName(nullptr, "ads_glow"), nullptr);
}

// ---------------------------------------------------------------- purchases

TEST_F(MapTest, APurchaseWhileTheLevelStartDialogAndTheMapListenIsCreditedOnceAndShownEverywhere) {
    toMap();
    UserData::getInstance().setUserCoins(10);
    UserData::getInstance().updateOutPropInfo(1005, 0);
    // With no booster held and 10 coins against a price of 30, the press opens the store inside
    // the level-start dialog, so store, dialog and map are all open when the purchase is reported.
    run("tap level1\nsettle\ntap tools_out_1\nsettle");
    StoreLayer* store = dynamic_cast<StoreLayer*>(levelStart()->getChildByTag(StoreLayer::kMapStoreTag));
    ASSERT_NE(store, nullptr);
    app->dump();
    run("host buy-ok gems25.ori");
    // 10 + 25 once. A second listener crediting the same purchase would make it 60, and a second
    // animation would add another sound.
    EXPECT_EQ(coins(), 35);
    EXPECT_EQ(engine::findWidget<engine::Text>(store, "text_gems_num")->string(), "35");
    EXPECT_EQ(counter(), "35");
    run("settle");
    EXPECT_EQ(app->dump()["sounds"], Json::array({"ogg/34_game_coins.ogg"})) << "one coins animation";
    EXPECT_EQ(app->dump()["profile"]["owedPurchases"], Json::array());
}

TEST_F(MapTest, APurchaseAnsweredDuringTheLoadingScreenIsCreditedOnceAtTheMap) {
    toHome();
    // The answer arrives while no map is there to take it. The purchase is kept as owed, and the
    // new map credits it: 100 + 25 = 125.
    run("tap btn_play\nuntil LoadingScene\nhost buy-ok gems25.ori\nuntil MapLevelsScene");
    map = app->screenAs<MapLevelsScene>();
    // Takes the sound of the button press off the list. The coins are already credited, but the
    // sound of their animation is still to come.
    EXPECT_EQ(app->dump()["sounds"], Json::array({"ogg/3_btn_click.ogg"}));
    EXPECT_EQ(coins(), 125);
    EXPECT_EQ(counter(), "125");
    EXPECT_NE(map->findDescendant("reward"), nullptr) << "the coins animation runs";
    run("settle");
    Json state = app->dump();
    EXPECT_EQ(state["profile"]["owedPurchases"], Json::array());
    EXPECT_EQ(state["sounds"], Json::array({"ogg/34_game_coins.ogg"}));
    // Building the map once more shows that the debt was cleared and is not paid twice.
    reenterMap();
    EXPECT_EQ(coins(), 125);
}

// ---------------------------------------------------------------- the level-start dialog

TEST_F(MapTest, TheLevelStartDialogSlidesDownWithTheLevelAndNoBoosterSelected) {
    toMap();
    app->dump();
    run("tap level1");
    ASSERT_NE(levelStart(), nullptr);
    // The dialog starts one screen height above its place and ends at 0. It exists from the tap
    // on, so it can be looked up before it has arrived.
    EXPECT_EQ(levelStart()->position().y, 1280);
    EXPECT_EQ(app->dump()["sounds"], Json::array({"ogg/3_btn_click.ogg"}));
    run("settle");
    EXPECT_EQ(levelStart()->position().y, 0);
    Json state = app->dump();
    EXPECT_EQ(state["texts"]["play_txt_level"], "1");
    for (const char* booster : {"1005", "1006", "1007"})
        EXPECT_EQ(state["profile"]["boosters"][booster], Json::parse(R"({"count": 3, "selected": false})"));
    run("tap btn_play\nuntil LoadingScene\nuntil GameFightScene");
    EXPECT_EQ(app->dump()["board"]["level"], 1);
}

struct BoosterCase {
    // 0 is the exact price and must do for a purchase; 1 is one coin less and must lead to the
    // store.
    int coinsShort;  // coins below the price
    bool offersPurchase;
};

class BoosterTest : public MapTest, public testing::WithParamInterface<BoosterCase> {};

TEST_P(BoosterTest, ABoosterThePlayerHasNoneOfOpensThePurchaseWithTheExactPriceAndTheStoreWithLess) {
    toMap();
    run("tap level1\nsettle");
    for (int id : {1005, 1006, 1007}) {
        const int price = id == 1005 ? 30 : id == 1006 ? 60 : 110;
        UserData::getInstance().updateOutPropInfo(id, 0);
        UserData::getInstance().setUserCoins(price - GetParam().coinsShort);
        // The counts were changed in the profile while the dialog is open, so its buttons have to
        // be told.
        levelStart()->updateOutPropNum();
        // The buttons are numbered from 1 and the boosters from 1005, hence id - 1004: 1007 is
        // tools_out_3.
        run("tap tools_out_" + std::to_string(id - 1004) + "\nsettle");
        bool purchase = levelStart()->getChildByTag(PlayLevelLayer::kConfirmTag) != nullptr;
        bool store = levelStart()->getChildByTag(StoreLayer::kMapStoreTag) != nullptr;
        EXPECT_EQ(purchase, GetParam().offersPurchase) << id;
        EXPECT_EQ(store, !GetParam().offersPurchase) << id;
        // Closes whichever of the two dialogs opened, so that the next booster starts from the
        // level-start dialog alone.
        run("key back\nsettle");
        EXPECT_FALSE(engine::findWidget(levelStart(), "tools_out_" + std::to_string(id - 1004))->isBright());
    }
}

INSTANTIATE_TEST_SUITE_P(Coins, BoosterTest, testing::Values(BoosterCase{0, true}, BoosterCase{1, false}));

TEST_F(MapTest, BuyingABoosterChargesItsPriceAddsThreeAndShowsItOwned) {
    toMap();
    // 70 - 60 leaves 10, which the map's counter must show as well although the purchase was made
    // in a dialog above it.
    UserData::getInstance().setUserCoins(70);
    UserData::getInstance().updateOutPropInfo(1006, 0);
    run("tap level1\nsettle\ntap tools_out_2\nsettle");
    Json texts = app->dump()["texts"];
    EXPECT_EQ(texts["text_price"], "60");
    EXPECT_EQ(texts["items_name"], "BOMB BLASTER");
    EXPECT_EQ(texts["text_gems_num"], "70");
    run("tap btn_buy\nsettle");
    Json state = app->dump();
    EXPECT_EQ(state["profile"]["coins"], 10);
    EXPECT_EQ(state["profile"]["boosters"]["1006"], Json::parse(R"({"count": 3, "selected": false})"));
    EXPECT_EQ(counter(), "10") << "the map's counter";
    engine::Widget* booster = engine::findWidget(levelStart(), "tools_out_2");
    EXPECT_TRUE(booster->isBright());
    EXPECT_EQ(engine::findWidget<engine::Text>(booster, "tools_num")->string(), "3");
    // With boosters owned again the button is bright and shows their number, and its "tool_pop" is
    // hidden.
    EXPECT_FALSE(booster->getChildByName("tool_pop")->isVisible());
}

TEST_F(MapTest, PressingAnOwnedBoosterSelectsItAndPressingAgainLetsItGo) {
    toMap();
    run("tap level1\nsettle\ntap tools_out_1");
    engine::Widget* booster = engine::findWidget(levelStart(), "tools_out_1");
    // Selecting dims the button and shows its mark in place of the number and the number's
    // background; the profile records the selection at once.
    EXPECT_FALSE(booster->isBright());
    EXPECT_TRUE(booster->getChildByName("seleted")->isVisible());
    EXPECT_FALSE(booster->getChildByName("tools_num")->isVisible());
    EXPECT_FALSE(booster->getChildByName("bg")->isVisible());
    EXPECT_TRUE(app->dump()["profile"]["boosters"]["1005"]["selected"]);
    run("tap tools_out_1");
    EXPECT_TRUE(booster->isBright());
    EXPECT_FALSE(booster->getChildByName("seleted")->isVisible());
    EXPECT_FALSE(app->dump()["profile"]["boosters"]["1005"]["selected"]);
    // Selects the booster, closes the dialog and opens it again; the new opening must start with
    // nothing selected.
    run("tap tools_out_1\ntap btn_close\nsettle\ntap level1\nsettle");
    EXPECT_FALSE(app->dump()["profile"]["boosters"]["1005"]["selected"]) << "a new opening selects none";
}

TEST_F(MapTest, TheTargetsOfTheLevelFileSpreadAcrossThePanelAndAMissingFileShowsLevelOnes) {
    toMap();
    for (int level : {1, 300}) {
        // Opened directly, since the map has no button for level 300. That level has no file, so
        // the dialog must show the targets of level 1.
        PlayLevelLayer* dialog = PlayLevelLayer::slideInOver(map, level);
        ASSERT_NE(dialog, nullptr);
        engine::Node* panel = dialog->findDescendant("targets_panel");
        // One target makes two children, the icon and its count.
        ASSERT_EQ(panel->children().size(), 2u)
            << level << ": level 1 collects one colour, and says how many";
        auto* icon = dynamic_cast<engine::Sprite*>(panel->children().front().get());
        EXPECT_EQ(icon->spriteFrame(),
                  engine::Director::instance().spriteFrameCache().getSpriteFrame("game_normal_5.png"));
        // The panel is 620 x 880 and the offsets start from its centre at (310, 440), so the icon
        // belongs at (230, 110).
        EXPECT_EQ(icon->position(), (engine::Vec2{620 / 2 - 80, 880 / 2 - 330}));
        EXPECT_FLOAT_EQ(icon->scaleX(), 0.6f);
        EXPECT_EQ(app->dump()["texts"]["target_count_1"], "15");
        run("key back\nsettle");
    }
}

TEST(LevelTargets, AreTheLevelFilesCountsAboveZeroInKindOrder) {
    std::optional<engine::TmxMap> map = engine::TmxMap::parse(
        R"(<map version="1.10" orientation="orthogonal" width="1" height="1" tilewidth="64" tileheight="64">
             <properties><property name="num12" value="3"/><property name="num2" type="int" value="20"/>
               <property name="num8" value="0"/><property name="num9" value="-4"/>
               <property name="num14" value="7"/></properties></map>)",
        ".");
    ASSERT_TRUE(map);
    std::vector<CollectItem> targets = PlayLevelLayer::getConfigMapValue(&*map);
    // Of the five properties two remain: 0 and -4 are not above zero, and num14 is no target in
    // spite of its 7. Kind 2 comes before kind 12 although the file lists them the other way
    // round.
    ASSERT_EQ(targets.size(), 2u);
    EXPECT_EQ(targets[0].kind, 2);
    EXPECT_EQ(targets[0].count, 20);
    EXPECT_EQ(targets[1].kind, 12);
    EXPECT_EQ(targets[1].count, 3);
    EXPECT_TRUE(PlayLevelLayer::getConfigMapValue(nullptr).empty());
    EXPECT_EQ(PlayLevelLayer::getTypeImage(8), "special_glass_1.png");
    // A kind without a picture of its own gets this one.
    EXPECT_EQ(PlayLevelLayer::getTypeImage(99), "special_cell_fall.png");
}

// ---------------------------------------------------------------- settings

// No level file can be read, not even level 1's that the board falls back to: the level-start
// dialog says so and has no play button, so a tap where it was starts nothing, charges nothing
// and reports nothing to the host.
TEST_F(MapTest, TheLevelStartOfALevelThatCannotBeReadDoesNotStartIt) {
    toMap();
    // The game's assets without the level files: links to all but the map folder's levels.
    engine::FileUtils& files = engine::Director::instance().fileUtils();
    // Kept so that the real folder can be put back before the checks at the end.
    std::string root = files.assetRoot();
    TempFolder withoutLevels;
    std::filesystem::create_directories(withoutLevels.path() / "res" / "map");
    for (const auto& entry : std::filesystem::directory_iterator(std::filesystem::path(root) / "res")) {
        if (entry.path().filename() != "map")
            std::filesystem::create_symlink(entry.path(),
                                            withoutLevels.path() / "res" / entry.path().filename());
    }
    // The elements folder sits inside the map folder that the loop left out, so it is linked
    // separately; only the level files are then missing.
    std::filesystem::create_symlink(std::filesystem::path(root) / "res/map/elements",
                                    withoutLevels.path() / "res/map/elements");
    files.setAssetRoot(withoutLevels.path().string());
    // The first dump empties the list of host calls, so the one taken after the taps shows theirs
    // alone. The profile read next is what coins, props and boosters are compared with.
    app->dump();
    Json before = app->dump()["profile"];

    run("tap level1\nsettle");
    ASSERT_NE(levelStart(), nullptr);
    auto* play = engine::findWidget(levelStart(), "btn_play");
    // The hidden button can still be found by its name, and its centre gives the point for a plain
    // tap, since the driver's tap by name refuses nodes that are not shown.
    engine::Vec2 at =
        play->convertToWorldSpace({play->contentSize().width / 2, play->contentSize().height / 2});
    Json state = app->dump();
    EXPECT_EQ(state["texts"]["targets_caption"], PlayLevelLayer::kUnplayableText);
    EXPECT_FALSE(app->run("tap btn_play")) << "the play button is not shown";
    run("tap " + std::to_string(at.x) + " " + std::to_string(at.y) + "\nsettle");
    state = app->dump();
    // The state is already captured, so the real assets can come back before the temporary folder
    // disappears with the end of the test.
    files.setAssetRoot(root);
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
    EXPECT_NE(levelStart(), nullptr);
    EXPECT_EQ(state["hostCalls"], Json::array());
    EXPECT_EQ(state["profile"]["coins"], before["coins"]);
    EXPECT_EQ(state["profile"]["props"], before["props"]);
    for (const char* booster : {"1005", "1006", "1007"})
        EXPECT_EQ(state["profile"]["boosters"][booster]["count"], before["boosters"][booster]["count"]);
}

// Every dialog whose backdrop closes it: a tap on its panel away from its buttons keeps it
// open, the dark area around the panel closes it.
TEST_F(MapTest, ATapOnThePanelOfADialogKeepsItOpen) {
    const struct {
        const char* name;
        const char* open;
        int tag;
        const char* panelTaps;  // points of the panel away from its buttons, its corners included
        const char* outside;
    } cases[] = {
        {"settings", "tap btn_setting", SettingLayer::kTag, "tap 100 340\ntap 360 640\ntap 620 700",
         "tap 360 60"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // A new start for each dialog, so that one left open by a failed case cannot disturb the
        // next. The profile folder stays the same.
        restart();
        toMap();
        run(std::string(c.open) + "\nsettle");
        ASSERT_NE(map->getChildByTag(c.tag), nullptr);
        app->dump();  // from here on, the sounds of the taps alone
        run(std::string(c.panelTaps) + "\nsettle");
        EXPECT_NE(map->getChildByTag(c.tag), nullptr) << "a tap on the panel closed it";
        EXPECT_EQ(app->dump()["sounds"], Json::array()) << "a tap on the panel is no button's";
        run(std::string(c.outside) + "\nsettle");
        EXPECT_EQ(map->getChildByTag(c.tag), nullptr) << "the dark area closes it";
    }
}

TEST_F(MapTest, TheSettingsSwitchesActAtOnceAndStayOverARestart) {
    toMap();
    run("tap btn_setting\nsettle");
    // Leaves out the click that opened the dialog, so the two clicks expected below are those of
    // the two switches.
    app->dump();
    run("tap btn_music\ntap btn_sound");
    Json state = app->dump();
    EXPECT_TRUE(state["profile"]["musicOff"]);
    EXPECT_TRUE(state["profile"]["soundOff"]);
    EXPECT_FALSE(state["music"]["playing"]);
    EXPECT_EQ(state["sounds"], Json::array({"ogg/3_btn_click.ogg", "ogg/3_btn_click.ogg"}))
        << "the press that switches the sound off still clicked";
    run("tap 360 60\nsettle");
    EXPECT_EQ(map->getChildByTag(SettingLayer::kTag), nullptr) << "the dark area closes it";

    restart();
    toMap();
    run("tap btn_setting\nsettle");
    auto* settings = map->getChildByTag(SettingLayer::kTag);
    // A dim switch means off, and the state must have been read from the profile by the new start.
    EXPECT_FALSE(engine::findWidget(settings, "btn_music")->isBright());
    EXPECT_FALSE(engine::findWidget(settings, "btn_sound")->isBright());
    EXPECT_FALSE(app->dump()["music"]["playing"]);
    // Switching the music on must start it at once, without leaving the dialog or the map.
    run("tap btn_music");
    EXPECT_TRUE(app->dump()["music"]["playing"]);
    EXPECT_TRUE(engine::findWidget(settings, "btn_music")->isBright());
    run("tap btn_back\nuntil MainHomeScene");
}

// "reducedmotion" is absent until chosen; once chosen it is 0 or 1 and holds over a restart.
TEST_F(MapTest, TheReducedMotionSwitchIsKeptAndTakesEffect) {
    toMap();
    EXPECT_FALSE(app->dump()["profile"].contains("reducedMotion"));
    run("tap btn_setting\nsettle\ntap btn_motion");
    EXPECT_TRUE(app->dump()["profile"]["reducedMotion"]);
    EXPECT_TRUE(engine::reducedMotion());
    EXPECT_EQ(engine::settings().getInt("reducedmotion"), 1);

    restart();
    // Checked before going to the map, so the choice is shown to hold from the launch and not from
    // opening the settings.
    EXPECT_TRUE(engine::reducedMotion()) << "the launch reads the choice";
    toMap();
    run("tap btn_setting\nsettle");
    auto* settings = map->getChildByTag(SettingLayer::kTag);
    EXPECT_TRUE(engine::findWidget(settings, "btn_motion")->isBright());
    run("tap btn_motion");
    EXPECT_FALSE(engine::reducedMotion());
    // The default of -1 tells a stored 0 from a missing key: switching the choice off must write 0
    // and not remove it.
    EXPECT_EQ(engine::settings().getInt("reducedmotion", -1), 0);
    EXPECT_FALSE(app->dump()["profile"]["reducedMotion"]);
}

// The settings panel as it comes in: where it is and how opaque after one frame, where it rests,
// and how many frames until the game is quiet.
struct Entry {
    // Filled once for the sliding entry and once for the fading one, so the two can be compared
    // field by field.
    engine::Vec2 firstFrame, rest;
    uint8_t firstOpacity = 0, restOpacity = 0;
    uint64_t frames = 0;
};

// Under reduced motion a dialog does not slide: it fades in where it rests, in the slide's time.
TEST_F(MapTest, UnderReducedMotionADialogFadesInWhereItRestsInTheSlidesTime) {
    toMap();
    auto open = [&] {
        Entry entry;
        uint64_t start = app->frames();
        run("tap btn_setting");
        // One frame after the tap is enough to tell them apart: a slide is still away from its
        // resting place, while a fade is already there but not yet opaque.
        app->step();
        engine::Node* panel = map->getChildByTag(SettingLayer::kTag)->findDescendant("bg");
        entry.firstFrame = panel->position();
        entry.firstOpacity = panel->opacity();
        run("settle");
        entry.rest = panel->position();
        entry.restOpacity = panel->opacity();
        entry.frames = app->frames() - start;
        return entry;
    };
    Entry sliding = open();
    // Turns reduced motion on in the dialog just measured, then closes it, so that the second
    // opening is the first to use the new setting.
    run("tap btn_motion\ntap btn_close\nsettle");
    Entry fading = open();
    EXPECT_NE(sliding.firstFrame, sliding.rest);
    EXPECT_EQ(sliding.firstOpacity, 255);
    EXPECT_EQ(fading.firstFrame, fading.rest);
    EXPECT_LT(fading.firstOpacity, 255);
    EXPECT_EQ(fading.restOpacity, 255);
    // Compared as a count of frames and without tolerance, so code that waits for the entry to
    // finish sees the same timing in both modes.
    EXPECT_EQ(fading.frames, sliding.frames);
}

}  // namespace
