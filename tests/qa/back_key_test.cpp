// A player's back presses inside a level where one dialog stands over another: one press closes
// the dialog on top and leaves the one under it, as the close button on top would.
#include <string>

#include "engine/scene/director.h"
#include "game/board/layer_board.h"
#include "game/play/game_fight_scene.h"
#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "tests/app/app_fixture.h"

namespace {

// Plays through the real screens with scripted taps and tells which dialogs are open by their tags
// on the play scene.
class QaBackKey : public AppTest {
protected:
    // May be called again within a test: each call loads level 1 anew and points `scene` at the
    // new play scene, replacing the pointer to the previous one.
    void toLevel(int coins) {
        run("settle");
        UserData::getInstance().setUserCoins(coins);
        engine::Director::instance().replaceScene(LoadingScene::createScene(1));
        run("until GameFightScene\nsettle");
        scene = app->screenAs<GameFightScene>();
        ASSERT_NE(scene, nullptr);
    }
    // The last move spent on the first swap that matches, then the game over.
    void spendTheLastMove() {
        LayerBoard& board = *scene->layerBoard;
        // The board and the play layer each hold a move count, so both are set to 1.
        board.movesLeft = 1;
        scene->layerPlay->setMovesNum(1);
        // The loop stops one row short of the end because each piece is paired with the one in row
        // + 1, which is the cell above it.
        for (int row = board.shownRowBegin(); row + 1 < board.shownRowEnd(); ++row) {
            for (int column = 0; column < board.columns; ++column) {
                ElementsCell* piece = board.safeGetCell(row, column, false);
                ElementsCell* above = board.safeGetCell(row + 1, column, false);
                if (!piece || !above || !LayerBoard::canChangePosCell(piece, above) ||
                    !board.findCombosIfSwitchNcell(piece, above))
                    continue;
                ASSERT_TRUE(app->swap(row, column, DRAG_UP));
                run("settle");
                return;
            }
        }
        FAIL() << "no upward swap makes a match";
    }
    bool isOpen(int tag) const { return scene->getChildByTag(tag) != nullptr; }

    GameFightScene* scene = nullptr;
};

TEST_F(QaBackKey, BackOnTheStoreOverTheCoinOfferClosesOnlyTheStore) {
    // The purchase adds 25 coins to these 79. The 104 at the end shows that closing the store
    // spent none of them.
    toLevel(79);
    spendTheLastMove();
    run("tap btn_playon\nsettle\ntap btn_buy_099\nhost buy-ok gems25.ori\nsettle");
    // If the purchase had closed the store, the back press would reach the offer and the test
    // would prove nothing.
    ASSERT_TRUE(isOpen(playtag::kStore));
    run("key back\nsettle");
    EXPECT_FALSE(isOpen(playtag::kStore));
    EXPECT_TRUE(isOpen(playtag::kOutMoves)) << "the offer the store was opened from stays";
    EXPECT_FALSE(isOpen(playtag::kLose)) << "closing the store is no decline";
    EXPECT_EQ(UserData::getInstance().getUserCoins(), 104);
}

// The level-start dialog opened over an end dialog (retry, next) or over the pause dialog.
TEST_F(QaBackKey, BackOnTheLevelStartOverTheLevelsDialogsClosesOnlyTheLevelStart) {
    struct Case {
        const char* name;
        int under;
    };
    for (Case c : {Case{"lose, retry", playtag::kLose}, Case{"win, next", playtag::kWin},
                   Case{"pause, retry", playtag::kPause}}) {
        SCOPED_TRACE(c.name);
        toLevel(0);
        if (c.under == playtag::kLose) {
            spendTheLastMove();
            run("tap btn_giveup\nsettle\ntap btn_retry\nsettle");
        } else if (c.under == playtag::kWin) {
            // The win is reported straight to the scene, with no need to play the level to its
            // goal.
            scene->onLayerBoardGameWin(100, 1);
            run("settle\ntap btn_next\nsettle");
        } else {
            run("tap btn_setting\nsettle\ntap btn_retry\nsettle");
        }
        ASSERT_TRUE(isOpen(playtag::kPlayLevel));
        run("key back\nsettle");
        // Once the level has been left, `scene` may point to a destroyed object, so the tag checks
        // are skipped. The next case starts again with toLevel().
        if (app->screenClass() != "GameFightScene") {
            ADD_FAILURE() << "left the level for " << app->screenClass();
            continue;
        }
        EXPECT_FALSE(isOpen(playtag::kPlayLevel));
        EXPECT_TRUE(isOpen(c.under));
    }
}

}  // namespace
