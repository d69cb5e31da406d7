// The pre-level boosters are paid for by the first move of the level they were taken into, and
// only by it.
#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "tests/qa/qa_level.h"

namespace {

class QaBoosters : public QaLevel {};

// Retry from the pause dialog opens the level-start dialog over the level; the player selects a
// booster there, thinks better of it, closes the dialog and plays on in the level on screen.
TEST_F(QaBoosters, DISABLED_ABoosterSelectedInALevelStartDialogThatWasClosedIsNotCharged) {
    toLevel(100);
    run("tap btn_setting\nsettle\ntap btn_retry\nsettle\ntap tools_out_1\nsettle");
    ASSERT_TRUE(isOpen(playtag::kPlayLevel));
    ASSERT_TRUE(UserData::getInstance().isOutPropsSelected(1005));
    run("tap btn_close\nsettle\ntap btn_close\nsettle");
    ASSERT_FALSE(isOpen(playtag::kPlayLevel));
    ASSERT_FALSE(isOpen(playtag::kPause));
    swapAny();
    EXPECT_EQ(UserData::getInstance().getOneOutPropInfo(1005), 3) << "this board never had the booster";
}

}  // namespace
