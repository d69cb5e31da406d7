// Start-up through the app driver: the preload and home screens, the first start's gifts, the
// loading screen, the back key, the background and the foreground.
#include "engine/files/file_utils.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "tests/support/log_capture.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// Drives the game with short text scripts passed to run() and compares parts of the JSON that
// app->dump() returns, from the preload screen to the home, map and play scenes. A test usually
// calls toHome(), sends taps, keys or host events, and then looks at the next dump. Two tests put
// a LoadingScene into the Director themselves, which reaches level 3 without going through the
// map. Profile values are changed straight through the UserData singleton; BackgroundTest does so
// before toHome(), so that the home music starts with the switches already set.
TEST_F(AppTest, TheFirstStartGivesTheGiftsAndASecondStartChangesNothing) {
    toHome();
    Json first = app->dump()["profile"];
    EXPECT_EQ(first["coins"], 100);
    EXPECT_EQ(first["props"], Json::parse(R"({"1001": 3, "1002": 3, "1003": 3, "1004": 3})"));
    for (const char* booster : {"1005", "1006", "1007"})
        EXPECT_EQ(first["boosters"][booster], Json::parse(R"({"count": 3, "selected": true})")) << booster;
    EXPECT_EQ(first["nextLevel"], 1);
    EXPECT_EQ(first["bestValueTime"], kClock);
    EXPECT_TRUE(first["firstGameGiven"]);
    EXPECT_TRUE(first["initialised"]);

    // Spend a little, as a player would, so that a second gift would show.
    UserData::getInstance().setUserCoins(40);
    // Only the selection changes here, so a repeated gift would show as 1006 selected again, just
    // as the coins would jump from 40 back to 100.
    UserData::getInstance().setOutPropsSelected(1006, false);
    first = app->dump()["profile"];
    // The clock moves on an hour so that a rewritten bestValueTime would differ from the first one
    // in the comparison below.
    restart(kClock + 3600);
    toHome();
    EXPECT_EQ(app->dump()["profile"], first);
}

TEST_F(AppTest, ThePreloadScreenPreloadsEverySoundAndStartsTheHomeMusic) {
    run("until PreLoadScene");
    // Checked before toHome(), as the music path must still be empty while the preload screen is
    // up.
    EXPECT_EQ(app->dump()["music"]["path"], "");
    toHome();
    Json state = app->dump();
    EXPECT_EQ(state["music"], Json::parse(R"({"path": "ogg/1_home_sound.ogg", "playing": true})"));
    EXPECT_EQ(state["dialogs"], Json::array());
    EXPECT_FALSE(state["paused"]);
}

TEST_F(AppTest, PlayLeadsThroughTheLoadingScreenToTheMap) {
    toHome();
    run("tap btn_play");
    EXPECT_EQ(app->dump()["sounds"], Json::array({"ogg/3_btn_click.ogg"}));
    run("until LoadingScene 1\nsettle");
    EXPECT_EQ(app->dump()["scene"], "MapLevelsScene");
}

TEST_F(AppTest, TheLoadingScreenOfALevelLeadsToItsPlayScene) {
    toHome();
    engine::Director::instance().replaceScene(LoadingScene::createScene(3));
    run("until LoadingScene 1\nsettle");
    Json state = app->dump();
    EXPECT_EQ(state["scene"], "GameFightScene");
    EXPECT_EQ(state["board"]["level"], 3);
    EXPECT_TRUE(state["quiet"]);
}

TEST_F(AppTest, TheLoadingScreenOfALevelThatCannotBeBuiltLeadsToTheMap) {
    toHome();
    engine::FileUtils& files = engine::Director::instance().fileUtils();
    std::vector<std::string> searchPaths = files.searchPaths();
    files.setSearchPaths({});  // no level file can be found, not even level 1's
    // The capture has to exist before the scene is replaced, or the message logged while loading
    // would be missed.
    LogCapture log;
    engine::Director::instance().replaceScene(LoadingScene::createScene(3));
    run("until LoadingScene 1\nsettle");
    // Restored only after the script has settled, because the level is looked up while the loading
    // screen runs, not when it is created.
    files.setSearchPaths(searchPaths);
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
    EXPECT_TRUE(log.contains("loading: level 3 cannot be built; going to the map instead"));
}

