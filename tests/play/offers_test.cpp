// What follows a game over: the offers, their charges and credits, the video the scene asks
// for, the host's answers in a level and the back key over the level's dialogs.
#include "engine/ui/text.h"
#include "game/host/host.h"
#include "game/host/products.h"
#include "tests/play/play_fixture.h"

namespace {

using sim::Json;

// Follows a level from its game over through the offers to more moves or to the lose dialog. A
// test usually spends the one move, which brings an offer, then accepts it, declines it or has the
// host report a purchase or a video result. Which offer appears depends on the scene's
// outOfMovesOffered flag, the decline count in the profile and whether the host has a video, so
// these must be set before the game over. The later tests check which open dialog handles a host
// answer or the back key.
class OffersTest : public PlayTest {
protected:
    // A level one swap away from its game over: one move, thirty reds to collect.
    GameFightScene* lastMove() { return play(1, fixture::write(oneSwapLevel(1, 30))); }
    // The thirty reds cannot be collected in one move, so the level ends in a game over once the
    // board has settled.
    void spendIt() { run("swap 5 2 down\nsettle 20"); }
    int movesShown(GameFightScene* scene) { return scene->layerPlay->moves; }
    static int count(const Json& calls, const std::string& method) {
        int n = 0;
        for (const Json& call : calls) n += call["method"] == method;
        return n;
    }
};

TEST_F(OffersTest, TheFirstGameOverOffersMovesForCoinsAndEveryLaterOneThePreBuy) {
    GameFightScene* scene = lastMove();
    spendIt();
    EXPECT_EQ(topDialog(), "LayerOutMoves");
    EXPECT_EQ(dialogs().back()->tag(), playtag::kOutMoves);
    EXPECT_EQ(dialogs().back()->localZOrder(), playz::kDialog);
    EXPECT_TRUE(scene->outOfMovesOffered);
    EXPECT_EQ(count(app->dump()["hostCalls"], "censusLevelFaild"), 1);

    scene->onLayerOutMovesCloseBtnClick();  // as if declined, then the board reports again
    // The flag set by the first game over sends this one to the pre-buy offer.
    scene->onLayerBoardGameOver(10);
    EXPECT_EQ(topDialog(), "NextBuyLayer");
    EXPECT_EQ(dialogs().back()->tag(), playtag::kNextBuy);
}

// Declines already counted in the profile, whether the host has a video, and the offer expected.
struct OfferCase {
    const char* name;
    int declines;
    bool video;
    const char* offer;
};

class FirstOfferTest : public OffersTest, public testing::WithParamInterface<OfferCase> {};

TEST_P(FirstOfferTest, TheVideoIsOfferedOnceTheCoinOfferWasDeclinedThreeTimes) {
    GameFightScene* scene = lastMove();
    profile().setdeleteAdd5MovesTimes(GetParam().declines);
    // Set before the game over is reported, because the offer is chosen at that point.
    app->setVideoAvailable(GetParam().video);
    scene->onLayerBoardGameOver(10);
    EXPECT_EQ(topDialog(), GetParam().offer);
}

// The video needs both conditions: two declines are too few even with a video at hand, and three
// without a video still bring the coin offer.
INSTANTIATE_TEST_SUITE_P(Declines, FirstOfferTest,
                         testing::Values(OfferCase{"TwoDeclines", 2, true, "LayerOutMoves"},
                                         OfferCase{"ThreeDeclines", 3, true, "WatchRadioLayer"},
                                         OfferCase{"NoVideo", 3, false, "LayerOutMoves"}),
                         [](const testing::TestParamInfo<OfferCase>& info) { return info.param.name; });

TEST_F(OffersTest, AcceptingTheCoinOfferWithEightyCoinsLeavesNoneAndPlaysOnWithFiveMoreMoves) {
    GameFightScene* scene = lastMove();
    spendIt();
    profile().setUserCoins(80);
    ASSERT_TRUE(app->tap("btn_playon"));
    run("wait 0.25");
    EXPECT_EQ(profile().getUserCoins(), 0);
    // The coins are gone after 0.25 s, while the moves arrive later with their animation. By 1.45
    // s the display and the board both have 5.
    EXPECT_EQ(movesShown(scene), 0);
    run("wait 1.2");
    EXPECT_EQ(movesShown(scene), 5);
    EXPECT_EQ(scene->layerBoard->movesLeft, 5);
    EXPECT_FALSE(scene->layerBoard->isOutOfMoves());
    EXPECT_TRUE(dialogs().empty());
    EXPECT_TRUE(has(sounds(), "ogg/23_targets_arrived.ogg"));
}

TEST_F(OffersTest, ThePreBuyAddsAHammerThatItsButtonShowsAtOnce) {
    GameFightScene* scene = lastMove();
    // Marks the first offer as already made, so that this game over brings the pre-buy.
    scene->outOfMovesOffered = true;
    spendIt();
    ASSERT_EQ(topDialog(), "NextBuyLayer");
    profile().setUserCoins(120);
    ASSERT_TRUE(app->tap("btn_playon"));
    run("wait 0.25");
    EXPECT_EQ(profile().getUserCoins(), 0);
    EXPECT_EQ(profile().getOnePropInfo(1001), 4);
    // The button has its new number before the moves arrive, so it does not wait for their
    // animation.
    EXPECT_EQ(scene->layerPlay->propCountTexts[0]->string(), "4");
    run("wait 1.2");
    EXPECT_EQ(movesShown(scene), 5);
}

TEST_F(OffersTest, AVideoAcceptedWhenTheHostHasNoneEndsTheLevel) {
    GameFightScene* scene = lastMove();
    profile().setdeleteAdd5MovesTimes(3);
    spendIt();
    ASSERT_EQ(topDialog(), "WatchRadioLayer");
    // The video disappears between the offer and the tap. The scene has to ask the host again on
    // acceptance; otherwise it would wait for a result that cannot come.
    run("host video-available no");
    ASSERT_TRUE(app->tap("btn_playon"));
    run("settle 2");
    EXPECT_TRUE(hasDialog("LayerLose"));
    EXPECT_FALSE(scene->waitingForVideo);
    EXPECT_EQ(count(app->dump()["hostCalls"], "showMyVideoAd"), 0);
}

// The result is what the host reports, 1 for a watched video and 0 for a failed one.
struct VideoCase {
    const char* name;
    int result;
    int moves;  // shown after the result
    bool lost;
};

class VideoTest : public OffersTest, public testing::WithParamInterface<VideoCase> {};

TEST_P(VideoTest, TheVideoTheSceneAskedForGivesMovesOrEndsTheLevel) {
    GameFightScene* scene = lastMove();
    profile().setdeleteAdd5MovesTimes(3);
    spendIt();
    ASSERT_TRUE(app->tap("btn_playon"));
    run("wait 0.25");
    // This flag is what makes the scene accept the next result from the host.
    EXPECT_TRUE(scene->waitingForVideo);
    EXPECT_EQ(count(app->dump()["hostCalls"], "showMyVideoAd"), 1);
    run("host video " + std::to_string(GetParam().result) + "\nwait 1.3");
    EXPECT_EQ(movesShown(scene), GetParam().moves);
    EXPECT_EQ(hasDialog("LayerLose"), GetParam().lost);
    run("host video 1\nhost video 0\nwait 1.3");  // late or repeated: nothing more
    EXPECT_EQ(movesShown(scene), GetParam().moves);
    // A lost level keeps its one lose dialog, and a level played on has none.
    EXPECT_EQ(dialogs().size(), GetParam().lost ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(Results, VideoTest,
                         testing::Values(VideoCase{"Watched", 1, 5, false}, VideoCase{"Failed", 0, 0, true}),
                         [](const testing::TestParamInfo<VideoCase>& info) { return info.param.name; });

TEST_F(OffersTest, AVideoResultNobodyAskedForChangesNothingInPlay) {
    GameFightScene* scene = play(5);
    int moves = movesShown(scene);
    // No video was asked for, so both results must pass without adding moves or ending the level.
    run("host video 1\nwait 1.3\nhost video 0\nwait 0.5");
    EXPECT_EQ(movesShown(scene), moves);
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(OffersTest, BoughtMovesSlideTheOpenOfferOutAndPlayOn) {
    GameFightScene* scene = lastMove();
    spendIt();
    // The host's report alone grants the moves and closes the offer; no button of the dialog is
    // tapped.
    run("host buy-ok 5moves\nwait 1.5");
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(movesShown(scene), 5);
    EXPECT_FALSE(scene->layerBoard->isOutOfMoves());
}

TEST_F(OffersTest, TheBoughtPreBuyAddsAHammerAndMoves) {
    GameFightScene* scene = lastMove();
    scene->outOfMovesOffered = true;
    spendIt();
    // The same path as for plain moves, but this product adds a hammer too, and its button shows
    // the new count.
    run("host buy-ok pre5moves\nwait 1.5");
    EXPECT_TRUE(dialogs().empty());
    EXPECT_EQ(profile().getOnePropInfo(1001), 4);
    EXPECT_EQ(scene->layerPlay->propCountTexts[0]->string(), "4");
    EXPECT_EQ(movesShown(scene), 5);
}

TEST_F(OffersTest, CoinsBoughtInTheStoreOverAnOfferAreCreditedOnceAndShownEverywhere) {
    lastMove();
    spendIt();
    profile().setUserCoins(10);
    ASSERT_TRUE(app->tap("btn_playon"));  // too few coins: the store opens over the offer
    ASSERT_EQ(topDialog(), "StoreLayer");
    run("host buy-ok gems135.ori");
    // The 10 coins held plus the 135 bought make 145, so a second credit would give 280.
    EXPECT_EQ(profile().getUserCoins(), 145);
    Json texts = app->dump()["texts"];
    EXPECT_EQ(texts["text_gems_num"], "145");
    run("wait 1.3");
    EXPECT_TRUE(has(sounds(), "ogg/34_game_coins.ogg"));
}

TEST_F(OffersTest, APurchaseOwedFromBeforeIsCreditedWhenTheLevelOpens) {
    toHome();
    profile().setOwedPurchases({productId("gems25.ori")});
    // Read before the level opens, since opening it is what pays out the debt.
    int coins = profile().getUserCoins();
    play(5);
    EXPECT_EQ(profile().getUserCoins(), coins + 25);
    // An emptied list keeps the same purchase from being paid out at the next level.
    EXPECT_TRUE(profile().getOwedPurchases().empty());
}

TEST_F(OffersTest, UnderTheLevelStartDialogItIsTheDialogThatCreditsAndShowsTheNotice) {
    GameFightScene* scene = play(5);
    // Opens the start dialog over the scene, as retry after a loss does.
    scene->onLayerLoseRetryCopy();
    run("settle 2");
    engine::Node* start = scene->getChildByTag(playtag::kPlayLevel);
    ASSERT_NE(start, nullptr);
    int coins = profile().getUserCoins();
    // The number of children is taken before the purchase, so anything the scene itself added for
    // it would change the count.
    size_t sceneChildren = scene->children().size();
    run("host buy-ok gems25.ori");
    EXPECT_EQ(profile().getUserCoins(), coins + 25);
    EXPECT_EQ(scene->children().size(), sceneChildren);  // no coins animation under the dialog
    run("wait 1.3\nhost buy-fail gems25.ori");
    EXPECT_EQ(topDialog(), "NoConnect");
    // The notice hangs on the start dialog and not on the scene, so it appears above that dialog.
    EXPECT_EQ(dialogs().back()->parent(), start);
}

// One back press closes what is on top and nothing more.
TEST_F(OffersTest, BackOverTheStoreTheNoticeOrTheVideoOfferClosesOnlyThat) {
    GameFightScene* scene = play(5);
    scene->showStoreLayer(0);
    app->key(engine::KEY_BACK);
    run("settle 2");
    EXPECT_TRUE(dialogs().empty());

    run("host buy-fail gems25.ori");
    ASSERT_EQ(topDialog(), "NoConnect");
    app->key(engine::KEY_BACK);
    run("settle 2");
    EXPECT_TRUE(dialogs().empty());

    profile().setdeleteAdd5MovesTimes(3);
    scene->onLayerBoardGameOver(10);
    ASSERT_EQ(topDialog(), "WatchRadioLayer");
    app->key(engine::KEY_BACK);
    run("settle 2");
    // Declining the video offer ends the level, so the lose dialog takes its place. The same key
    // press must not reach the level below as well, where it would open the pause.
    EXPECT_EQ(topDialog(), "LayerLose");
    EXPECT_FALSE(hasDialog("LayerPause"));
}

TEST_F(OffersTest, AFailedPurchaseDuringThePauseWaitsUnderItsDialogUntilPlayResumes) {
    play(5);
    app->key(engine::KEY_BACK);
    run("wait 0.6");
    // The rest of the test means something only while the game is paused.
    ASSERT_TRUE(app->dump()["paused"]);
    run("host buy-fail gems25.ori");
    EXPECT_EQ(topDialog(), "LayerPause");
    ASSERT_TRUE(app->tap("btn_close"));  // resume
    // Once play resumes, the notice that was held back comes up on its own.
    run("settle 2");
    EXPECT_EQ(topDialog(), "NoConnect");
    ASSERT_TRUE(app->tap("btn_continue"));
    run("settle 2");
    EXPECT_TRUE(dialogs().empty());
}

TEST_F(OffersTest, BackOverTheBareLevelPauses) {
    play(5);
    app->key(engine::KEY_BACK);
    // With no dialog open, the back key goes to the level itself.
    EXPECT_EQ(topDialog(), "LayerPause");
    EXPECT_EQ(dialogs().back()->tag(), playtag::kPause);
    EXPECT_EQ(dialogs().back()->localZOrder(), playz::kPause);
}

TEST_F(OffersTest, AWinUnderTheOpenPauseDialogTakesItsBackdropAndTheStoreAway) {
    GameFightScene* scene = play(5);
    scene->showStoreLayer(0);
    scene->onLayerPlayPauseButtonClick();
    // The win arrives with the store and the pause dialog both open. The pause dialog stays on top
    // with its backdrop gone, the store is removed, and the win dialog waits beneath.
    scene->onLayerBoardGameWin(100, 1);
    run("wait 0.3");
    EXPECT_FALSE(hasDialog("StoreLayer"));
    EXPECT_EQ(topDialog(), "LayerPause");
    EXPECT_EQ(scene->getChildByTag(playtag::kPause)->getChildByTag(0x101111), nullptr);
    EXPECT_TRUE(hasDialog("LayerWin"));
}

}  // namespace
