// The level's intro: in, rest, out, then the board starts; a touch skips it.
#include "engine/scene/director.h"
#include "game/board/board_state.h"
#include "game/play/ready_go_layer.h"
#include "tests/play/play_fixture.h"

namespace {

// Follows the banner that slides across before a level starts, frame by frame. The level tests
// enter a level and watch the banner's position and then the board's state, which turns from Intro
// to Idle soon after the banner is gone. The last two tests put a layer of their own over the home
// scene, with a delegate that counts how often the end is reported. Times are counted in frames of
// 1/60 s, so the checks stop one frame before a change and then step over it.
constexpr engine::Vec2 kAnywhere{360, 640};

class IntroTest : public PlayTest {
protected:
    // Null once the layer has left the screen, which the tests use as the sign that the intro is
    // over. It is looked up afresh each time, because a kept pointer would dangle by then.
    engine::Node* banner() {
        engine::Node* intro = nullptr;
        for (const engine::RefPtr<engine::Node>& child : app->screen()->children()) {
            if (dynamic_cast<ReadyGoLayer*>(child.get())) intro = child.get();
        }
        return intro ? intro->getChildByTag(ReadyGoLayer::kBannerTag) : nullptr;
    }
};

// The scene is first seen a frame into its intro.
TEST_F(IntroTest, SlidesInRestsAndSlidesOutThenTheBoardStarts) {
    GameFightScene* scene = enter(5);
    ASSERT_NE(banner(), nullptr);
    EXPECT_FLOAT_EQ(banner()->position().x, -720 + 720 / 30.0f);  // one frame of the 0.5 s slide
    EXPECT_EQ(scene->layerBoard->state(), BoardState::Intro);

    // One frame has already passed, so this wait ends at 0.5 s less one frame; the step after it
    // reaches 0.5 s exactly.
    app->wait(0.5 - 2 / 60.0);
    EXPECT_LT(banner()->position().x, 0);
    app->step();
    EXPECT_FLOAT_EQ(banner()->position().x, 0);  // in at 0.5 s
    app->wait(0.9);
    EXPECT_NEAR(banner()->position().x, 0, 0.01);  // rests until 1.4 s
    app->step();
    EXPECT_GT(banner()->position().x, 0);
    // The step before this wait went one frame past 1.4 s. The wait ends one frame short of 1.85
    // s, and the next step completes the slide out.
    app->wait(0.45 - 2 / 60.0);
    ASSERT_NE(banner(), nullptr);  // out at 1.85 s
    app->step();
    EXPECT_EQ(banner(), nullptr);
    EXPECT_FALSE(hasDialog("ReadyGoLayer"));
    // The board gets two more frames to take up the end of the intro.
    app->wait(2 / 60.0);
    EXPECT_EQ(scene->layerBoard->state(), BoardState::Idle);
}

TEST_F(IntroTest, ShowsTheTargetsWithTheirCounts) {
    enter(5);  // 20 orange, 20 green
    sim::Json texts = app->dump()["texts"];
    EXPECT_EQ(texts["target_num"], "20");
    engine::Node* panel = banner()->findDescendant("targets_panel");
    EXPECT_TRUE(panel->getChildByName("play_targets_1")->isVisible());
    EXPECT_TRUE(panel->getChildByName("play_targets_2")->isVisible());
    EXPECT_FALSE(panel->getChildByName("play_targets_3")->isVisible());
    // Two targets share one column, 94.3 apart; the unused third slot is hidden.
    EXPECT_EQ(panel->getChildByName("play_targets_1")->position(), (engine::Vec2{187.57f, 190.33f}));
    EXPECT_EQ(panel->getChildByName("play_targets_2")->position(), (engine::Vec2{187.57f, 96.03f}));
}

TEST_F(IntroTest, ATouchDuringTheRestEndsItAFifthOfASecondLater) {
    GameFightScene* scene = enter(5);
    app->wait(0.8);
    app->tap(kAnywhere);
    // The exit takes 0.2 s from the touch. One frame before its end the banner must still be there
    // and moving left, the opposite way to the exit without a touch.
    app->wait(0.2 - 1 / 60.0);
    ASSERT_NE(banner(), nullptr);
    EXPECT_LT(banner()->position().x, 0);  // back to the left
    app->step();
    EXPECT_EQ(banner(), nullptr);
    app->wait(2 / 60.0);
    EXPECT_EQ(scene->layerBoard->state(), BoardState::Idle);
}

// A banner of its own over the running scene, with a delegate that counts.
class CountingDelegate : public ReadyGoLayerDelegate {
public:
    void onReadyGoLayerMoveEnd() override { ++ends; }
    int ends = 0;
};

TEST_F(IntroTest, ManyTouchesEndItOnceAndAFiveTargetLevelShowsFourSlots) {
    // Away from a level there is no intro but the one added below.
    toHome();
    // Declared before the layer, because the layer holds a plain pointer to it.
    CountingDelegate delegate;
    std::vector<CollectItem> five = {{1, 5}, {2, 6}, {3, 7}, {4, 8}, {5, 9}};
    engine::RefPtr<ReadyGoLayer> intro = ReadyGoLayer::createLayer(five);
    intro->delegate = &delegate;
    app->scene()->addChild(intro, 99);
    engine::Node* panel = intro->getChildByTag(ReadyGoLayer::kBannerTag)->findDescendant("targets_panel");
    // The layout depends on the number of targets: with four slots filled the first sits at
    // 151.03, not at the 190.33 it has with two, and the fourth opens a second column.
    EXPECT_EQ(panel->getChildByName("play_targets_1")->position(), (engine::Vec2{187.57f, 151.03f}));
    EXPECT_EQ(panel->getChildByName("play_targets_4")->position(), (engine::Vec2{285.34f, 96.03f}));
    EXPECT_TRUE(panel->getChildByName("play_targets_4")->isVisible());

    run("wait 0.3");
    // Five taps 0.05 s apart start while the banner is still sliding in, and some can arrive while
    // it is already leaving. About 0.85 s have passed at the end, well short of the untouched 1.85
    // s, so it was the touches that ended it.
    for (int i = 0; i < 5; ++i) {
        app->tap(kAnywhere);
        run("wait 0.05");
    }
    run("wait 0.3");
    EXPECT_EQ(delegate.ends, 1);
    EXPECT_EQ(intro->parent(), nullptr);
}

TEST_F(IntroTest, ALevelWithoutTargetsStillStartsAfterTheWholeBanner) {
    toHome();
    CountingDelegate delegate;
    engine::RefPtr<ReadyGoLayer> intro = ReadyGoLayer::createLayer({});
    intro->delegate = &delegate;
    app->scene()->addChild(intro, 99);
    // The readings at 1.8 s and 1.9 s enclose the usual end at 1.85 s, so an empty target list
    // does not shorten the intro.
    run("wait 1.8");
    EXPECT_EQ(delegate.ends, 0);
    run("wait 0.1");
    EXPECT_EQ(delegate.ends, 1);
}

}  // namespace
