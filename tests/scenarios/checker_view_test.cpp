// What a script sees of the game: a tap on a named node the player cannot see, and the texts of
// the dump while a dialog shows texts of its own.
#include <string>

#include "game/play/play_dialog_delegates.h"
#include "game/profile/user_data.h"
#include "tests/scenarios/qa_level.h"

namespace {

class QaCheckerView : public QaLevel {};

TEST_F(QaCheckerView, ATapOnANamedButtonOffTheScreenIsAFaultyLine) {
    UserData& profile = UserData::getInstance();
    profile.batch([&] {
        for (int level = 1; level <= 10; ++level) profile.setLevelOpen(level, true);
        profile.setNextLevel(11);
    });
    run("settle\ntap btn_play\nuntil MapLevelsScene\nsettle");
    EXPECT_FALSE(app->run("tap level11")) << "level 11 lies above the screen, on the map's second page";
}

TEST_F(QaCheckerView, TheMovesLeftKeepTheirNameWhileAnOutOfMovesOfferIsOpen) {
    toLevel(100);
    spendTheLastMove();
    ASSERT_TRUE(isOpen(playtag::kOutMoves));
    EXPECT_EQ(app->dump()["texts"]["moves_num"], "0");
}

}  // namespace
