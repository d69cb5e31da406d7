/*
 * Runs actions on nodes under a headless backend whose frame lengths the tests choose, and checks
 * where the nodes end up, when callbacks fire and who keeps what alive. Most timing tests first
 * step by 0, the frame in which the action starts, so that the time of the later steps counts in
 * full. Time left over when one part of a sequence ends passes to the next part, which makes
 * results independent of the frame rate. Other tests change nodes and actions from inside
 * callbacks, while the frame is still being worked through.
 */
#include "engine/action/actions.h"

#include <cmath>
#include <string>
#include <vector>

#include "engine_test.h"

using namespace engine;

namespace {

// Gives each test one node in a running scene, made on first use, and a list of names that
// callbacks write to in the order they run.
class ActionsTest : public EngineTest {
protected:
    // A node in the running scene.
    Node* node() {
        // The scene owns the node and `node_` is only a plain pointer to it, so it stays valid as
        // long as the scene keeps the node.
        if (!node_) {
            auto created = Node::create();
            node_ = created.get();
            startScene()->addChild(created);
        }
        return node_;
    }

    // A child of node() that only its parent owns.
    Node* addCountedChild(int& destroyed) {
        // The local reference ends with the function and leaves the parent's as the only one.
        // Removing the child then destroys it and raises `destroyed`, unless a running action
        // still holds it.
        auto child = make<CountedNode>(destroyed);
        node()->addChild(child);
        return child.get();
    }

    std::vector<std::string> calls;
    // The name is copied into the callback, which may run long after this call has returned.
    RefPtr<CallFunc> record(std::string name) {
        return CallFunc::create([this, name] { calls.push_back(name); });
    }

private:
    Node* node_ = nullptr;
};

// Frame lengths that do not divide the durations evenly, and one frame that spans everything.
struct FramePattern {
    const char* name;
    std::vector<float> frames;  // repeated until the sequence ends
};

const FramePattern kPatterns[] = {
    {"60 fps", {1.0f / 60}},
    {"30 fps", {1.0f / 30}},
    {"uneven", {0.016f, 0.05f, 0.003f, 0.11f, 0.021f}},
    {"long frames", {0.07f}},
    {"one frame spans all", {2.0f}},
};

// The number of frames after which `seconds` have passed.
int framesUntil(const std::vector<float>& pattern, double seconds) {
    // The sum is checked with a small tolerance because frame lengths such as 1/60 are not exact
    // in binary: without it, a sum a hair short of the target could cost one frame too many.
    double elapsed = 0;
    int frames = 0;
    while (elapsed + kTimeEpsilon < seconds) elapsed += pattern[frames++ % pattern.size()];
    return frames;
}

}  // namespace

TEST_F(ActionsTest, SequenceEndsInTheFrameItsDurationHasPassedWithCallbacksInOrder) {
    for (const FramePattern& pattern : kPatterns) {
        SCOPED_TRACE(pattern.name);
        calls.clear();
        // `frame` is raised before step() runs, so the callback sees the number of the frame it is
        // in, counted from 1. The single 2 s frame therefore gives 1. The limit of 1000 ends the
        // loop if the callback never comes.
        int endFrame = -1;
        int frame = 0;
        node()->runAction(Sequence::create(DelayTime::create(0.2f), record("first"), DelayTime::create(0.3f),
                                           record("second"), CallFunc::create([&] { endFrame = frame; })));
        backend.step(0);  // the frame the action was started in
        while (endFrame < 0 && frame < 1000) backend.step(pattern.frames[frame++ % pattern.frames.size()]);
        EXPECT_EQ(endFrame, framesUntil(pattern.frames, 0.5));
        EXPECT_EQ(calls, (std::vector<std::string>{"first", "second"}));
        EXPECT_EQ(node()->numberOfRunningActions(), 0);
    }
}

