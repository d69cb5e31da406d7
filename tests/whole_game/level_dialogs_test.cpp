// The dialogs of a level through the whole game: the out-of-moves offers and their charges, the
// videos, the store and the no-connection notice in a level, the props and the pause dialog.
#include <string>

#include "engine/scene/director.h"
#include "engine/ui/text.h"
#include "game/board/layer_board.h"
#include "game/host/host.h"
#include "game/play/game_fight_scene.h"
#include "game/play/layer_play.h"
#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "tests/board/board_test_access.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// Plays real levels through the driver, but sets coins, props and moves straight in the profile
// and the layers to reach an exact case. The tests then compare the profile, the labels on screen
// and the board, which must agree after each purchase or reward.
class LevelDialogsTest : public AppTest {
protected:
    // Level 1 from its loading screen, its intro over and the board waiting for a swap; from the
    // start of the game or from a level.
    void toLevel() {
        run("settle");
        // Going straight to the loading screen of level 1 skips home and map, so a test can call
        // this again for a fresh level after whatever ended the last one.
        engine::Director::instance().replaceScene(LoadingScene::createScene(1));
        run("until GameFightScene\nsettle");
        // The director owns the scene and this is a bare pointer: it is good until the next scene
        // change, so it is fetched again on each entry.
        scene = app->screenAs<GameFightScene>();
        ASSERT_NE(scene, nullptr);
    }
    // Leaves one move, spends it on a swap that makes a match and waits for the game over.
    void runOutOfMoves() {
        // The board and the play layer each keep their own count of moves. Both are set to 1, or
        // the label and the board would disagree when the last move is spent.
        scene->layerBoard->movesLeft = 1;
        scene->layerPlay->setMovesNum(1);
        // A failed ASSERT leaves this helper but not the test that called it, so the callers check
        // for the dialog they expect themselves.
        ASSERT_TRUE(swapAnyMatch());
        run("settle");
    }
    // Goes over the shown rows and plays the first swap that would make a match, asking the
    // board's own rules before touching anything. It returns false when no pair qualifies or the
    // driver refuses the swap. The board must be idle, so callers settle first.
    bool swapAnyMatch() {
        LayerBoard& board = *scene->layerBoard;
        for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
            for (int column = 0; column < board.columns(); ++column) {
                ElementsCell* piece = board.safeGetCell(row, column, false);
                // Right and up are enough: a swap to the left or down is the same pair met from
                // its other piece. Rows count upwards, so row + 1 goes with DRAG_UP.
                for (auto [dr, dc, direction] : {std::tuple{0, 1, DRAG_RIGHT}, std::tuple{1, 0, DRAG_UP}}) {
                    ElementsCell* other = board.safeGetCell(row + dr, column + dc, false);
                    // The null tests come first, so the two probes are called with a pair of real
                    // pieces.
                    if (!piece || !other || !BoardTestAccess::canChangePosCell(piece, other) ||
                        !BoardTestAccess::findCombosIfSwitchNcell(board, piece, other))
                        continue;
                    return app->swap(row, column, direction);
                }
            }
        }
        return false;
    }
    // Looks at the scene's direct children, which is where the dialogs of a level are attached.
    bool isOpen(int tag) const { return scene->getChildByTag(tag) != nullptr; }
    int coins() const { return UserData::getInstance().getUserCoins(); }
    int shownMoves() const { return scene->layerPlay->moves; }
    // Index 0 is the hammer, prop 1001; the string is read so that a label left stale is noticed
    // even when the profile is right.
    std::string shownHammers() const { return scene->layerPlay->propCountTexts[0]->string(); }
    // The board takes the player's swaps again, no end dialog in the way.
    bool isPlaying() const {
        return scene->layerBoard->state() == BoardState::Idle && !isOpen(playtag::kLose) &&
               !isOpen(playtag::kWin);
    }

    GameFightScene* scene = nullptr;
};

// ---------------------------------------------------------------- the out-of-moves offers

