/*
 * Plays keyframe tracks on the nodes of a tree. start binds each track to its node, step turns
 * seconds into frames, advance moves the position and handles the ends of passes, and show samples
 * the bound tracks and applies their values. The position, the loop flag and the count of
 * gotoFrame calls are shared between the goto methods and advance, because the last-frame callback
 * may call back into the timeline.
 */
#include "engine/ui/timeline.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "engine/base/motion.h"
#include "engine/scene/node.h"

namespace engine {
namespace {

// Frames that differ by less are the same frame (the actions' time epsilon, in frames).
constexpr double kFrameEpsilon = kTimeEpsilon * Timeline::kFramesPerSecond;

// Maps progress 0..1 to eased progress with both ends fixed. At 0.5, SineIn gives about 0.29,
// SineOut about 0.71 and SineInOut 0.5.
double ease(TimelineEase ease, double t) {
    constexpr double kHalfPi = std::numbers::pi / 2;
    switch (ease) {
        case TimelineEase::Linear:
            return t;
        case TimelineEase::SineIn:
            return 1 - std::cos(t * kHalfPi);
        case TimelineEase::SineOut:
            return std::sin(t * kHalfPi);
        case TimelineEase::SineInOut:
            return (1 - std::cos(t * std::numbers::pi)) / 2;
    }
    return t;
}

uint8_t toByte(float value) {
    // Clamped before the cast, or 256 would wrap round to 0.
    return static_cast<uint8_t>(std::lround(std::clamp(value, 0.0f, 255.0f)));
}

void apply(Node& node, TimelineProperty property, const std::array<float, 3>& v) {
    switch (property) {
        case TimelineProperty::Position:
            return node.setPosition(v[0], v[1]);
        case TimelineProperty::Scale:
            return node.setScale(v[0], v[1]);
        case TimelineProperty::Rotation:
            return node.setRotation(v[0]);
        case TimelineProperty::Opacity:
            return node.setOpacity(toByte(v[0]));
        case TimelineProperty::Visible:
            return node.setVisible(v[0] != 0);
        case TimelineProperty::Color:
            return node.setColor({toByte(v[0]), toByte(v[1]), toByte(v[2])});
    }
}

// A track's value at a frame, with the frames [from, until) over which it stays the same.
struct Sample {
    std::array<float, 3> value;
    // Equal bounds make an empty span, so a value in motion is sampled afresh at every show.
    double from = 0;
    double until = 0;
};

// The keys must be sorted by frame, as the search is binary.
Sample sample(const TimelineTrack& track, double frame) {
    constexpr double kAlways = std::numeric_limits<double>::infinity();
    const auto& keys = track.keys;
    if (keys.empty()) return {{}, -kAlways, kAlways};
    // Finds the first key strictly after the frame. A frame exactly on a key takes that key's
    // value, the last of several keys on one frame wins, and the division below never meets a zero
    // gap.
    auto next = std::upper_bound(keys.begin(), keys.end(), frame,
                                 [](double f, const TimelineKey& key) { return f < key.frame; });
    if (next == keys.begin()) return {keys.front().value, -kAlways, double(keys.front().frame)};
    if (next == keys.end()) return {keys.back().value, double(keys.back().frame), kAlways};
    const TimelineKey& from = *(next - 1);
    // Visibility switches at keys and is not blended; two equal keys are a rest that show can
    // reuse.
    if (track.property == TimelineProperty::Visible || from.value == next->value)
        return {from.value, double(from.frame), double(next->frame)};
    // The easing is that of the key being approached. Between keys at 10 and 30, frame 15 gives a
    // progress of 0.25 before easing.
    double t = ease(next->ease, (frame - from.frame) / (next->frame - from.frame));
    Sample moving;
    for (size_t i = 0; i < moving.value.size(); ++i)
        moving.value[i] = static_cast<float>(from.value[i] + (next->value[i] - from.value[i]) * t);
    return moving;
}

}  // namespace

std::array<float, 3> sampleTrack(const TimelineTrack& track, double frame) {
    return sample(track, frame).value;
}

RefPtr<Timeline> Timeline::create(std::shared_ptr<const TimelineData> data) {
    return make<Timeline>(std::move(data));
}

// Null data becomes a default TimelineData, so data_ can be read without checks.
Timeline::Timeline(std::shared_ptr<const TimelineData> data)
    : data_(data ? std::move(data) : std::make_shared<const TimelineData>()) {}

int Timeline::duration() const {
    return data_->duration;
}

int Timeline::currentFrame() const {
    // The epsilon lets a sum that falls a hair short of 7 still read as frame 7.
    return static_cast<int>(std::floor(frame_ + kFrameEpsilon));
}

void Timeline::gotoFrameAndPlay(int startFrame, bool loop) {
    ++plays_;
    startFrame_ = std::clamp(startFrame, 0, duration());
    frame_ = startFrame_;
    loop_ = loop;
    playing_ = true;
    paused_ = false;
    // Without a target only the state is recorded; start then shows the frame.
    if (target_) show(frame_);
}

void Timeline::gotoFrameAndPause(int frame) {
    ++plays_;
    frame_ = std::clamp(frame, 0, duration());
    playing_ = false;
    if (target_) show(frame_);
}

void Timeline::start(Node* target) {
    Action::start(target);
    bind(target);
    if (playing_) show(frame_);
}

void Timeline::stop() {
    // Releases the references that kept the bound nodes alive.
    bound_.clear();
    Action::stop();
}

// Under reduced motion nothing turns: a track of rotation holds its first key for good.
void Timeline::bind(Node* root) {
    bound_.clear();
    for (const TimelineTrack& track : data_->tracks) {
        // findDescendant looks below the root, so the root's own name is checked first. A track
        // whose node is not found is skipped.
        Node* node = root->name() == track.node ? root : root->findDescendant(track.node);
        if (!node) continue;
        // The pointer into data_ stays valid because the timeline shares ownership of that
        // constant data. Reduced motion is read here, so a change takes effect at the next start.
        BoundTrack& bound = bound_.emplace_back(BoundTrack{&track, node});
        if (track.property == TimelineProperty::Rotation && !track.keys.empty() && reducedMotion()) {
            bound.value = track.keys.front().value;
            bound.heldFrom = -std::numeric_limits<double>::infinity();
            bound.heldUntil = std::numeric_limits<double>::infinity();
        }
    }
}

void Timeline::show(double frame) {
    for (BoundTrack& bound : bound_) {
        // A new binding has an empty span, so its first show samples. The value is applied even
        // when reused, which overrides changes made to the node in between.
        if (frame < bound.heldFrom || frame >= bound.heldUntil) {
            Sample now = sample(*bound.track, frame);
            bound.value = now.value;
            bound.heldFrom = now.from;
            bound.heldUntil = now.until;
        }
        apply(*bound.node, bound.track->property, bound.value);
    }
}

float Timeline::step(float dt) {
    if (!target_ || !playing_ || paused_) return 0;
    RefPtr<Timeline> keepAlive(this);  // the callback may drop every other reference
    // A negative dt counts as zero; half a second is 30 frames.
    if (advance(std::max(dt, 0.0f) * double(kFramesPerSecond))) show(frame_);
    return 0;
}

// Carries the overshoot into the next pass, so no time is lost. Looping over 0 to 60, a step of
// 135 frames from 50 reaches 185, ends three passes and lands on 5.
bool Timeline::advance(double frames) {
    const double end = duration();
    frame_ += frames;
    while (frame_ + kFrameEpsilon >= end) {
        const double overshoot = std::max(frame_ - end, 0.0);
        const unsigned plays = plays_;
        // Shows the last frame even when the step jumped past it, so the callback finds the nodes
        // in their final state.
        show(end);
        if (!loop_) {
            // Settled before the callback, or it would undo a replay started there.
            frame_ = end;
            playing_ = false;
        }
        if (lastFrameCallback_) {
            auto callback = lastFrameCallback_;  // it may replace itself
            callback();
        }
        // Nothing is left for step to show: the timeline was stopped, the callback's goto has
        // shown its own frame, or a single pass rests on its last one.
        if (!target_ || plays != plays_ || !loop_) return false;
        // A pass of no length ends once a frame, not forever.
        if (end - startFrame_ <= kFrameEpsilon) {
            frame_ = startFrame_;
            return true;
        }
        frame_ = startFrame_ + overshoot;
    }
    return true;
}

}  // namespace engine
