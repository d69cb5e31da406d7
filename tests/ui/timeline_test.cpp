/*
 * Checks how a timeline parsed from layout JSON drives node properties frame by frame on the
 * headless backend. Most tests call play(), which builds a small node tree in the running scene
 * and runs the timeline on its root; gotoFrameAndPlay() then sets the start frame and looping, and
 * stepping the backend moves time on. Results are read back from the nodes and the timeline's
 * current frame, while a shared counter records how often a last frame was reached. Easing is
 * sampled straight from a parsed track, with no clock involved.
 */
#include "engine/ui/timeline.h"

#include <cmath>

#include "engine/base/motion.h"
#include "engine/ui/layout_builder.h"
#include "tests/ui/ui_test_support.h"

namespace engine {
namespace {

class TimelineTest : public UiTest {
protected:
    // A tree "root" > "a" and the timeline of the given tracks, running on the root.
    RefPtr<Timeline> play(const std::string& timelineJson) {
        auto layout = parseLayout(
            R"({"root": {"name": "root", "children": [{"name": "a"}]}, "timeline": )" + timelineJson + "}",
            "test");
        EXPECT_TRUE(layout);
        root = buildLayoutNode(*layout->root);
        scene->addChild(root);
        // The timeline gets its own copy of the data, since `layout` ends with this call while the
        // timeline plays on.
        auto timeline = Timeline::create(std::make_shared<TimelineData>(*layout->timeline));
        root->runAction(timeline);
        timeline->setLastFrameCallback([this] { ++lastFrames; });
        return timeline;
    }
    // Looked up afresh below the current root, so it follows the latest play() and must not be
    // called once `root` is null.
    Node* a() const { return root->getChildByName("a"); }
    // One default step is one timeline frame, a sixtieth of a second; tests of uneven time pass
    // seconds to step() instead.
    void frames(int n) {
        for (int i = 0; i < n; ++i) backend.step();
    }

    RefPtr<Node> root;
    // Counted by every timeline made through play() in the same test, unless its callback is
    // replaced.
    int lastFrames = 0;
};

// `a` moves 10 units in x and 2 in y per frame. The opacity keys leave gaps at both ends, frames 0
// to 10 and 20 to 30, to show what a track gives outside its keys.
constexpr const char* kSlide = R"({"duration": 30, "tracks": [
    {"node": "a", "property": "position", "keys": [{"frame": 0, "value": [0, 0]}, {"frame": 30, "value": [300, 60]}]},
    {"node": "root", "property": "opacity", "keys": [{"frame": 10, "value": 0}, {"frame": 20, "value": 200}]}]})";

TEST_F(TimelineTest, SetsTheValuesOfItsFramesOnNamedNodes) {
    auto timeline = play(kSlide);
    timeline->gotoFrameAndPlay(0, false);
    EXPECT_EQ(a()->position(), (Vec2{0, 0})) << "the start frame shows at once";
    EXPECT_EQ(root->opacity(), 0) << "before its first key a track holds the first value";
    // Frame 15 is halfway along both segments: position (150, 30), and opacity 100 between the
    // keys at 10 and 20.
    frames(15);
    EXPECT_EQ(timeline->currentFrame(), 15);
    EXPECT_NEAR(a()->position().x, 150, 1e-3);
    EXPECT_NEAR(a()->position().y, 30, 1e-3);
    EXPECT_EQ(root->opacity(), 100) << "the root itself is found by its name";
    frames(10);
    EXPECT_EQ(root->opacity(), 200) << "after its last key a track holds the last value";
}

