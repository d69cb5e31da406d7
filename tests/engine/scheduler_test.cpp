/*
 * Moves the engine's clock by hand and checks what the scheduler runs: interval timers, per-frame
 * updates, one-shot timers, unscheduling from within a callback and the lifetime of scheduled
 * nodes. Each test schedules callbacks on a node, passes time with backend.step() or advance(),
 * then compares what the callbacks counted or stored.
 */
#include <vector>

#include "engine/scene/node.h"
#include "engine_test.h"

using namespace engine;

namespace {

class Ticker : public Node {
public:
    void update(float dt) override { dts.push_back(dt); }
    std::vector<float> dts;
};

}  // namespace

using SchedulerTest = EngineTest;

TEST_F(SchedulerTest, IntervalTimerFiresOncePerElapsedInterval) {
    auto node = Node::create();
    std::vector<float> dts;
    node->schedule([&](float dt) { dts.push_back(dt); }, 0.1f, "tick");
    backend.step(0.05f);
    EXPECT_TRUE(dts.empty());
    backend.step(0.05f);
    EXPECT_EQ(dts.size(), 1u);
    backend.step(0.35f);  // spans three intervals, half of one left over
    EXPECT_EQ(dts.size(), 4u);
    // The 0.05 left over and this 0.05 make up the fifth interval, so the remainder has to survive
    // from frame to frame.
    backend.step(0.05f);
    EXPECT_EQ(dts.size(), 5u);
    // A timer's callback gets its interval, not the length of the frame: even the firings within
    // the 0.35 step see 0.1.
    for (float dt : dts) EXPECT_FLOAT_EQ(dt, 0.1f);

    dts.clear();
    backend.advance(1.0);
    EXPECT_EQ(dts.size(), 10u);
}

TEST_F(SchedulerTest, UpdatesEveryFrameAndOnceTimers) {
    auto ticker = make<Ticker>();
    ticker->scheduleUpdate();
    ticker->scheduleUpdate();  // once is enough
    int once = 0, everyFrame = 0;
    ticker->scheduleOnce([&](float) { ++once; }, 0.25f, "once");
    // An interval of 0 means once per frame, however long the frame is.
    ticker->schedule([&](float) { ++everyFrame; }, 0, "frame");
    backend.step(0.02f);
    backend.step(0.5f);
    // "once" came due in the step before, at 0.52 of its 0.25 seconds; this step would show a
    // second firing.
    backend.step(0.5f);
    EXPECT_EQ(ticker->dts, (std::vector<float>{0.02f, 0.5f, 0.5f}));
    EXPECT_EQ(once, 1);
    EXPECT_EQ(everyFrame, 3);
    EXPECT_FALSE(ticker->isScheduled("once"));
    ticker->unscheduleUpdate();
    backend.step();
    EXPECT_EQ(ticker->dts.size(), 3u);
}

TEST_F(SchedulerTest, UnschedulingInsideCallbacksIsSafe) {
    auto node = Node::create();
    int own = 0, other = 0, replaced = 0;
    node->schedule([&](float) { ++other; }, 0.1f, "other");
    node->schedule(
        [&](float) {
            ++own;
            node->unschedule("tick");
            node->unschedule("other");
            node->schedule([&](float) { ++replaced; }, 0.1f, "again");
        },
        0.1f, "tick");
    backend.step(1.0f);  // would fire ten times each
    EXPECT_EQ(own, 1);
    EXPECT_EQ(other, 10);  // ran before "tick" in this frame
    // A timer added during a frame gets no share of that frame's time, or "again" would have fired
    // too.
    EXPECT_EQ(replaced, 0);
    backend.step(0.1f);
    EXPECT_EQ(replaced, 1);
    EXPECT_EQ(other, 10);
}

TEST_F(SchedulerTest, ScheduledNodeLivesUntilUnscheduledOrCleanedUp) {
    int destroyed = 0;
    RefPtr<CountedNode> node = make<CountedNode>(destroyed);
    CountedNode* raw = node.get();
    node->schedule([](float) {}, 0.1f, "keep");
    node.reset();
    backend.step();
    EXPECT_EQ(destroyed, 0);
    // The schedule was the last owner, so cleanup() destroys the node and raw dangles from here
    // on.
    raw->cleanup();
    EXPECT_EQ(destroyed, 1);

    node = make<CountedNode>(destroyed);
    node->schedule([&](float) { node.reset(); }, 0, "self");  // drops the last outside owner
    backend.step();
    // Still 1: the scheduler keeps the node alive after its own callback has dropped the last
    // outside handle, until clear() lets it go.
    EXPECT_EQ(destroyed, 1);
    director().scheduler().clear();
    EXPECT_EQ(destroyed, 2);
}
