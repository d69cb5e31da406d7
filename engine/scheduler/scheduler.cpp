/*
 * Runs per-frame updates, then timers, each in the order they were added. Callbacks may add or
 * remove entries while the lists are being walked, so removal only clears `alive`, and compact()
 * erases dead entries once no pass is running. Each entry records frame_ when added and is skipped
 * until frame_ has moved past it. entriesPerNode_ counts live entries per node and must change
 * with every `alive` flag.
 */
#include "engine/scheduler/scheduler.h"

#include <algorithm>

#include "engine/action/action.h"
#include "engine/scene/node.h"

namespace engine {

void Scheduler::scheduleUpdate(Node* target) {
    if (!target) return;
    // Dead entries are ignored, so a node that unschedules and reschedules within one pass gets a
    // new entry.
    for (const Update& entry : updates_)
        if (entry.alive && entry.node == target) return;
    updates_.push_back({target, frame_});
    ++entriesPerNode_[target];
}

void Scheduler::unscheduleUpdate(const Node* target) {
    for (Update& entry : updates_) {
        if (entry.alive && entry.node == target) {
            entry.alive = false;
            --entriesPerNode_[target];
            dirty_ = true;
        }
    }
    compact();
}

void Scheduler::schedule(Node* target, const std::string& key, Callback fn, float interval, bool once) {
    unschedule(target, key);
    // Timers are allocated singly so that a reference to one survives the vector growing when a
    // callback schedules another.
    auto timer = std::make_unique<Timer>();
    *timer = {target, target, key, std::move(fn), std::max(interval, 0.0f), once, frame_};
    timers_.push_back(std::move(timer));
    ++entriesPerNode_[target];
}

void Scheduler::unschedule(const Node* target, const std::string& key) {
    for (auto& timer : timers_) {
        if (timer->alive && timer->owner == target && timer->key == key) {
            timer->alive = false;
            --entriesPerNode_[target];
            dirty_ = true;
        }
    }
    compact();
}

bool Scheduler::isScheduled(const Node* target, const std::string& key) const {
    return std::any_of(timers_.begin(), timers_.end(), [&](const auto& timer) {
        return timer->alive && timer->owner == target && timer->key == key;
    });
}

void Scheduler::unscheduleAllForTarget(const Node* target) {
    auto count = entriesPerNode_.find(target);
    // Spares nodes with nothing scheduled a walk through both lists.
    if (count == entriesPerNode_.end() || count->second == 0) return;
    for (Update& entry : updates_)
        if (entry.node == target) entry.alive = false;
    for (auto& timer : timers_)
        if (timer->owner == target) timer->alive = false;
    entriesPerNode_.erase(count);
    dirty_ = true;
    compact();
}

void Scheduler::update(float dt) {
    ++updating_;
    runUpdates(dt);
    runTimers(dt);
    --updating_;
    compact();
}

// Entries added during the loops are appended and wait for the next frame.
void Scheduler::runUpdates(float dt) {
    // Indexing is needed because update() may append and reallocate the vector, which would
    // invalidate iterators.
    for (size_t i = 0; i < updates_.size(); ++i) {
        if (!updates_[i].alive || updates_[i].startFrame >= frame_) continue;
        // Holds the node through its own update, even if that call drops the other references to
        // it.
        RefPtr<Node> node = updates_[i].node;
        node->update(dt);
    }
}

void Scheduler::runTimers(float dt) {
    for (size_t i = 0; i < timers_.size(); ++i) {
        Timer& timer = *timers_[i];  // stays put: removal only marks it until compact()
        if (!timer.alive || timer.startFrame >= frame_) continue;
        RefPtr<Node> keepAlive = timer.node;
        // Handled apart because subtracting a zero interval would keep the loop below running
        // forever.
        if (timer.interval <= 0) {
            fire(timer, dt);
            continue;
        }
        timer.elapsed += dt;
        // A long frame fires several times: with interval 0.1 and dt 0.25 the callback runs twice
        // and about 0.05 carries over. `alive` is tested each round, so a callback that
        // unschedules its timer ends the catch-up.
        while (timer.alive && timer.elapsed + kTimeEpsilon >= timer.interval) {
            timer.elapsed -= timer.interval;
            fire(timer, timer.interval);
        }
    }
}

void Scheduler::fire(Timer& timer, float dt) {
    // Retired before the call, so the callback can schedule the same key again without the old
    // timer being counted off twice.
    if (timer.once) {
        timer.alive = false;
        --entriesPerNode_[timer.owner];
        dirty_ = true;
    }
    // The callback may unschedule its own timer: call a copy.
    Callback fn = timer.fn;
    if (fn) fn(dt);
}

void Scheduler::compact() {
    if (!dirty_ || updating_) return;
    // Cleared before anything is released, so that a destructor that unschedules can set it again.
    dirty_ = false;
    // Released only once the lists are consistent again: a destructor may call back in.
    std::vector<Update> goneUpdates;
    std::vector<std::unique_ptr<Timer>> goneTimers;
    // The stable partition keeps the running order: live A, dead B, live C becomes A, C, then B.
    auto updateEnd =
        std::stable_partition(updates_.begin(), updates_.end(), [](const Update& e) { return e.alive; });
    std::move(updateEnd, updates_.end(), std::back_inserter(goneUpdates));
    updates_.erase(updateEnd, updates_.end());
    auto timerEnd =
        std::stable_partition(timers_.begin(), timers_.end(), [](const auto& t) { return t->alive; });
    std::move(timerEnd, timers_.end(), std::back_inserter(goneTimers));
    timers_.erase(timerEnd, timers_.end());
    std::erase_if(entriesPerNode_, [](const auto& entry) { return entry.second <= 0; });
    // Makes a compact() call from a destructor return at once; the final call here collects what
    // those destructors marked.
    ++updating_;
    goneUpdates.clear();
    goneTimers.clear();
    --updating_;
    compact();
}

int Scheduler::numberOfPendingOnceTimers() const {
    int count = 0;
    // Fired timers still awaiting compact() are not alive, so they are left out.
    for (const auto& timer : timers_) count += timer->alive && timer->once ? 1 : 0;
    return count;
}

void Scheduler::clear() {
    // Marking instead of emptying the lists lets a callback call this in the middle of a pass.
    for (Update& entry : updates_) entry.alive = false;
    for (auto& timer : timers_) timer->alive = false;
    entriesPerNode_.clear();
    dirty_ = true;
    compact();
}

}  // namespace engine