TEST_F(AppTest, EveryReleaseOfTheBackKeyOnTheHomeScreenAsksTheHostToExit) {
    toHome();
    // The result is dropped on purpose: the exact lists expected below only hold if a dump reports
    // the calls made since the one before.
    app->dump();
    // A press without its release, which must not reach the host yet.
    app->backend().keyPress(engine::KEY_BACK);
    EXPECT_EQ(app->dump()["hostCalls"], Json::array());
    // Two releases back to back and one after half a second: all three must count, so neither a
    // quick repeat nor a pause may swallow one.
    run("key back\nkey back\nwait 0.5\nkey back");
    Json exit = {{"method", "exitgame"}};
    EXPECT_EQ(app->dump()["hostCalls"], Json::array({exit, exit, exit}));
    EXPECT_EQ(app->screenClass(), "MainHomeScene");
}

// The desktop game's host asks before it leaves: Stay (or the back key) keeps the game, Leave
// closes it; the question shows in the dump and its buttons are tapped by name.
TEST_F(AppTest, TheDesktopHostAsksBeforeTheGameIsLeft) {
    toHome();
    run("host desktop on\nkey back");
    Json state = app->dump();
    EXPECT_EQ(state["hostCalls"], Json::array({{{"method", "exitgame"}}}));
    EXPECT_EQ(state["overlay"]["title"], "Leave the game?");
    EXPECT_EQ(state["overlay"]["buttons"], Json::array({"Stay", "Leave"}));
    for (const char* stay : {"tap Stay", "key back"}) {
        // Both rounds need the question open. In the first it still is, from the key above; in the
        // second Stay has closed it, so one back key reopens it and the next one, from `stay`,
        // closes it.
        if (!app->dump().contains("overlay")) run("key back");
        run(stay);
        state = app->dump();
        EXPECT_FALSE(state.contains("overlay")) << stay;
        EXPECT_FALSE(state["desktopHost"]["exited"]) << stay;
        EXPECT_EQ(app->screenClass(), "MainHomeScene");
    }
    run("key back\ntap Leave");
    EXPECT_TRUE(app->dump()["desktopHost"]["exited"]);
}

// The flags say "off", so the expected playing state is their negation: {true, false} means silent
// music and effects that resume.
struct SwitchCase {
    bool musicOff, soundOff;
};

class BackgroundTest : public AppTest, public testing::WithParamInterface<SwitchCase> {};

TEST_P(BackgroundTest, TheBackgroundSilencesEverythingAndTheForegroundBringsBackWhatTheSwitchesAllow) {
    SwitchCase switches = GetParam();
    UserData::getInstance().setMusicOff(switches.musicOff);
    UserData::getInstance().setSoundOff(switches.soundOff);
    toHome();
    EXPECT_EQ(app->dump()["music"]["playing"], !switches.musicOff);

    run("background");
    Json state = app->dump();
    EXPECT_TRUE(state["background"]);
    EXPECT_FALSE(state["music"]["playing"]);
    EXPECT_TRUE(state["effectsPaused"]);
    // Neither waiting nor settling may advance this counter while the game is in the background.
    uint64_t frames = engine::Director::instance().totalFrames();
    run("wait 2\nsettle");
    EXPECT_EQ(engine::Director::instance().totalFrames(), frames);

    run("foreground\nwait 0.1");
    state = app->dump();
    EXPECT_FALSE(state["background"]);
    // The path is expected even with the music switched off: the track stays chosen and only
    // `playing` differs.
    EXPECT_EQ(state["music"]["path"], "ogg/1_home_sound.ogg");
    EXPECT_EQ(state["music"]["playing"], !switches.musicOff);
    // With the sound switched off the effects stay paused after the return, so this equals the
    // switch itself and not its negation.
    EXPECT_EQ(state["effectsPaused"], switches.soundOff);
    EXPECT_GT(engine::Director::instance().totalFrames(), frames);
}

// All four combinations of the two switches, each run as a test of its own.
INSTANTIATE_TEST_SUITE_P(Switches, BackgroundTest,
                         testing::Values(SwitchCase{true, false}, SwitchCase{true, true},
                                         SwitchCase{false, false}, SwitchCase{false, true}));

}  // namespace
