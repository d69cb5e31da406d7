#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/base/ref.h"

namespace engine {

class Node;

// Per-frame updates and keyed interval timers, per node (or with no node, for services).
//
// A scheduled node is kept alive by its entries until they are unscheduled; Node::cleanup
// unschedules everything of the node. Updates run first, in the order they were scheduled, then
// timers, in the order they were scheduled. What is scheduled during a frame starts counting in
// the next one. Unscheduling (anything, from anywhere, a callback's own timer included) is safe.
class Scheduler {
public:
    using Callback = std::function<void(float dt)>;

    Scheduler() = default;
    Scheduler(const Scheduler&) = delete;
    Scheduler& operator=(const Scheduler&) = delete;

    // Calls target->update(dt) every frame.
    void scheduleUpdate(Node* target);
    void unscheduleUpdate(const Node* target);
    // Calls fn once per elapsed interval with dt = the interval, several times in a frame that
    // spans several; with interval 0, once a frame with the frame's dt. `once` fires a single
    // time. Scheduling a (target, key) again replaces its timer.
    void schedule(Node* target, const std::string& key, Callback fn, float interval, bool once = false);
    void unschedule(const Node* target, const std::string& key);
    bool isScheduled(const Node* target, const std::string& key) const;
    void unscheduleAllForTarget(const Node* target);
    // The `once` timers still to fire.
    int numberOfPendingOnceTimers() const;

    // Marks the start of a frame: what is scheduled from now on waits for the next one.
    void beginFrame() { ++frame_; }
    void update(float dt);
    void clear();

private:
    struct Update {
        RefPtr<Node> node;
        uint64_t startFrame;
        bool alive = true;
    };
    struct Timer {
        RefPtr<Node> node;
        const Node* owner;  // node.get(), also kept for entries with no node
        std::string key;
        Callback fn;
        float interval;
        bool once;
        uint64_t startFrame;
        double elapsed = 0;
        bool alive = true;
    };

    void runUpdates(float dt);
    void runTimers(float dt);
    void fire(Timer& timer, float dt);
    void compact();

    std::vector<Update> updates_;
    std::vector<std::unique_ptr<Timer>> timers_;
    std::unordered_map<const Node*, int> entriesPerNode_;
    uint64_t frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