TEST_F(LevelDialogsTest, TheCoinOfferWithEightyCoinsGivesFiveMovesAndPlayGoesOn) {
    toLevel();
    // Exactly the price of the offer, so the purchase must leave 0.
    UserData::getInstance().setUserCoins(80);
    runOutOfMoves();
    ASSERT_TRUE(isOpen(playtag::kOutMoves));
    int before = shownMoves();
    run("tap btn_playon\nsettle");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(shownMoves(), before + 5);
    EXPECT_EQ(scene->layerBoard->movesLeft, before + 5);
    EXPECT_FALSE(isOpen(playtag::kOutMoves));
    EXPECT_TRUE(isPlaying());
    // A real swap shows more than the Idle state does: it must be accepted and then cost one move,
    // before + 5 - 1 = before + 4.
    EXPECT_TRUE(swapAnyMatch()) << "the board takes swaps again";
    run("settle");
    EXPECT_EQ(shownMoves(), before + 4);
}

TEST_F(LevelDialogsTest, TheCoinOfferWithSeventyNineCoinsOpensTheStoreAndStays) {
    toLevel();
    // One coin short of the price of 80. The store opens over the offer, which stays so that the
    // player can come back to it, and nothing is charged.
    UserData::getInstance().setUserCoins(79);
    runOutOfMoves();
    run("tap btn_playon\nsettle");
    EXPECT_TRUE(isOpen(playtag::kStore));
    EXPECT_TRUE(isOpen(playtag::kOutMoves));
    EXPECT_EQ(coins(), 79);
}

// Declines by the button count, one per level; the back key does not.
TEST_F(LevelDialogsTest, AfterThreeDeclinesTheFirstGameOverOffersTheVideoWhenThereIsOne) {
    app->setVideoAvailable(true);
    // Four lost levels with three button declines among them: the counter goes 1, 1, 2, 3, as the
    // back key on the second leaves it alone. Each round needs a fresh level, because a second
    // game over in the same scene brings another offer.
    for (const char* decline : {"tap btn_giveup", "key back", "tap btn_giveup", "tap btn_giveup"}) {
        toLevel();
        runOutOfMoves();
        ASSERT_TRUE(isOpen(playtag::kOutMoves)) << "fewer than three declines so far";
        run(std::string(decline) + "\nsettle");
    }
    EXPECT_EQ(UserData::getInstance().getdeleteAdd5MovesTimes(), 3);
    for (bool available : {true, false}) {
        toLevel();
        // Set before the moves run out, since the offer is chosen at the game over: the video if
        // the host has one, otherwise the coin offer again.
        app->setVideoAvailable(available);
        runOutOfMoves();
        EXPECT_EQ(isOpen(playtag::kWatchRadio), available);
        EXPECT_EQ(isOpen(playtag::kOutMoves), !available);
    }
}

TEST_F(LevelDialogsTest, TheSecondGameOverOfASceneOffersThePreBuyAndItsHammerShowsAtOnce) {
    toLevel();
    // 80 for the first offer and 120 for the second use up the 200 exactly.
    UserData::getInstance().setUserCoins(200);
    UserData::getInstance().updatePropInfo(1001, 2);
    runOutOfMoves();
    run("tap btn_playon\nsettle");
    // No toLevel() in between: it is the second game over of the same scene that brings the other
    // offer.
    runOutOfMoves();
    ASSERT_TRUE(isOpen(playtag::kNextBuy));
    EXPECT_FALSE(isOpen(playtag::kOutMoves));
    run("tap btn_playon\nsettle");
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(UserData::getInstance().getOnePropInfo(1001), 3);
    // The label is checked next to the profile, since the hammer is added in the middle of play: 2
    // held and 1 bought make 3.
    EXPECT_EQ(shownHammers(), "3");
    EXPECT_EQ(shownMoves(), 5);
    EXPECT_TRUE(isPlaying());
}

TEST_F(LevelDialogsTest, AFailedVideoAndAVideoThatCannotBeShownBothEndInTheLoseDialog) {
    // In the first round the video starts and the host then reports failure. In the second the
    // host has a video when the offer opens but none when the button is pressed, so no result will
    // ever come and the lose dialog must open without one.
    for (bool hostLosesTheVideo : {false, true}) {
        toLevel();
        // Three declines are written straight to the profile, which spares playing three lost
        // levels to get the video offer.
        UserData::getInstance().setdeleteAdd5MovesTimes(3);
        app->setVideoAvailable(true);
        runOutOfMoves();
        ASSERT_TRUE(isOpen(playtag::kWatchRadio));
        if (hostLosesTheVideo) app->setVideoAvailable(false);
        run("tap btn_playon\nsettle");
        if (!hostLosesTheVideo) {
            EXPECT_FALSE(isOpen(playtag::kLose)) << "waiting for the video";
            run("host video 0\nsettle");
        }
        EXPECT_TRUE(isOpen(playtag::kLose));
        EXPECT_FALSE(isOpen(playtag::kWatchRadio));
    }
}

