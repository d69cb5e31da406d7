/*
 * Drives the director through the headless backend, one tick or a stretch of time at a time, and
 * checks what has changed after each stretch. Scenes and nodes write their hook calls into a
 * string list owned by the test, so order is compared as well as presence. Requests such as a
 * scene change are queued by the director and carried out in a tick, which is why most checks come
 * in pairs around `backend.step()`. The lists are locals, so objects that write to them must be
 * gone before the test returns.
 */
#include <string>
#include <vector>

#include "engine/action/actions.h"
#include "engine/input/event_dispatcher.h"
#include "engine_test.h"

using namespace engine;

namespace {

// Records its lifecycle hooks, and those of a child, into one shared list.
class RecordingScene : public Scene {
public:
    RecordingScene(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    ~RecordingScene() override { events_.push_back(name_ + " destroyed"); }

    // The entry hooks record after the base call and the exit hooks before it, so a scene's own
    // lines enclose nothing of its teardown and the two directions mirror each other.
    void onEnter() override {
        Scene::onEnter();
        events_.push_back(name_ + " enter");
    }
    void onEnterTransitionDidFinish() override {
        Scene::onEnterTransitionDidFinish();
        events_.push_back(name_ + " entered");
    }
    void onExit() override {
        events_.push_back(name_ + " exit");
        Scene::onExit();
    }
    void cleanup() override {
        events_.push_back(name_ + " cleanup");
        Scene::cleanup();
    }

private:
    std::string name_;
    // Held by reference: the destructor writes here too, so the list must outlive the scene.
    std::vector<std::string>& events_;
};

// Tells when it is drawn and updated.
class ReportingNode : public Node {
public:
    ReportingNode(std::string name, std::vector<std::string>& events)
        : name_(std::move(name)), events_(events) {}
    void draw(Renderer&, const AffineTransform&, uint8_t) override { events_.push_back(name_ + " drawn"); }
    // The node never schedules this itself, so a recorded update means that someone else called
    // it.
    void update(float) override { events_.push_back(name_ + " updated"); }

private:
    std::string name_;
    std::vector<std::string>& events_;
};

}  // namespace

using DirectorTest = EngineTest;

TEST_F(DirectorTest, ReplacingTheSceneTakesEffectAtTheNextTick) {
    std::vector<std::string> events;
    director().runWithScene(make<RecordingScene>("first", events));
    EXPECT_EQ(director().runningScene(), nullptr);
    backend.step();
    Scene* first = director().runningScene();
    ASSERT_NE(first, nullptr);
    int actionsRan = 0;
    // The 0.01 s delay is shorter than a 60 Hz frame of about 0.017 s, so a single tick given to
    // the old scene's actions would already raise the counter.
    first->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.01f), CallFunc::create([&] { ++actionsRan; }))));

    director().replaceScene(make<RecordingScene>("second", events));
    EXPECT_EQ(director().runningScene(), first);
    EXPECT_EQ(events, (std::vector<std::string>{"first enter", "first entered"}));
    backend.step();
    EXPECT_EQ(events, (std::vector<std::string>{"first enter", "first entered", "first exit", "first cleanup",
                                                "first destroyed", "second enter", "second entered"}));
    EXPECT_EQ(actionsRan, 0);  // the old scene's actions went with it
    EXPECT_TRUE(director().runningScene()->isRunning());
    // The second scene is still running and would write its exit and destruction into the list.
    // Locals die before the fixture does, so the scene has to be ended here.
    director().reset();  // while `events` lives
}

TEST_F(DirectorTest, PauseStopsActionsAndTimersButNotInput) {
    Scene* scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    int timer = 0, touches = 0, keys = 0;
    node->schedule([&](float) { ++timer; }, 0, "timer");
    auto touch = EventListenerTouchOneByOne::create();
    // Counts and claims in one expression: the incremented value is at least 1, so the result is
    // true.
    touch->onTouchBegan = [&](const Touch&) { return ++touches > 0; };
    director().eventDispatcher().addEventListenerWithSceneGraphPriority(touch, node.get());
    auto keyboard = EventListenerKeyboard::create();
    keyboard->onKeyReleased = [&](int) { ++keys; };
    director().eventDispatcher().addEventListenerWithSceneGraphPriority(keyboard, node.get());

    backend.advance(0.5);
    director().pause();
    // Were the timer still running, this second would add 60 calls to the 30 made in the first
    // half second.
    backend.advance(1);
    backend.tap({1, 1});
    backend.keyRelease(KEY_BACK);
    EXPECT_NEAR(node->position().x, 30, 1e-3);
    EXPECT_EQ(timer, 30);
    EXPECT_EQ(touches, 1);
    EXPECT_EQ(keys, 1);

    director().resume();
    // The paused second is not made up for: half a second more brings 30 units and 30 calls,
    // ending at 60 and 60.
    backend.advance(0.5);
    EXPECT_NEAR(node->position().x, 60, 1e-3);
    EXPECT_EQ(timer, 60);
}

