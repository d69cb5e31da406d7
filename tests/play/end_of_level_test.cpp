// How a level ends: the win dialog and what it records, the lose dialog and what it counts, and
// the ways out of both.
#include "engine/render/texture.h"
#include "engine/scene/sprite.h"
#include "game/play/layer_lose.h"
#include "game/play/layer_win.h"
#include "tests/board/board_test_access.h"
#include "tests/play/play_fixture.h"

namespace {

using sim::Json;

// Follows a level from its last move to the screen after it. Some tests play a level to its real
// end, while others put a win or lose dialog straight on the running scene, because showing the
// dialog is enough to update the profile and call the host. The remaining tests call the scene's
// handlers for the dialogs' buttons and check whether a loading screen for the map or the start
// dialog of a level follows. The profile is the state that links these steps, so tests set its
// counters before the dialog appears.
constexpr int kLevel = 7;

class EndOfLevelTest : public PlayTest {
protected:
    // The level's own dialog, as the scene adds it.
    LayerWin* win(int score, int level, int stars) {
        // The raw pointer stays valid after the local reference goes, because the screen now holds
        // the dialog. It must not be used once the dialog has been removed.
        engine::RefPtr<LayerWin> dialog = LayerWin::create(score, level, stars);
        app->screen()->addChild(dialog, playz::kEndDialog, playtag::kWin);
        return dialog.get();
    }
    LayerLose* lose(int level) {
        // Only the level differs between callers; the other arguments are fixed.
        engine::RefPtr<LayerLose> dialog = LayerLose::create(10, 0, 1, 0, 0, level);
        app->screen()->addChild(dialog, playz::kEndDialog, playtag::kLose);
        return dialog.get();
    }
    static int count(const Json& calls, const std::string& method) {
        int n = 0;
        // The comparison adds 1 for a match and 0 otherwise.
        for (const Json& call : calls) n += call["method"] == method;
        return n;
    }
    // Which of rate and share the open win dialog offers.
    std::string offered() {
        Json texts = app->dump()["texts"];
        // The two checks must differ, so a dialog with both captions or with neither fails here.
        // The test goes on after such a failure, and the answer is then just whether the rate
        // caption was found.
        EXPECT_NE(texts.contains("btn_rate_caption"), texts.contains("btn_share_caption"));
        return texts.contains("btn_rate_caption") ? "rate" : "share";
    }
};

TEST_F(EndOfLevelTest, AWonLevelRecordsItsStarsOpensTheNextAndReportsTheFinish) {
    GameFightScene* scene = play(kLevel, fixture::write(oneSwapLevel(5)));
    // The starting values differ from the expected ones, so the win itself has to reset the losses
    // from 4 to 0 and move the next level from 7 to 8.
    profile().setLoseTimes(4);
    profile().setNextLevel(kLevel);
    run("swap 5 2 down\nsettle 60");
    ASSERT_EQ(topDialog(), "LayerWin");
    EXPECT_EQ(dialogs().back()->tag(), playtag::kWin);
    EXPECT_EQ(dialogs().back()->localZOrder(), playz::kEndDialog);
    // One dump is kept, so the calls, sounds and texts below come from the same moment.
    Json state = app->dump();
    int stars = profile().getLevelStar(kLevel);
    EXPECT_EQ(stars, 2);  // past score_two, short of score_three
    EXPECT_TRUE(profile().getLevelIsOpen(kLevel));
    EXPECT_EQ(profile().getNextLevel(), kLevel + 1);
    EXPECT_EQ(profile().getLoseTimes(), 0);
    EXPECT_EQ(count(state["hostCalls"], "censusLevelFinish"), 1);
    EXPECT_TRUE(has(state["sounds"].get<std::vector<std::string>>(), "ogg/25_game_win.ogg"));
    EXPECT_TRUE(has(state["sounds"].get<std::vector<std::string>>(), "ogg/26_2_starshow.ogg"));
    EXPECT_EQ(state["texts"]["win_level_num"], std::to_string(kLevel));
    EXPECT_EQ(state["texts"]["text_scores"], std::to_string(scene->layerBoard->score()));
}

// Stars in the profile before the win, stars won, and stars in the profile afterwards.
struct StarsCase {
    int recorded, won, kept;
};

class StarsTest : public EndOfLevelTest, public testing::WithParamInterface<StarsCase> {};

// Putting the dialog up does the recording; no button is pressed.
TEST_P(StarsTest, StarsAreRaisedNeverLowered) {
    play(5);
    profile().setLevelStar(kLevel, GetParam().recorded);
    win(100, kLevel, GetParam().won);
    EXPECT_EQ(profile().getLevelStar(kLevel), GetParam().kept);
}

// The kept value is the larger of the two: a replay worth 1 leaves a recorded 3, while a 2
// replaces a 1 and a 3 replaces none.
INSTANTIATE_TEST_SUITE_P(Replays, StarsTest,
                         testing::Values(StarsCase{3, 1, 3}, StarsCase{1, 2, 2}, StarsCase{0, 3, 3}));

// Replaying an old level must not pull the player back. With level 8 already open, winning 7
// leaves the next level at 20 instead of setting it to 8.
TEST_F(EndOfLevelTest, ANextLevelAlreadyOpenStaysTheNextToPlay) {
    play(5);
    profile().setNextLevel(20);
    profile().setLevelOpen(kLevel + 1, true);
    win(100, kLevel, 1);
    EXPECT_EQ(profile().getNextLevel(), 20);
}

TEST_F(EndOfLevelTest, OneWinDialogInTwoShowsAnInterstitialAndALoseInBetweenCountsWithoutOne) {
    play(5);
    // The turn is kept in this profile counter, so it starts from a known 0: the first win then
    // shows no interstitial and the second one does.
    profile().setPauseTimes(0);
    win(100, kLevel, 1);
    EXPECT_EQ(count(app->dump()["hostCalls"], "showMyInterstitial"), 0);
    win(100, kLevel, 1);
    EXPECT_EQ(count(app->dump()["hostCalls"], "showMyInterstitial"), 1);
    lose(kLevel);
    // The lose dialog takes part in the same count and leaves it at 1; the win after it brings it
    // back to 0.
    EXPECT_EQ(profile().getPauseTimes(), 1);
    win(100, kLevel, 1);
    EXPECT_EQ(count(app->dump()["hostCalls"], "showMyInterstitial"), 1);
    EXPECT_EQ(profile().getPauseTimes(), 0);
}

TEST_F(EndOfLevelTest, EveryWinOffersRatingOrSharingNeverBoth) {
    play(5);
    int rates = 0;
    // The choice varies from win to win, so many are sampled. An even chance gives about 20 of 40
    // with a spread of about 3, well inside the accepted 11 to 29, while a fixed choice would give
    // 0 or 40.
    for (int i = 0; i < 40; ++i) {
        LayerWin* dialog = win(100, kLevel, 1);
        rates += offered() == "rate";
        // The old dialog has to go first, or its caption would still be among the texts when the
        // next one is read.
        dialog->removeFromParent();
    }
    EXPECT_GT(rates, 10);
    EXPECT_LT(rates, 30);
}

TEST_F(EndOfLevelTest, TheOfferedButtonAsksTheHostToRateOrShare) {
    play(5);
    win(100, kLevel, 1);
    // Which button exists is known only after the dialog is up, so the test reads the offer and
    // follows it.
    bool rate = offered() == "rate";
    ASSERT_TRUE(app->run("settle"));  // the dialog drops in from above the screen first
    ASSERT_TRUE(app->tap(rate ? "btn_rate" : "btn_share"));
    Json calls = app->dump()["hostCalls"];
    EXPECT_EQ(count(calls, rate ? "comment" : "share"), 1);
    EXPECT_EQ(count(calls, rate ? "share" : "comment"), 0);
    EXPECT_EQ(topDialog(), "LayerWin");
}

TEST_F(EndOfLevelTest, BackOnTheWinDialogLeavesToTheMapAfterItsSlide) {
    play(5);
    // A dialog made by the helper has no delegate yet; the scene has to be set as one for the back
    // key to lead anywhere.
    win(100, kLevel, 1)->delegate = app->screenAs<GameFightScene>();
    app->key(engine::KEY_BACK);
    // Here -1 means that no loading screen came up in that time. The change to the map then falls
    // between 0.18 s and 0.23 s after the key.
    EXPECT_EQ(loadedWithin(0.18), -1);  // the slide first
    EXPECT_EQ(loadedWithin(0.05), 0);
}

// The loading screen the scene is replaced with; 0 leads to the map.
class LeavingTest : public EndOfLevelTest {
protected:
    // The short window also checks that the change comes at once, with no slide before it.
    int nextLoaded() { return loadedWithin(0.05); }
};

// The choice is a plain function pointer, so the lambdas in the table must capture nothing.
struct LeaveCase {
    const char* name;
    int level;
    void (*choose)(GameFightScene&);
    int next;  // the level whose start dialog opens over the scene; 0 for the map
};

class LeaveTest : public LeavingTest, public testing::WithParamInterface<LeaveCase> {};

// The map through the loading screen, or the level-start dialog sliding down over the scene.
TEST_P(LeaveTest, LeadsToTheMapOrOpensTheStartOfALevel) {
    GameFightScene* scene = play(GetParam().level);
    GetParam().choose(*scene);
    // For the map the scene is replaced, so the checks on a dialog inside it do not apply.
    if (GetParam().next == 0) {
        EXPECT_EQ(nextLoaded(), 0);
        return;
    }
    engine::Node* start = scene->getChildByTag(playtag::kPlayLevel);
    ASSERT_NE(start, nullptr);
    EXPECT_EQ(topDialog(), "PlayLevelLayer");
    EXPECT_EQ(start->localZOrder(), playz::kTopDialog);
    // The dialog starts one screen height up and has to be down at 0 after 0.2 s, before its play
    // button is tapped.
    EXPECT_FLOAT_EQ(start->position().y, 1280);
    run("wait 0.2");
    EXPECT_FLOAT_EQ(start->position().y, 0);
    EXPECT_EQ(app->dump()["texts"]["play_txt_level"], std::to_string(GetParam().next));
    ASSERT_TRUE(app->tap("btn_play"));
    EXPECT_EQ(loadedWithin(0.1), GetParam().next);
}

// Next on 214 leads to 215, and on 215, the last level, to the map. The retries after a loss and
// from the pause offer the same level 9 again, whereas onLayerWinRetryCopy leaves to the map
// despite its name.
INSTANTIATE_TEST_SUITE_P(
    Ways, LeaveTest,
    testing::Values(LeaveCase{"NextOn214", 214, [](GameFightScene& s) { s.onLayerWinNextCopy(214); }, 215},
                    LeaveCase{"NextOn215", 215, [](GameFightScene& s) { s.onLayerWinNextCopy(215); }, 0},
                    LeaveCase{"WinClose", 9, [](GameFightScene& s) { s.onLayerWinRetryCopy(); }, 0},
                    LeaveCase{"LoseRetry", 9, [](GameFightScene& s) { s.onLayerLoseRetryCopy(); }, 9},
                    LeaveCase{"LoseExit", 9, [](GameFightScene& s) { s.onLoseLyaerExitCopy(); }, 0},
                    LeaveCase{"PauseRetry", 9, [](GameFightScene& s) { s.onLayerPauseRetryCopy(); }, 9},
                    LeaveCase{"PauseHome", 9, [](GameFightScene& s) { s.onLayerPauseHomeCopy(); }, 0}),
    [](const testing::TestParamInfo<LeaveCase>& info) { return info.param.name; });

TEST_F(LeavingTest, NextOnTheLevelBeforeTheLastPlaysTheLastFromThen) {
    GameFightScene* scene = play(214);
    scene->onLayerWinNextCopy(214);
    // The scene's own level has already changed here, before the start dialog is accepted.
    EXPECT_EQ(scene->level, 215);
}

// The lose dialog's target pictures and their marks, by the level file; its counters.
TEST_F(EndOfLevelTest, ALostLevelShowsWhichTargetsWereMetAndCountsTheLoss) {
    profile().setLoseTimes(2);
    profile().setdeleteAdd5MovesTimes(0);
    GameFightScene* scene = play(5);  // 20 orange, 20 green
    // Setting the first target's remaining count to 0 makes it met and leaves the second unmet,
    // which gives the expected marks: ok, then no.
    BoardTestAccess::setTargetCount(*scene->layerBoard, 0, 0);
    // The first game over with no earlier declines brings the coin offer. The lose dialog follows
    // when it is given up, and that also raises the decline count from 0 to 1.
    scene->onLayerBoardGameOver(1234);
    ASSERT_EQ(topDialog(), "LayerOutMoves");
    ASSERT_TRUE(app->tap("btn_giveup"));
    run("settle 2");
    ASSERT_TRUE(hasDialog("LayerLose"));
    Json state = app->dump();
    EXPECT_EQ(count(state["hostCalls"], "censusLevelFaild"), 2);  // the game over and the dialog
    EXPECT_EQ(count(state["hostCalls"], "showMyInterstitial"), 0);
    EXPECT_TRUE(has(state["sounds"].get<std::vector<std::string>>(), "ogg/27_game_lose.ogg"));
    EXPECT_EQ(state["texts"]["lose_level_num"], "5");
    EXPECT_EQ(profile().getLoseTimes(), 2);  // level 5 is not counted
    EXPECT_EQ(profile().getdeleteAdd5MovesTimes(), 1);

    auto* dialog = dynamic_cast<LayerLose*>(scene->getChildByTag(playtag::kLose));
    engine::Node* panel = dialog->layoutRoot->getChildByName("bg");
    std::vector<std::string> marks;
    std::vector<float> xs;
    for (const engine::RefPtr<engine::Node>& child : panel->children()) {
        auto* picture = dynamic_cast<engine::Sprite*>(child.get());
        // A target picture is recognised as a sprite with a child, its mark. Other nodes on the
        // panel are passed over.
        if (!picture || picture->children().empty()) continue;
        xs.push_back(picture->position().x);
        // The cast is unchecked, so the mark has to be a sprite and the picture's first child.
        auto* mark = static_cast<engine::Sprite*>(picture->children().front().get());
        marks.push_back(std::filesystem::path(mark->texture()->path()).filename().string());
        EXPECT_FLOAT_EQ(picture->scale(), 0.52f);
        EXPECT_FLOAT_EQ(mark->scale(), 1.23f);
    }
    EXPECT_EQ(marks, (std::vector<std::string>{"play_targets_ok.png", "play_targets_no.png"}));
    EXPECT_EQ(xs, (std::vector<float>{297, 391}));
}

// The level lost, and the loss count expected after it when starting from 3.
struct LoseCountCase {
    int level, loseTimesAfter;
};

class LoseCountTest : public EndOfLevelTest, public testing::WithParamInterface<LoseCountCase> {};

TEST_P(LoseCountTest, LossesCountFromLevelEleven) {
    play(5);
    profile().setLoseTimes(3);
    lose(GetParam().level);
    EXPECT_EQ(profile().getLoseTimes(), GetParam().loseTimesAfter);
    // The win clears the count at each of these levels, including level 10, whose loss was not
    // counted.
    win(100, GetParam().level, 1);
    EXPECT_EQ(profile().getLoseTimes(), 0);
}

// Levels 10 and 11 are the two sides of the limit: the first leaves 3 as it was, the second makes
// it 4. The last level counts like the others above the limit.
INSTANTIATE_TEST_SUITE_P(Levels, LoseCountTest,
                         testing::Values(LoseCountCase{10, 3}, LoseCountCase{11, 4}, LoseCountCase{215, 4}));

TEST_F(EndOfLevelTest, BackOnTheLoseDialogLeavesToTheMap) {
    play(5);
    lose(5)->delegate = app->screenAs<GameFightScene>();
    app->key(engine::KEY_BACK);
    EXPECT_EQ(loadedWithin(0.25), 0);
}

}  // namespace
