/*
 * Checks how dialogs stacked over a screen share touches and the back key, and how they close. The
 * fixture runs a scene whose screen layer counts the touches that reach it, and each test opens
 * one or two small dialogs above it. Input goes in through the headless backend, and time is
 * advanced by hand to look at a dialog during its closing slide and after it.
 */
#include "game/shell/base_layer.h"

#include <gtest/gtest.h>

#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "engine/ui/button.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr int kOkTag = 10;

// A dialog with one button at the middle of the screen; it closes on the button and on back.
class TestDialog : public BaseLayer {
public:
    bool init() override {
        if (!BaseLayer::init()) return false;
        addBackdrop();
        auto ok = engine::Button::create();
        ok->setContentSize({100, 100});
        ok->setPosition(W / 2, H / 2);
        ok->setTag(kOkTag);
        addChild(ok, 1);
        bindButton(ok.get());
        return true;
    }
    void onButtonClick(int tag) override {
        clicks.push_back(tag);
        if (tag == kOkTag) close();
    }
    void onKeyReleased(int keyCode) override {
        if (keyCode == engine::KEY_BACK) close();
    }
    void close() {
        // Without a delegate an empty function is passed, so the close sequence has to accept one.
        // The lambda reads the pointer through the dialog, which must still be alive when the
        // callback runs.
        runCloseSequence(notify ? [this] { ++*notify; } : std::function<void()>{});
    }

    std::vector<int> clicks;
    int* notify = nullptr;  // the delegate, when set
};

class BaseLayerTest : public testing::Test {
protected:
    BaseLayerTest() {
        engine::settings().open(folder.path());
        director().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        director().fileUtils().setSearchPaths({"res", "effects"});
        scene = engine::Scene::create();
        auto screen = engine::Layer::create();
        auto listener = engine::EventListenerTouchOneByOne::create();
        // The comma expression counts the touch and then returns true to claim it, so a touch that
        // leaks through the dialogs shows up in the counter.
        listener->onTouchBegan = [this](const engine::Touch&) { return ++screenTouches, true; };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(listener, screen.get());
        scene->addChild(screen);
        director().runWithScene(scene);
        backend.step();
    }
    static engine::Director& director() { return engine::Director::instance(); }

    TestDialog* open(int tag) {
        engine::RefPtr<TestDialog> dialog = createDialog<TestDialog>();
        // The tag also sets the order: tags 1 and 2 give 101 and 102, so the higher tag lies on
        // top. The scene keeps the dialog alive, and the returned pointer is good only until the
        // dialog has closed.
        scene->addChild(dialog, 100 + tag, tag);
        return dialog.get();
    }
    void back() {
        // The dialog acts on the release, so a press alone would close nothing.
        backend.keyPress(engine::KEY_BACK);
        backend.keyRelease(engine::KEY_BACK);
    }

    TempFolder folder;
    engine::HeadlessBackend backend;
    engine::RefPtr<engine::Scene> scene;
    int screenTouches = 0;
};

TEST_F(BaseLayerTest, TouchOutsideTheButtonsReachesNothingBelow) {
    TestDialog* dialog = open(1);
    backend.tap({20, 20});
    EXPECT_EQ(screenTouches, 0);
    EXPECT_TRUE(dialog->clicks.empty());
}

TEST_F(BaseLayerTest, TheUpperOfTwoStackedDialogsGetsTheTouch) {
    TestDialog* lower = open(1);
    TestDialog* upper = open(2);
    backend.touchDown({360, 640});
    EXPECT_EQ(upper->clicks, std::vector<int>{kOkTag}) << "a button acts when pressed";
    backend.touchUp({0, 0});
    EXPECT_TRUE(lower->clicks.empty());
    EXPECT_EQ(screenTouches, 0);
}

TEST_F(BaseLayerTest, OneBackPressClosesTwoStackedDialogsAfterTheirSlide) {
    open(1);
    open(2);
    back();
    // The slide is still running at 0.1 s and over by 0.25 s. The backdrop goes first, while the
    // dialog itself is still found by its tag.
    backend.advance(0.1);
    EXPECT_NE(scene->getChildByTag(1), nullptr) << "a closing dialog keeps its tag while it slides";
    EXPECT_EQ(scene->getChildByTag(1)->getChildByTag(BaseLayer::kBackdropTag), nullptr);
    backend.advance(0.15);
    EXPECT_EQ(scene->getChildByTag(1), nullptr);
    EXPECT_EQ(scene->getChildByTag(2), nullptr);
}

TEST_F(BaseLayerTest, ADialogReportsItsCloseOnceAndClosesWithoutADelegate) {
    int notified = 0;
    TestDialog* reporting = open(1);
    // Only the lower dialog gets a counter; the upper one closes through the empty function.
    reporting->notify = &notified;
    open(2);
    back();
    back();  // during the slide: already closing
    backend.advance(0.3);
    EXPECT_EQ(notified, 1);
    EXPECT_EQ(scene->getChildByTag(2), nullptr);
}

}  // namespace