TEST_F(DirectorTest, NextFrameCallsRunOnTheNextTickEvenPausedButNotWithTheLoopStopped) {
    Scene* scene = startScene();
    auto node = Node::create();
    scene->addChild(node);
    node->runAction(MoveBy::create(1, {60, 0}));
    std::vector<int> calls;
    director().performOnNextFrame([&] {
        calls.push_back(1);
        director().performOnNextFrame([&] { calls.push_back(2); });  // waits for the frame after
    });
    EXPECT_TRUE(calls.empty()) << "never inside the call that asked";
    director().pause();
    // Only the outer call runs in this tick. The inner one is queued while the queue is being
    // worked off, and must not join the same pass.
    backend.step();
    EXPECT_EQ(calls, std::vector<int>{1});

    director().resume();
    director().stopAnimation();
    // Position 0 afterwards covers both halts: the paused tick above did not move the node, and
    // neither does this half second with the loop stopped. The inner call stays queued meanwhile
    // and runs once the loop is back.
    backend.advance(0.5);
    EXPECT_EQ(calls, std::vector<int>{1}) << "a stopped loop runs nothing";
    EXPECT_NEAR(node->position().x, 0, 1e-3);
    director().startAnimation();
    backend.step();
    EXPECT_EQ(calls, (std::vector<int>{1, 2}));
}

TEST_F(DirectorTest, ShowAllFitOfTheWindow) {
    struct Case {
        Size window;
        float scale;
        Rect viewport;
        Vec2 windowPoint, designPoint;
    };
    // The scale is the smaller of width / 720 and height / 1280, and the space left over is split
    // evenly. For 1000 x 1280 that is min(1.39, 1) = 1, leaving 280, so 140 on either side. Window
    // y runs down and design y up: in the 360 x 640 window, (180, 320) divided by 0.5 gives (360,
    // 640), and 1280 - 640 = 640.
    Case cases[] = {
        {{720, 1280}, 1, {0, 0, 720, 1280}, {0, 0}, {0, 1280}},
        {{360, 640}, 0.5f, {0, 0, 360, 640}, {180, 320}, {360, 640}},
        {{1000, 1280}, 1, {140, 0, 720, 1280}, {140, 1280}, {0, 0}},     // bars left and right
        {{720, 1600}, 1, {0, 160, 720, 1280}, {720, 160}, {720, 1280}},  // bars top and bottom
    };
    for (const Case& c : cases) {
        director().setFrameSize(c.window.width, c.window.height);
        EXPECT_FLOAT_EQ(director().frameScale(), c.scale);
        EXPECT_EQ(director().viewport(), c.viewport);
        EXPECT_EQ(director().windowToDesign(c.windowPoint), c.designPoint);
        EXPECT_EQ(director().winSize(), kDesignSize);
    }
}

TEST_F(DirectorTest, ResetEndsTheSceneAndClearsEverything) {
    std::vector<std::string> events;
    director().runWithScene(make<RecordingScene>("only", events));
    backend.step();
    // A timer, an action and a listener are put in place first, so that the zero sizes below show
    // a real clearing.
    director().runningScene()->schedule([](float) {}, 1, "timer");
    director().runningScene()->runAction(DelayTime::create(5));
    director().eventDispatcher().addCustomEventListener("event", [](const std::string&) {});
    director().reset();
    EXPECT_EQ(director().runningScene(), nullptr);
    EXPECT_EQ(events.back(), "only destroyed");
    EXPECT_EQ(director().actionManager().size(), 0);
    EXPECT_EQ(director().eventDispatcher().size(), 0);
    EXPECT_EQ(director().totalFrames(), 0u);
}

TEST_F(DirectorTest, TheOverlayDrawsOverEverySceneAndIsUpdatedEvenPaused) {
    std::vector<std::string> events;
    Scene* scene = startScene();
    // A z-order of 100 cannot lift a scene's node over the overlay, which is drawn after the whole
    // scene.
    scene->addChild(make<ReportingNode>("scene", events), 100);
    auto overlay = make<ReportingNode>("overlay", events);
    director().setOverlay(overlay);
    EXPECT_TRUE(overlay->isRunning());
    director().pause();
    backend.step();
    EXPECT_EQ(events, (std::vector<std::string>{"overlay updated", "scene drawn", "overlay drawn"}));

    // The change goes through although the director is still paused, and before drawing: the old
    // scene's node is missing from the very next frame.
    director().replaceScene(Scene::create());
    events.clear();
    backend.step();
    EXPECT_EQ(events, (std::vector<std::string>{"overlay updated", "overlay drawn"}));

    // Takes effect without a tick. The local pointer keeps the node alive, so its state can still
    // be asked.
    director().setOverlay(nullptr);
    EXPECT_FALSE(overlay->isRunning());
    events.clear();
    backend.step();
    EXPECT_TRUE(events.empty());
}