TEST_F(TimelineTest, UnderReducedMotionNothingTurnsAndTheRestPlaysInItsTime) {
    setReducedMotion(true);
    auto timeline = play(R"({"duration": 30, "tracks": [
        {"node": "a", "property": "rotation", "keys": [{"frame": 0, "value": 15}, {"frame": 30, "value": 90}]},
        {"node": "root", "property": "opacity", "keys": [{"frame": 0, "value": 0}, {"frame": 30, "value": 240}]}]})");
    timeline->gotoFrameAndPlay(0, false);
    frames(15);
    EXPECT_EQ(a()->rotation(), 15) << "a rotation holds its first key";
    EXPECT_EQ(root->opacity(), 120);
    frames(15);
    EXPECT_EQ(a()->rotation(), 15);
    EXPECT_EQ(lastFrames, 1) << "its end comes when it would";
    // The setting is not part of the fixture, so it is put back for the tests that follow; the
    // checks above are all EXPECTs, so a failed one still reaches this line.
    setReducedMotion(false);
}

TEST_F(TimelineTest, SamplesWithTheEaseOfTheKeyThatEndsTheSegment) {
    struct Case {
        const char* ease;
        double half;  // value halfway from 0 to 100
    };
    // Halfway, sineIn gives about 29.3 and sineOut about 70.7, while linear and sineInOut both
    // cross at 50.
    const Case cases[] = {{"linear", 50},
                          {"sineIn", 100 * (1 - std::cos(M_PI / 4))},
                          {"sineOut", 100 * std::sin(M_PI / 4)},
                          {"sineInOut", 50}};
    for (const Case& c : cases) {
        // The first key always says sineIn, so were it to shape the segment, the linear case would
        // give 29.3 instead of 50.
        std::string json =
            std::string(R"({"root": {}, "timeline": {"tracks": [{"node": "a", "property": "rotation",
            "keys": [{"frame": 0, "value": 0, "ease": "sineIn"}, {"frame": 10, "value": 100, "ease": ")") +
            c.ease + R"("}]}]}})";
        auto layout = parseLayout(json, "test");
        ASSERT_TRUE(layout) << c.ease;
        const TimelineTrack& track = layout->timeline->tracks[0];
        EXPECT_NEAR(sampleTrack(track, 5)[0], c.half, 1e-3)
            << c.ease << " (the first key's ease shapes nothing)";
        EXPECT_EQ(sampleTrack(track, 10)[0], 100) << c.ease;
    }
}

TEST_F(TimelineTest, VisibilityStepsAndColoursBlend) {
    auto timeline = play(R"({"tracks": [
        {"node": "a", "property": "visible", "keys": [{"frame": 0, "value": false}, {"frame": 10, "value": true}]},
        {"node": "a", "property": "color", "keys": [{"frame": 0, "value": [0, 0, 255]}, {"frame": 10, "value": [255, 100, 255]}]}]})");
    timeline->gotoFrameAndPlay(0, false);
    // Nine tenths of the way red is 229.5, expected as 230, and green is 90; blue is 255 in both
    // keys.
    frames(9);
    EXPECT_FALSE(a()->isVisible()) << "visible never blends";
    EXPECT_EQ(a()->color(), (Color3{230, 90, 255}));
    frames(1);
    EXPECT_TRUE(a()->isVisible());
}

TEST_F(TimelineTest, PlaysOnceAndHoldsTheLastFrame) {
    auto timeline = play(kSlide);
    timeline->gotoFrameAndPlay(0, false);
    frames(29);
    EXPECT_EQ(lastFrames, 0);
    frames(1);
    EXPECT_EQ(lastFrames, 1) << "called in the frame that reaches the last frame";
    EXPECT_FALSE(timeline->isPlaying());
    frames(60);
    EXPECT_EQ(lastFrames, 1) << "once per pass";
    EXPECT_EQ(timeline->currentFrame(), 30);
    EXPECT_EQ(a()->position(), (Vec2{300, 60}));
    EXPECT_EQ(root->numberOfRunningActions(), 1) << "it stays on its node, ready to play again";

    // A finished timeline plays again without another runAction(); from frame 20 the end is 10
    // frames away.
    timeline->gotoFrameAndPlay(20, false);
    frames(10);
    EXPECT_EQ(lastFrames, 2);
}

