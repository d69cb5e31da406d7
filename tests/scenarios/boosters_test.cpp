// The pre-level boosters are paid for by the first move of the level they were taken into, and
// only by it.
#include <string>

#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "tests/scenarios/qa_level.h"

namespace {

class QaBoosters : public QaLevel {};

// Retry from the pause dialog opens the level-start dialog over the level, which clears the choice
// of boosters; the player chooses there or not, closes it again and plays on in the level on screen.
TEST_F(QaBoosters, OnlyTheBoostersTheBoardStartedWithArePaidForByTheFirstMove) {
    struct Case {
        const char* name;
        bool takenIntoTheLevel;
        const char* inTheClosedDialog;
        int left;
    };
    toHome();  // the first start's gifts select every booster
    for (Case c : {Case{"chosen later in a closed dialog", false, "tap tools_out_1\nsettle\n", 3},
                   Case{"taken in, choice cleared by a closed dialog", true, "", 2}}) {
        SCOPED_TRACE(c.name);
        UserData::getInstance().setOutPropsSelected(1005, c.takenIntoTheLevel);
        toLevel(100);
        run("tap btn_setting\nsettle\ntap btn_retry\nsettle\n" + std::string(c.inTheClosedDialog) +
            "tap btn_close\nsettle\ntap btn_close\nsettle");
        ASSERT_FALSE(isOpen(playtag::kPlayLevel));
        ASSERT_FALSE(isOpen(playtag::kPause));
        swapAny();
        EXPECT_EQ(UserData::getInstance().getOneOutPropInfo(1005), c.left);
        EXPECT_FALSE(UserData::getInstance().isOutPropsSelected(1005));
        UserData::getInstance().updateOutPropInfo(1005, 3);
    }
}

}  // namespace