// Only the video the scene asked for counts: a stray result, or a second one, changes nothing.
TEST_F(LevelDialogsTest, VideoResultsCountOnlyForTheVideoTheOfferAskedFor) {
    toLevel();
    int moves = shownMoves();
    // Nobody has asked for a video yet, so the success must add no moves and the failure must not
    // end the level.
    run("host video 1\nsettle\nhost video 0\nsettle");
    EXPECT_EQ(shownMoves(), moves);
    EXPECT_FALSE(isOpen(playtag::kLose));
    EXPECT_EQ(UserData::getInstance().getdeleteAdd5MovesTimes(), 0) << "the bridge still resets it";

    UserData::getInstance().setdeleteAdd5MovesTimes(3);
    app->setVideoAvailable(true);
    runOutOfMoves();
    run("tap btn_playon\nsettle");
    EXPECT_EQ(app->dump()["hostCalls"].back(), Json::parse(R"({"method": "showMyVideoAd"})"));
    // The first result answers the request and gives the five moves. Were the second counted too
    // there would be 10, and were the late failure counted the lose dialog would open over a
    // running game.
    run("host video 1\nsettle\nhost video 1\nsettle\nhost video 0\nsettle");
    EXPECT_EQ(shownMoves(), 5);
    EXPECT_FALSE(isOpen(playtag::kLose));
    EXPECT_TRUE(isPlaying());
}

// The move products a host may report: five moves, and with the pre-buy's a hammer too; the
// offer still open slides away.
TEST_F(LevelDialogsTest, AMovesProductCreditedWhileAnOfferIsOpenEndsTheOfferAndPlayGoesOn) {
    for (bool preBuy : {false, true}) {
        toLevel();
        // With no coins held, the moves cannot have been paid for out of the profile; the host's
        // report alone has to bring them.
        UserData::getInstance().setUserCoins(0);
        UserData::getInstance().updatePropInfo(1001, 1);
        // The prop count was written behind the play layer's back, so its label has to be
        // refreshed by hand before it is compared.
        scene->layerPlay->updatePropNum();
        runOutOfMoves();
        ASSERT_TRUE(isOpen(playtag::kOutMoves));
        // Both products end the offer with five moves; the pre-buy's also adds one hammer, so the
        // label goes from 1 to 2.
        run(std::string("host buy-ok ") + (preBuy ? "pre5moves" : "5moves") + "\nsettle");
        EXPECT_FALSE(isOpen(playtag::kOutMoves));
        EXPECT_FALSE(isOpen(playtag::kLose));
        EXPECT_EQ(shownMoves(), 5);
        EXPECT_EQ(shownHammers(), preBuy ? "2" : "1");
        EXPECT_EQ(coins(), 0);
        EXPECT_TRUE(isPlaying());
    }
}

// ---------------------------------------------------------------- the store and the notice

TEST_F(LevelDialogsTest, APackBoughtInTheStoreOverAnOfferIsCreditedOnceAndTheOfferShowsIt) {
    toLevel();
    // 60 does not pay for the offer, but 60 + 25 = 85 does, and 85 - 80 leaves 5.
    UserData::getInstance().setUserCoins(60);
    runOutOfMoves();
    run("tap btn_add\nsettle");
    ASSERT_TRUE(isOpen(playtag::kStore));
    // A dump hands over the host calls and sounds gathered so far and starts new lists, so the
    // next one holds just what follows.
    app->dump();
    // The press sends the request and no more; the coins are credited on the host's buy-ok, which
    // comes as a separate step below.
    run("tap btn_buy_099");
    Json calls = app->dump()["hostCalls"];
    EXPECT_EQ(calls,
              Json::parse(R"([{"method": "buyItem", "argument": ")" + productId("gems25.ori") + "\"}]"));
    run("host buy-ok gems25.ori\nsettle");
    EXPECT_EQ(coins(), 85);
    Json state = app->dump();
    // The store and the offer both have a text of this name and the dump gives the topmost. While
    // the store is open this is its label; after btn_close the same key reads the offer's.
    EXPECT_EQ(state["texts"]["text_gems_num"], "85") << "the store's label";
    EXPECT_EQ(state["sounds"], Json::array({"ogg/34_game_coins.ogg"})) << "the coins animation ended";
    run("tap btn_close\nsettle");
    EXPECT_FALSE(isOpen(playtag::kStore));
    EXPECT_EQ(app->dump()["texts"]["text_gems_num"], "85") << "the offer's count";
    run("tap btn_playon\nsettle");
    EXPECT_EQ(coins(), 5);
    EXPECT_TRUE(isPlaying());
}