TEST_F(ActionsTest, LeftoverTimeGoesToTheNextPart) {
    node()->setPosition(0, 0);
    node()->runAction(Sequence::create(MoveBy::create(0.2f, {100, 0}), MoveBy::create(0.3f, {300, 0})));
    backend.step(0);
    // The first move takes 0.2 s of the 0.25 s and ends at 100. The remaining 0.05 s is a sixth of
    // the second move and adds 50.
    backend.step(0.25f);
    EXPECT_NEAR(node()->position().x, 150, 1e-3);
    backend.step(1);
    EXPECT_NEAR(node()->position().x, 400, 1e-3);
}

TEST_F(ActionsTest, RepeatsRunEveryIterationEvenInOneFrame) {
    int repeated = 0, forever = 0;
    node()->runAction(
        Repeat::create(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++repeated; })), 3));
    node()->runAction(RepeatForever::create(
        Sequence::create(DelayTime::create(0.1f), CallFunc::create([&] { ++forever; }))));
    backend.step(0);
    // One frame of 1 s holds ten rounds of 0.1 s: the endless action runs all ten, the other stops
    // at its three. Afterwards only the endless one is still running.
    backend.step(1.0f);
    EXPECT_EQ(repeated, 3);
    EXPECT_EQ(forever, 10);
    backend.advance(1.0);
    EXPECT_EQ(forever, 20);
    EXPECT_EQ(node()->numberOfRunningActions(), 1);
}

TEST_F(ActionsTest, EndStates) {
    // The values expected after 0.3 s. The "To" actions end at the given value and the "By"
    // actions add to or multiply the start: scale 2 by 1.5 is 3, rotation 30 - 90 is -60. A Bezier
    // ends at its last point, which BezierBy counts from the start: (10, 10) + (40, 0) is (50,
    // 10). Spawn lasts as long as its longest part.
    struct Case {
        const char* name;
        RefPtr<Action> action;
        Vec2 position;
        float scaleX, scaleY, rotation;
        uint8_t opacity;
    };
    // Each starts from position (10, 10), scale 2, rotation 30, opacity 200.
    Case cases[] = {
        {"MoveTo", MoveTo::create(0.3f, {50, 60}), {50, 60}, 2, 2, 30, 200},
        {"MoveBy", MoveBy::create(0.3f, {5, -5}), {15, 5}, 2, 2, 30, 200},
        {"ScaleTo", ScaleTo::create(0.3f, 0.5f, 3), {10, 10}, 0.5f, 3, 30, 200},
        {"ScaleBy", ScaleBy::create(0.3f, 1.5f), {10, 10}, 3, 3, 30, 200},
        {"RotateTo", RotateTo::create(0.3f, 270), {10, 10}, 2, 2, 270, 200},
        {"RotateBy", RotateBy::create(0.3f, -90), {10, 10}, 2, 2, -60, 200},
        {"FadeTo", FadeTo::create(0.3f, 100), {10, 10}, 2, 2, 30, 100},
        {"FadeIn", FadeIn::create(0.3f), {10, 10}, 2, 2, 30, 255},
        {"FadeOut", FadeOut::create(0.3f), {10, 10}, 2, 2, 30, 0},
        {"BezierTo", BezierTo::create(0.3f, {{0, 100}, {100, 100}, {40, 0}}), {40, 0}, 2, 2, 30, 200},
        {"BezierBy", BezierBy::create(0.3f, {{0, 100}, {100, 100}, {40, 0}}), {50, 10}, 2, 2, 30, 200},
        {"EaseSineIn", EaseSineIn::create(MoveTo::create(0.3f, {0, 0})), {0, 0}, 2, 2, 30, 200},
        {"EaseSineOut", EaseSineOut::create(MoveTo::create(0.3f, {0, 0})), {0, 0}, 2, 2, 30, 200},
        {"EaseSineInOut", EaseSineInOut::create(MoveTo::create(0.3f, {0, 0})), {0, 0}, 2, 2, 30, 200},
        {"Spawn",
         Spawn::create(MoveBy::create(0.1f, {1, 1}), FadeTo::create(0.3f, 0)),
         {11, 11},
         2,
         2,
         30,
         0},
    };
    for (Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The cases share one node, so everything an earlier case changed is set back first.
        node()->setPosition(10, 10);
        node()->setScale(2);
        node()->setRotation(30);
        node()->setOpacity(200);
        node()->runAction(c.action);
        backend.advance(0.3);
        EXPECT_EQ(node()->numberOfRunningActions(), 0);
        EXPECT_NEAR(node()->position().x, c.position.x, 1e-3);
        EXPECT_NEAR(node()->position().y, c.position.y, 1e-3);
        EXPECT_FLOAT_EQ(node()->scaleX(), c.scaleX);
        EXPECT_FLOAT_EQ(node()->scaleY(), c.scaleY);
        EXPECT_FLOAT_EQ(node()->rotation(), c.rotation);
        EXPECT_EQ(node()->opacity(), c.opacity);
    }
}

