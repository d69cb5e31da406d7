#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/action/action.h"

namespace engine {

// The running actions, per node, in the order they were started. Each entry keeps its node and
// its action alive. An action takes its first step in the frame after the one in which it was
// started, so it ends exactly `duration` of frame time later wherever it was started from.
// Actions may start, stop or remove anything from their callbacks.
class ActionManager {
public:
    ActionManager() = default;
    ActionManager(const ActionManager&) = delete;
    ActionManager& operator=(const ActionManager&) = delete;

    Action* addAction(RefPtr<Action> action, Node* target);
    void removeAction(Action* action);
    void removeAllActionsFromTarget(const Node* target);
    void removeActionsByTag(int tag, const Node* target);
    Action* getActionByTag(int tag, const Node* target) const;
    int numberOfRunningActions(const Node* target) const;
    // Every running action of every node.
    int size() const;
    // The running actions that end by themselves: all but the RepeatForever ones.
    int numberOfFiniteActions() const;

    // Marks the start of a frame: what is started from now on waits for the next one.
    void beginFrame() { ++frame_; }
    void update(float dt);
    void clear();

private:
    struct Running {
        RefPtr<Action> action;  // empty once removed
        uint64_t startFrame;
    };
    struct Target {
        RefPtr<Node> node;
        std::vector<Running> actions;
    };

    Target* find(const Node* target);
    const Target* find(const Node* target) const;
    void remove(Running& running);
    void compact();

    std::vector<Target> targets_;
    std::unordered_map<const Node*, size_t> index_;
    uint64_t frame_ = 0;
    int updating_ = 0;
    bool dirty_ = false;
};

}  // namespace engine