int notices(const GameFightScene* scene) {
    // getChildByTag would stop at one match, so stacked notices have to be counted; each
    // comparison adds 0 or 1.
    int open = 0;
    for (const auto& child : scene->children()) open += child->tag() == playtag::kNoConnect;
    return open;
}

TEST_F(LevelDialogsTest, TwoFailuresStackTwoNoticesAndOneBackPressDismissesBothAndNothingMore) {
    toLevel();
    // Two failed purchases with nothing closed in between leave two notices, one over the other.
    // The one back press must clear both and not go on to the scene, where it would open the pause
    // dialog.
    run("host buy-fail gems25.ori\nhost buy-fail gems135.ori\nsettle");
    EXPECT_EQ(notices(scene), 2);
    run("key back\nsettle");
    EXPECT_EQ(notices(scene), 0);
    EXPECT_FALSE(isOpen(playtag::kPause));
}

// One back press closes what is on top: the store, the notice, the video offer; never the pause too.
TEST_F(LevelDialogsTest, BackOnTheStoreTheNoticeOrTheVideoOfferClosesOnlyThat) {
    toLevel();
    UserData::getInstance().setUserCoins(10);
    UserData::getInstance().updatePropInfo(1002, 0);
    run("tap tools_in_2\nsettle");  // 100 coins needed and none held: the store
    ASSERT_TRUE(isOpen(playtag::kStore));
    run("key back\nsettle");
    EXPECT_FALSE(isOpen(playtag::kStore));
    EXPECT_FALSE(isOpen(playtag::kPause));

    // The failure is reported with no purchase under way in this test; the notice opens even so.
    run("host buy-fail gems25.ori\nsettle\nkey back\nsettle");
    EXPECT_EQ(notices(scene), 0);
    EXPECT_FALSE(isOpen(playtag::kPause));

    UserData::getInstance().setdeleteAdd5MovesTimes(3);
    runOutOfMoves();
    ASSERT_TRUE(isOpen(playtag::kWatchRadio));
    run("key back\nsettle");
    EXPECT_FALSE(isOpen(playtag::kWatchRadio));
    EXPECT_TRUE(isOpen(playtag::kLose));
    EXPECT_FALSE(isOpen(playtag::kPause));
    // Backing out of the video offer leads to the lose dialog as a refusal would, but the counter
    // must stay at 3.
    EXPECT_EQ(UserData::getInstance().getdeleteAdd5MovesTimes(), 3) << "the back key is no decline";
}

// ---------------------------------------------------------------- props

TEST_F(LevelDialogsTest, TheHammerBoughtWithExactlyFiftyCoinsIsBrightAndNotArmed) {
    toLevel();
    UserData::getInstance().updatePropInfo(1001, 0);
    UserData::getInstance().setUserCoins(50);
    // Makes the button show that no hammer is held before it is pressed.
    scene->layerPlay->updatePropNum();
    run("tap tools_in_1\nsettle");
    ASSERT_TRUE(isOpen(playtag::kConfirmBuyProp));
    run("tap btn_buy\nsettle");
    // 50 coins buy three hammers. The purchase must not arm one by itself, so the button stays
    // bright until it is pressed again.
    EXPECT_EQ(coins(), 0);
    EXPECT_EQ(UserData::getInstance().getOnePropInfo(1001), 3);
    EXPECT_EQ(shownHammers(), "3");
    EXPECT_TRUE(scene->layerPlay->propButtons[0]->isBright());
    EXPECT_FALSE(scene->layerBoard->isPropArmed);
    EXPECT_FALSE(isOpen(playtag::kConfirmBuyProp));

    run("tap tools_in_1\nsettle");
    EXPECT_TRUE(scene->layerBoard->isPropArmed) << "a second press arms it";
    EXPECT_EQ(scene->layerBoard->armedProp, 1001);
    EXPECT_FALSE(scene->layerPlay->propButtons[0]->isBright());

    LayerBoard& board = *scene->layerBoard;
    // One row above the lowest shown one and in the middle column. The strike takes a single
    // hammer, 3 to 2, and disarms the prop.
    ASSERT_TRUE(app->touch(board.shownRowBegin() + 1, board.columns() / 2));
    run("settle");
    EXPECT_EQ(UserData::getInstance().getOnePropInfo(1001), 2) << "the hammer struck once";
    EXPECT_EQ(shownHammers(), "2");
    EXPECT_TRUE(scene->layerPlay->propButtons[0]->isBright());
    EXPECT_FALSE(board.isPropArmed);
}

