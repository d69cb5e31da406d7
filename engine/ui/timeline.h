#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/action/action.h"
#include "engine/ui/layout_data.h"

namespace engine {

class Node;

// Animates properties of named nodes over frames at 60 frames a second.
//
// A timeline runs as an action on the root of a layout tree: run it on the node, then play it.
//
//     auto effect = loader.loadNode("effect/x.csb");
//     auto timeline = loader.loadTimeline("effect/x.csb");
//     effect->runAction(timeline);
//     timeline->gotoFrameAndPlay(0, false);
//     timeline->setLastFrameCallback([node = effect.get()] { node->removeFromParent(); });
//
// Its tracks find their nodes by name in that tree (the node itself included) when it starts.
// It keeps exact time like every action: a pass from frame s lasts (duration - s) / 60 s of
// frame time, however the frames fall. It stops with its node and is paused with the director.
//
// Once started it stays on its node until the node is cleaned up or it is stopped, also after a
// single pass has ended (it then holds the last frame), so it can be played again.
class Timeline : public Action {
public:
    static constexpr float kFramesPerSecond = 60;

    static RefPtr<Timeline> create(std::shared_ptr<const TimelineData> data);
    explicit Timeline(std::shared_ptr<const TimelineData> data);

    // Shows startFrame at once and plays to the last frame; with `loop`, every pass starts again
    // at startFrame. The frame is clamped to the timeline.
    void gotoFrameAndPlay(int startFrame, bool loop);
    // Shows the frame and stops there.
    void gotoFrameAndPause(int frame);
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    // Between gotoFrameAndPlay and the end of a single pass, pauses aside.
    bool isPlaying() const { return playing_; }
    bool isLooping() const { return loop_; }

    // Called once per pass, in the frame in which the last frame is reached. It may remove the
    // node (which stops the timeline) or play the timeline again. Capture the node as a raw
    // pointer: the timeline keeps its node alive, a counted reference would keep it forever.
    void setLastFrameCallback(std::function<void()> fn) { lastFrameCallback_ = std::move(fn); }

    int currentFrame() const;
    int duration() const;

    void start(Node* target) override;
    void stop() override;
    float step(float dt) override;

private:
    struct BoundTrack {
        const TimelineTrack* track;
        RefPtr<Node> node;
        // The value last sampled, and the frames [heldFrom, heldUntil) over which the track keeps
        // it (none before the first sample): most tracks rest most of the time.
        std::array<float, 3> value{};
        double heldFrom = 0;
        double heldUntil = 0;
    };

    void bind(Node* root);
    void show(double frame);
    // Advances and fires the callback for every pass that ends; false when the callback stopped
    // or replayed the timeline.
    bool advance(double frames);

    std::shared_ptr<const TimelineData> data_;
    std::vector<BoundTrack> bound_;
    std::function<void()> lastFrameCallback_;
    double frame_ = 0;
    int startFrame_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    unsigned plays_ = 0;  // counts gotoFrame calls, so a callback that replays is noticed
};

// The value of a track at a frame (fractions included), with the layout of TimelineKey::value.
std::array<float, 3> sampleTrack(const TimelineTrack& track, double frame);

}  // namespace engine
