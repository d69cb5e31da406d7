// A player's back presses inside a level where one dialog stands over another: one press closes
// the dialog on top and leaves the one under it, as the close button on top would.
#include <string>

#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "tests/scenarios/qa_level.h"

namespace {

class QaBackKey : public QaLevel {};

TEST_F(QaBackKey, BackOnTheStoreOverTheCoinOfferClosesOnlyTheStore) {
    toLevel(79);
    spendTheLastMove();
    run("tap btn_playon\nsettle\ntap btn_buy_099\nhost buy-ok gems25.ori\nsettle");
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
            scene->onLayerBoardGameWin(100, 1);
            run("settle\ntap btn_next\nsettle");
        } else {
            run("tap btn_setting\nsettle\ntap btn_retry\nsettle");
        }
        ASSERT_TRUE(isOpen(playtag::kPlayLevel));
        run("key back\nsettle");
        if (app->screenClass() != "GameFightScene") {
            ADD_FAILURE() << "left the level for " << app->screenClass();
            continue;
        }
        EXPECT_FALSE(isOpen(playtag::kPlayLevel));
        EXPECT_TRUE(isOpen(c.under));
    }
}

}  // namespace
