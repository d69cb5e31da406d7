// What the monkey found that a short replay cannot show, as scenario tests.
#include <gtest/gtest.h>

#include "engine/base/log.h"
#include "game/profile/user_data.h"
#include "harness/game/app_driver.h"
#include "harness/monkey/monkey_checks.h"
#include "tests/support/temp_folder.h"

namespace {

// Found after 625,131 events (seed 7): a level-start dialog opened over a level (a retry from the
// pause) showed booster 1007 with one left; the level's swap still on its way then landed and its
// first move used that one up; a tap on the booster's stale button chose it with none left, and
// the next level charged it down to -1.
TEST(Findings, ABoosterWithNoneLeftIsNeverChosenWhateverItsButtonShows) {
    engine::setLogSink([](std::string_view) {});
    TempFolder folder;
    {
        engine::SettingsStore store(folder.path());
        UserData profile(store);
        profile.initUserData();
        profile.setIsFirstGame(true);
        profile.updateOutPropInfo(1007, 1);
    }
    sim::Options options;
    options.dataDir = folder.path().string();
    options.seed = 1;
    options.clock = 1700000000;
    sim::AppDriver app(options);
    ASSERT_TRUE(app.run(
        "until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle"))
        << app.lastError();
    sim::GameChecks checks(app);
    // As the first move of a level under the dialog does.
    UserData::getInstance().updateOutPropInfo(1007, 0);
    ASSERT_TRUE(app.run("tap tools_out_3\nsettle")) << app.lastError();
    EXPECT_FALSE(UserData::getInstance().isOutPropsSelected(1007));
    EXPECT_EQ(checks.check(), "");
    engine::setLogSink({});
}

}  // namespace