TEST_F(TimelineTest, LoopsBackToItsStartFrame) {
    auto timeline = play(kSlide);
    timeline->gotoFrameAndPlay(10, true);
    EXPECT_EQ(a()->position().x, 100);
    // A pass runs from 10 to 30, so the twentieth step reaches the end and wraps in that same
    // step: the current frame reads 10, not 30.
    frames(20);
    EXPECT_EQ(lastFrames, 1);
    EXPECT_EQ(timeline->currentFrame(), 10);
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 15);
    // 15 steps finish the second pass and 60 more make three others, five in all.
    frames(15 + 20 * 3);
    EXPECT_EQ(lastFrames, 5);
    EXPECT_TRUE(timeline->isPlaying());
}

TEST_F(TimelineTest, KeepsExactTimeUnderUnevenFrames) {
    auto timeline = play(kSlide);  // 30 frames: 0.5 s
    timeline->gotoFrameAndPlay(0, false);
    const float steps[] = {0.1f, 0.05f, 0.2f, 0.1f, 0.03f};
    // The steps add up to 0.48 s, or 28.8 frames, which puts x at 288; rounding to whole frames
    // would give 280 or 290.
    for (float dt : steps) backend.step(dt);
    EXPECT_NEAR(a()->position().x, 480 * 300.0 / 500, 0.05) << "values follow the exact time";
    EXPECT_EQ(lastFrames, 0) << "0.48 s have passed";
    backend.step(0.02f);
    EXPECT_EQ(lastFrames, 1) << "in the frame in which 0.5 s have passed";

    auto looping = play(R"({"duration": 6, "tracks": []})");  // 0.1 s a pass
    looping->gotoFrameAndPlay(0, true);
    // Drops the pass counted for the first timeline, which has ended and adds no more.
    lastFrames = 0;
    // 0.25 s is 15 frames: two passes of 6 and 3 frames into the third.
    backend.step(0.25f);
    EXPECT_EQ(lastFrames, 2) << "a long frame ends every pass it spans";
    EXPECT_EQ(looping->currentFrame(), 3);
}

TEST_F(TimelineTest, ItsCallbackMayRemoveItsNode) {
    auto timeline = play(kSlide);
    // A plain pointer, because a counted one held by the callback would make the node and its
    // timeline keep each other alive.
    Node* effect = root.get();
    timeline->setLastFrameCallback([effect] { effect->removeFromParent(); });
    timeline->gotoFrameAndPlay(0, false);
    root = nullptr;  // the scene and the timeline hold it now
    frames(30);
    EXPECT_TRUE(scene->children().empty());
    EXPECT_EQ(timeline->target(), nullptr) << "stopped with its node";
    // Further steps must run cleanly with the node gone from the scene.
    frames(5);
}

TEST_F(TimelineTest, PausesWithItselfAndWithTheDirector) {
    auto timeline = play(kSlide);
    timeline->gotoFrameAndPlay(0, false);
    frames(5);
    timeline->pause();
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 5);
    timeline->resume();
    // The backend still steps while the director is paused, but the timeline's time stands still.
    director().pause();
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 5);
    director().resume();
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 10);
    // The jump shows its values even though nothing plays: x is 300 * 20 / 30 = 200.
    timeline->gotoFrameAndPause(20);
    frames(5);
    EXPECT_EQ(timeline->currentFrame(), 20);
    EXPECT_EQ(a()->position().x, 200);
}

TEST_F(TimelineTest, RunsOnANodeOfAnotherLayout) {
    auto node = Node::create();
    auto ads = Node::create();
    // Tracks find their nodes by name, so this node needs the name the loaded timeline uses,
    // though it was not built from that layout.
    ads->setName("ads_act");
    node->addChild(ads);
    scene->addChild(node);
    RefPtr<Timeline> timeline = LayoutLoader::instance().loadTimeline("screens/timeline_only.csb");
    ASSERT_TRUE(timeline);
    ads->runAction(timeline);
    timeline->gotoFrameAndPlay(0, true);
    frames(5);
    EXPECT_NEAR(ads->rotation(), 90, 1e-3);
}

}  // namespace
}  // namespace engine
