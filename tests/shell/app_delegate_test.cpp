/*
 * Launches the app delegate on the headless backend and checks which screen the director shows as
 * frames pass. The fixture first points settings at a temporary folder and the file lookup at the
 * asset root, so a launch finds its files and leaves a real profile alone. Each test then
 * launches, moves the backend's clock, and reads the result from the director, a singleton the
 * delegates share.
 */
#include "game/shell/app_delegate.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/shell/main_home_scene.h"
#include "game/shell/pre_load_scene.h"
#include "tests/support/temp_folder.h"

namespace {

class AppDelegateTest : public testing::Test {
protected:
    AppDelegateTest() {
        engine::settings().open(folder.path());
        director.fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    }

    template <class Screen>
    bool shows() const {
        // Only the scene's first child counts as the screen; no running scene, or an empty one,
        // gives false.
        engine::Scene* scene = director.runningScene();
        return scene && !scene->children().empty() && dynamic_cast<Screen*>(scene->children().front().get());
    }

    TempFolder folder;
    engine::HeadlessBackend backend;
    engine::Director& director = engine::Director::instance();
    AppDelegate app;
};

TEST_F(AppDelegateTest, LaunchShowsThePreloadScreenThenHomeAfterATenthOfASecond) {
    ASSERT_TRUE(app.applicationDidFinishLaunching());
    ASSERT_NE(director.view(), nullptr);
    EXPECT_EQ(director.view()->designResolutionSize(), (engine::Size{720, 1280}));
    EXPECT_EQ(director.fileUtils().searchPaths(), (std::vector<std::string>{"res", "effects"}));
    backend.step();
    EXPECT_TRUE(shows<PreLoadScene>());
    backend.advance(0.1);  // six frames: exactly 0.1 s is not more than it
    EXPECT_TRUE(shows<PreLoadScene>());
    backend.advance(2.0 / 60);
    EXPECT_TRUE(shows<MainHomeScene>());
}

TEST_F(AppDelegateTest, ASecondLaunchKeepsTheViewAndItsSearchPaths) {
    app.applicationDidFinishLaunching();
    engine::View* view = director.view();
    // A new delegate object, so what keeps the view cannot be a member of the first one.
    AppDelegate().applicationDidFinishLaunching();
    EXPECT_EQ(director.view(), view);
    EXPECT_EQ(director.fileUtils().searchPaths(), (std::vector<std::string>{"res", "effects"}));
}

TEST_F(AppDelegateTest, TheBackgroundStopsTheFrameLoopUntilTheForeground) {
    app.applicationDidFinishLaunching();
    backend.step();
    app.applicationDidEnterBackground();
    uint64_t frames = director.totalFrames();
    backend.advance(1);
    EXPECT_EQ(director.totalFrames(), frames);
    // The second that passed is ten times the preload delay, yet the screen stays: the delay needs
    // running frames.
    EXPECT_TRUE(shows<PreLoadScene>());
    app.applicationWillEnterForeground();
    backend.advance(0.2);
    EXPECT_TRUE(shows<MainHomeScene>());
}

}  // namespace
