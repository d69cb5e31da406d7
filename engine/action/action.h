#pragma once

#include "engine/base/ref.h"

namespace engine {

class Node;

// Something that changes a node over time. Every create() returns a RefPtr; Node::runAction
// hands the action to the action manager, which keeps both the action and its node alive while
// it runs. An action runs on one node at a time; running it again restarts it.
//
// Time is exact: an action ends in the frame in which its duration has passed, and the time a
// frame has left after one part of a sequence ends goes to the next part, so a frame spanning
// several parts runs all of them (and their callbacks) in order.
class Action : public Ref {
public:
    static constexpr int kNoTag = -1;

    int tag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }
    // The node it runs on; nullptr before it starts and once it is stopped.
    Node* target() const { return target_; }
    bool isDone() const { return done_; }

    // Binds to the node and starts from the beginning, taking the node's current state.
    virtual void start(Node* target);
    // Detaches from the node; a stopped action does nothing more.
    virtual void stop();
    // Advances by dt seconds and returns the part of dt left once the action is done (0 while it
    // runs).
    virtual float step(float dt) = 0;

protected:
    Node* target_ = nullptr;
    bool done_ = false;

private:
    int tag_ = kNoTag;
};

// Differences below this many seconds are rounding, not time.
constexpr double kTimeEpsilon = 1e-6;

// An action with a duration, driven by its progress from 0 to 1 (so easing and composites can
// drive it).
class FiniteTimeAction : public Action {
public:
    float duration() const { return duration_; }

    void start(Node* target) override;
    float step(float dt) override;
    // Sets the state at progress t; 1 is the end state.
    virtual void update(float t) = 0;

protected:
    explicit FiniteTimeAction(float duration) { setDuration(duration); }
    void setDuration(float duration) { duration_ = duration > 0 ? duration : 0; }

private:
    float duration_ = 0;
    double elapsed_ = 0;
};

// An action of no duration that does its work once, on the first update.
class InstantAction : public FiniteTimeAction {
public:
    void start(Node* target) override;
    void update(float t) override;

protected:
    InstantAction() : FiniteTimeAction(0) {}
    virtual void perform() = 0;

private:
    bool performed_ = false;
};

}  // namespace engine