TEST_F(ActionsTest, EasingShapesTheMiddleOfAMove) {
    struct Case {
        // A plain function pointer is enough, as the lambdas below capture nothing. Each wraps the
        // same linear move in its own easing.
        RefPtr<FiniteTimeAction> (*make)(RefPtr<FiniteTimeAction>);
        // The distance covered after half the time, out of 100: about 29.3 for the slow start,
        // 70.7 for the slow end and 50 for the symmetric curve.
        float halfway;
    };
    Case cases[] = {
        {[](RefPtr<FiniteTimeAction> a) -> RefPtr<FiniteTimeAction> { return EaseSineIn::create(a); },
         100 * (1 - std::cos(3.14159265f / 4))},
        {[](RefPtr<FiniteTimeAction> a) -> RefPtr<FiniteTimeAction> { return EaseSineOut::create(a); },
         100 * std::sin(3.14159265f / 4)},
        {[](RefPtr<FiniteTimeAction> a) -> RefPtr<FiniteTimeAction> { return EaseSineInOut::create(a); }, 50},
    };
    for (const Case& c : cases) {
        node()->setPosition(0, 0);
        node()->runAction(c.make(MoveBy::create(1, {100, 0})));
        backend.step(0);
        backend.step(0.5f);
        EXPECT_NEAR(node()->position().x, c.halfway, 1e-3);
        // Half of the move is still to come and would otherwise run on into the next case.
        node()->stopAllActions();
    }
}

TEST_F(ActionsTest, BezierPassesThroughTheCurve) {
    node()->setPosition(0, 0);
    // The first two points only pull the curve and the third is its end. Halfway, x is (0 + 0 +
    // 300 + 100) / 8 = 50 and y is (0 + 300 + 300 + 0) / 8 = 75.
    node()->runAction(BezierTo::create(1, {{0, 100}, {100, 100}, {100, 0}}));
    backend.step(0);
    backend.step(0.5f);
    // At t = 1/2 a cubic is at (p0 + 3 p1 + 3 p2 + p3) / 8.
    EXPECT_NEAR(node()->position().x, 50, 1e-3);
    EXPECT_NEAR(node()->position().y, 75, 1e-3);
}