TEST_F(LevelDialogsTest, WithFortyNineCoinsAndNoHammerTheButtonOpensTheStore) {
    toLevel();
    UserData::getInstance().updatePropInfo(1001, 0);
    // One coin under the hammer's price of 50, so the store takes the place of the purchase
    // dialog.
    UserData::getInstance().setUserCoins(49);
    scene->layerPlay->updatePropNum();
    run("tap tools_in_1\nsettle");
    EXPECT_TRUE(isOpen(playtag::kStore));
    EXPECT_FALSE(isOpen(playtag::kConfirmBuyProp));
    EXPECT_FALSE(scene->layerBoard->isPropArmed);
}

TEST_F(LevelDialogsTest, APropPressedWhileTheWinOrTheLoseDialogIsOpenDoesNothing) {
    for (bool won : {true, false}) {
        toLevel();
        UserData::getInstance().setUserCoins(0);
        UserData::getInstance().updatePropInfo(1004, 0);
        if (won) {
            // Calls the win handler directly instead of playing the level to its targets; the
            // settle after the branch lets either end dialog arrive.
            scene->onLayerBoardGameWin(900, 1);
        } else {
            runOutOfMoves();
            run("tap btn_giveup");
        }
        run("settle");
        ASSERT_TRUE(isOpen(won ? playtag::kWin : playtag::kLose));
        // A hammer is held (the start's gift): pressed, it would arm; the colour bomb is not and
        // cannot be paid: pressed, it would open the store.
        scene->onPropItemOnClick(1001, false);
        scene->onPropItemOnClick(1004, false);
        run("settle");
        EXPECT_FALSE(scene->layerBoard->isPropArmed);
        EXPECT_FALSE(isOpen(playtag::kStore));
        EXPECT_FALSE(isOpen(playtag::kConfirmBuyProp));
    }
}

// ---------------------------------------------------------------- pause

TEST_F(LevelDialogsTest, PauseFreezesTheGameAndResumingDuringTheEntryLeavesItRunning) {
    toLevel();
    run("tap btn_setting\nsettle");
    ASSERT_TRUE(isOpen(playtag::kPause));
    EXPECT_TRUE(app->dump()["paused"]);
    run("tap btn_close\nsettle");
    EXPECT_FALSE(isOpen(playtag::kPause));
    EXPECT_FALSE(app->dump()["paused"]);

    // The second press comes 0.2 seconds into the dialog's entry. If the rest of that entry still
    // froze the game after the dialog had been closed, no button would be left to resume it; the
    // swap below proves that the board runs.
    run("key back\nwait 0.2\nkey back\nsettle");
    EXPECT_FALSE(isOpen(playtag::kPause));
    EXPECT_FALSE(app->dump()["paused"]);
    EXPECT_TRUE(swapAnyMatch());
    run("settle");
}

TEST_F(LevelDialogsTest, SoundSwitchedOffInThePauseIsSilentAtOnceAndStaysOff) {
    toLevel();
    run("tap btn_setting\nsettle\ntap btn_sound");
    Json state = app->dump();
    EXPECT_TRUE(state["profile"]["soundOff"]);
    // Checked while the dialog is still open, so the switch must act at once and not on closing.
    // This dump also empties the list of sounds, which leaves the later one with what the close
    // button and the swap add.
    EXPECT_TRUE(state["effectsPaused"]);
    run("tap btn_close\nsettle");
    ASSERT_TRUE(swapAnyMatch());
    run("settle");
    EXPECT_EQ(app->dump()["sounds"], Json::array()) << "no effect plays with sound off";
    run("tap btn_setting\nsettle");
    EXPECT_FALSE(engine::findWidget(scene->getChildByTag(playtag::kPause), "btn_sound")->isBright());
    // Switching the effects off must leave the music button as it was.
    EXPECT_TRUE(engine::findWidget(scene->getChildByTag(playtag::kPause), "btn_music")->isBright());
}

}  // namespace
