/*
 * Keeps the running actions grouped by node and steps them on each update. targets_ holds the
 * entries and index_ maps a node to its position there, so the two must change together. Removing
 * an action only empties its slot and sets dirty_; compact() later drops empty slots and rebuilds
 * index_, and does nothing while updating_ is above zero. This lets callbacks add and remove
 * actions while update() walks the lists.
 */
#include "engine/action/action_manager.h"

#include "engine/base/log.h"
#include "engine/scene/node.h"

namespace engine {

ActionManager::Target* ActionManager::find(const Node* target) {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : &targets_[found->second];
}

const ActionManager::Target* ActionManager::find(const Node* target) const {
    auto found = index_.find(target);
    return found == index_.end() ? nullptr : &targets_[found->second];
}

Action* ActionManager::addAction(RefPtr<Action> action, Node* target) {
    if (!action || !target) {
        log("runAction: %s", action ? "no node" : "no action");
        return nullptr;
    }
    // An action object holds the state of a single run, so it is refused while it still has a
    // target.
    if (action->target()) {
        log("runAction: the action already runs on a node");
        return nullptr;
    }
    Target* entry = find(target);
    if (!entry) {
        // The size before the append is the position the new entry will take.
        index_[target] = targets_.size();
        entry = &targets_.emplace_back(Target{target, {}});
    }
    action->start(target);
    entry->actions.push_back({action, frame_});
    return action.get();
}

// Removed entries stay empty until the structures are compacted, so that nothing moves under a
// running update and nothing is destroyed half-way through a change.
void ActionManager::remove(Running& running) {
    // Moving the pointer out marks the slot empty and keeps the action alive through stop(), even
    // if the slot held the last reference.
    RefPtr<Action> action = std::move(running.action);
    action->stop();
    dirty_ = true;
    // Compacting may move or free the slot, so a caller outside a loop must not touch `running`
    // after this.
    if (!updating_) compact();
}

void ActionManager::removeAction(Action* action) {
    if (!action) return;
    Target* entry = find(action->target());
    if (!entry) return;
    for (Running& running : entry->actions)
        if (running.action == action) return remove(running);
}

void ActionManager::removeAllActionsFromTarget(const Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    ++updating_;  // compact once, at the end
    for (Running& running : entry->actions)
        if (running.action) remove(running);
    --updating_;
    if (!updating_) compact();
}

void ActionManager::removeActionsByTag(int tag, const Node* target) {
    Target* entry = find(target);
    if (!entry) return;
    // Without this, remove() would compact at once and invalidate the range being walked.
    ++updating_;
    for (Running& running : entry->actions)
        if (running.action && running.action->tag() == tag) remove(running);
    --updating_;
    if (!updating_) compact();
}

Action* ActionManager::getActionByTag(int tag, const Node* target) const {
    if (const Target* entry = find(target))
        for (const Running& running : entry->actions)
            if (running.action && running.action->tag() == tag) return running.action.get();
    return nullptr;
}

int ActionManager::numberOfRunningActions(const Node* target) const {
    int count = 0;
    if (const Target* entry = find(target))
        for (const Running& running : entry->actions) count += running.action ? 1 : 0;
    return count;
}

int ActionManager::size() const {
    int count = 0;
    for (const Target& entry : targets_) count += numberOfRunningActions(entry.node.get());
    return count;
}

int ActionManager::numberOfFiniteActions() const {
    int count = 0;
    for (const Target& entry : targets_) {
        // Emptied slots count as zero, because dynamic_cast of a null pointer gives null.
        for (const Running& running : entry.actions)
            count += dynamic_cast<const FiniteTimeAction*>(running.action.get()) ? 1 : 0;
    }
    return count;
}

void ActionManager::update(float dt) {
    ++updating_;
    // Targets and actions added during the loop are appended; indices stay valid.
    for (size_t i = 0; i < targets_.size(); ++i) {
        // This reference keeps the node alive until its actions have been stepped, whatever the
        // callbacks release.
        RefPtr<Node> node = targets_[i].node;
        for (size_t j = 0; j < targets_[i].actions.size(); ++j) {
            // An action started in frame 5 is skipped until beginFrame() has made frame_ 6.
            if (!targets_[i].actions[j].action || targets_[i].actions[j].startFrame >= frame_) continue;
            RefPtr<Action> action = targets_[i].actions[j].action;
            action->step(dt);
            // Looked up again because step() may have grown either vector and moved the slot. The
            // comparison skips an action that its own callback has already removed.
            Running& running = targets_[i].actions[j];
            if (action->isDone() && running.action == action) remove(running);
        }
    }
    --updating_;
    compact();
}

void ActionManager::compact() {
    if (!dirty_ || updating_) return;
    dirty_ = false;
    // Released only once the lists are consistent again: a destructor may call back in.
    std::vector<Target> gone;
    std::vector<Target> kept;
    for (Target& entry : targets_) {
        std::erase_if(entry.actions, [](const Running& running) { return !running.action; });
        (entry.actions.empty() ? gone : kept).push_back(std::move(entry));
    }
    targets_ = std::move(kept);
    index_.clear();
    for (size_t i = 0; i < targets_.size(); ++i) index_[targets_[i].node.get()] = i;
    // Destructors that remove actions now only set dirty_. The call below handles what they left,
    // and the recursion ends once nothing is dirty.
    ++updating_;
    gone.clear();
    --updating_;
    compact();
}

void ActionManager::clear() {
    ++updating_;
    for (Target& entry : targets_)
        for (Running& running : entry.actions)
            if (running.action) remove(running);
    --updating_;
    compact();
}

}  // namespace engine