TEST_F(ActionsTest, ShowHideAndRemoveSelf) {
    int destroyed = 0;
    Node* raw = addCountedChild(destroyed);
    raw->runAction(Sequence::create(Hide::create(), DelayTime::create(0.1f), Show::create(),
                                    DelayTime::create(0.1f), RemoveSelf::create()));
    backend.step(0);
    // The checks fall between the changes: at 0.05 s the node is hidden, at 0.15 s the Show at 0.1
    // s has run, and at 0.25 s the removal at 0.2 s has.
    backend.step(0.05f);
    EXPECT_FALSE(raw->isVisible());
    backend.step(0.1f);
    EXPECT_TRUE(raw->isVisible());
    backend.step(0.1f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(node()->children().empty());
}

TEST_F(ActionsTest, CallbackMayRemoveItsOwnNodeAndTheRestDoesNotRun) {
    int destroyed = 0;
    Node* raw = addCountedChild(destroyed);
    bool movedAfterRemoval = false;
    // The node loses its parent's reference while its own sequence is running. The sequence has to
    // get through that and then drop its remaining parts.
    raw->runAction(Sequence::create(CallFuncN::create([](Node* self) { self->removeFromParent(); }),
                                    CallFunc::create([&] { movedAfterRemoval = true; }),
                                    MoveBy::create(0.1f, {10, 0})));
    backend.step(0);
    // Long enough for the rest of the sequence, had it not been dropped.
    backend.step(1);
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(movedAfterRemoval);
    EXPECT_EQ(director().actionManager().size(), 0);
}

TEST_F(ActionsTest, CallbackMayRemoveOtherNodesStopActionsAndStartNewOnes) {
    int destroyed = 0;
    Node* raw = addCountedChild(destroyed);
    // Keeps the child busy in the same frame, so its removal below takes away an action the
    // manager is also running.
    raw->runAction(MoveBy::create(1, {100, 0}));
    bool restarted = false;
    node()->runAction(Sequence::create(DelayTime::create(0.1f), CallFunc::create([&, raw] {
                                           raw->removeFromParent();
                                           // This stops the very sequence that is making the call.
                                           // The frame still has 0.1 s left after the delay, so
                                           // "never" would be recorded if the stop did not take
                                           // hold at once.
                                           node()->stopAllActions();
                                           node()->runAction(CallFunc::create([&] { restarted = true; }));
                                       }),
                                       record("never")));
    backend.step(0);
    backend.step(0.2f);
    EXPECT_EQ(destroyed, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_FALSE(restarted);  // started during the frame: takes its first step in the next one
    backend.step(0.01f);
    EXPECT_TRUE(restarted);
}

TEST_F(ActionsTest, RunningActionKeepsItsNodeAlive) {
    int destroyed = 0;
    {
        // The node has no parent, and this reference ends with the block. From then on only the
        // running delay holds the node, which goes when the delay ends at 0.5 s.
        auto orphan = make<CountedNode>(destroyed);
        orphan->runAction(DelayTime::create(0.5f));
    }
    backend.advance(0.4);
    EXPECT_EQ(destroyed, 0);
    backend.advance(0.1);
    EXPECT_EQ(destroyed, 1);
}

TEST_F(ActionsTest, TagsAndCounts) {
    auto tagged = [](float duration, int tag) {
        RefPtr<Action> action = DelayTime::create(duration);
        action->setTag(tag);
        return action;
    };
    node()->runAction(tagged(1, 7));
    node()->runAction(tagged(1, 7));
    Action* eight = node()->runAction(tagged(1, 8));
    node()->runAction(tagged(1, 9));
    EXPECT_EQ(node()->numberOfRunningActions(), 4);
    EXPECT_EQ(node()->getActionByTag(8), eight);
    EXPECT_EQ(node()->getActionByTag(42), nullptr);
    // Takes away both actions tagged 7, so the count drops from 4 to 2.
    node()->stopActionByTag(7);
    EXPECT_EQ(node()->numberOfRunningActions(), 2);
    node()->stopAction(eight);
    EXPECT_EQ(node()->getActionByTag(8), nullptr);
    node()->stopAllActions();
    EXPECT_EQ(node()->numberOfRunningActions(), 0);
}

TEST_F(ActionsTest, ActionStartedDuringAFrameLastsItsFullDurationAfterIt) {
    int startFrame = -1, endFrame = -1;
    // Reads the director's own frame counter, since advance() runs many frames in one call.
    auto frame = [this] { return static_cast<int>(director().totalFrames()); };
    node()->scheduleOnce(
        [&](float) {
            startFrame = frame();
            node()->runAction(
                Sequence::create(DelayTime::create(0.5f), CallFunc::create([&] { endFrame = frame(); })));
        },
        0, "start");
    backend.advance(1);
    // Half a second is 30 frames of 1/60 s, counted from the frame after the start. If the
    // starting frame's own time counted too, the difference would be 29.
    EXPECT_EQ(endFrame - startFrame, 30);
}
