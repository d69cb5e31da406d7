/*
 * Builds larger actions out of finite ones. Sequence, Spawn and Repeat receive a progress t from 0
 * to 1, turn it into seconds and then into the progress of each part. RepeatForever has no length,
 * so it hands frame time to its action's step() instead. A part's callback may stop the whole
 * composite, which is why the loops test target_ before they go on to more work.
 */
#include "engine/action/composite_actions.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"

namespace engine {

namespace {

FiniteActions withoutEmpty(FiniteActions actions, const char* owner) {
    size_t before = actions.size();
    std::erase(actions, nullptr);
    if (actions.size() != before) log("%s: skipped an empty action", owner);
    return actions;
}

float totalDuration(const FiniteActions& actions) {
    // Summed in double so that rounding does not build up over a long list.
    double total = 0;
    for (const auto& action : actions) total += action->duration();
    return static_cast<float>(total);
}

float longestDuration(const FiniteActions& actions) {
    float longest = 0;
    for (const auto& action : actions) longest = std::max(longest, action->duration());
    return longest;
}

// The progress of a part that began `start` seconds in and lasts `duration`, at `now` seconds.
float progressAt(double now, double start, float duration) {
    // A part of no length is complete as soon as it is reached; this also avoids dividing by zero.
    if (duration <= 0) return 1;
    return static_cast<float>(std::clamp((now - start) / duration, 0.0, 1.0));
}

}  // namespace

// --- Sequence ---------------------------------------------------------------------------------

RefPtr<Sequence> Sequence::create(FiniteActions actions) {
    return make<Sequence>(std::move(actions));
}

// The base starts with length 0 because the real one is known only after the empty entries are
// gone.
Sequence::Sequence(FiniteActions actions)
    : FiniteTimeAction(0), actions_(withoutEmpty(std::move(actions), "Sequence")) {
    setDuration(totalDuration(actions_));
}

void Sequence::start(Node* target) {
    FiniteTimeAction::start(target);
    current_ = 0;
    currentStarted_ = false;
    currentStart_ = 0;
}

void Sequence::stop() {
    // Reaches parts that have finished or were never started too, so stop() of a part must accept
    // both.
    for (const auto& action : actions_) action->stop();
    FiniteTimeAction::stop();
}

// Finishes every part that ends by `now`, in order, then moves the one that is under way.
void Sequence::update(float t) {
    // With parts of 1 and 2 seconds, t 0.5 is 1.5 seconds in: the first part gets 1, then the
    // second is started and gets 0.25.
    double now = static_cast<double>(t) * duration();
    while (current_ < actions_.size() && target_) {
        FiniteTimeAction& part = *actions_[current_];
        if (!currentStarted_) {
            part.start(target_);
            currentStarted_ = true;
        }
        double end = currentStart_ + part.duration();
        // At t 1 every remaining part is finished, whatever rounding did to the total. Before
        // that, the epsilon lets a part end when `now` falls just short of its end.
        if (t < 1 && now + kTimeEpsilon < end) {
            part.update(progressAt(now, currentStart_, part.duration()));
            return;
        }
        part.update(1);
        currentStart_ = end;
        currentStarted_ = false;
        ++current_;
    }
}

// --- Spawn ------------------------------------------------------------------------------------

RefPtr<Spawn> Spawn::create(FiniteActions actions) {
    return make<Spawn>(std::move(actions));
}

// finished_ takes its size from the filtered list, so actions_ must stay declared before it.
Spawn::Spawn(FiniteActions actions)
    : FiniteTimeAction(0), actions_(withoutEmpty(std::move(actions), "Spawn")), finished_(actions_.size()) {
    setDuration(longestDuration(actions_));
}

void Spawn::start(Node* target) {
    FiniteTimeAction::start(target);
    std::fill(finished_.begin(), finished_.end(), false);
    for (const auto& action : actions_) action->start(target);
}

void Spawn::stop() {
    for (const auto& action : actions_) action->stop();
    FiniteTimeAction::stop();
}

void Spawn::update(float t) {
    double now = static_cast<double>(t) * duration();
    for (size_t i = 0; i < actions_.size() && target_; ++i) {
        // A part that has had its final update is left alone, so a callback in a short part does
        // not run again while longer ones continue.
        if (finished_[i]) continue;
        FiniteTimeAction& part = *actions_[i];
        // With parts of 1 and 4 seconds, t 0.5 is 2 seconds in: the short part gets 1 and the long
        // one 0.5.
        bool ends = t >= 1 || now + kTimeEpsilon >= part.duration();
        finished_[i] = ends;
        part.update(ends ? 1 : progressAt(now, 0, part.duration()));
    }
}

// --- Repeat -----------------------------------------------------------------------------------

RefPtr<Repeat> Repeat::create(RefPtr<FiniteTimeAction> action, int times) {
    // Refused here because the constructor reads the action's duration.
    if (!action) {
        log("Repeat: no action");
        return nullptr;
    }
    return make<Repeat>(std::move(action), times);
}

Repeat::Repeat(RefPtr<FiniteTimeAction> action, int times)
    : FiniteTimeAction(action->duration() * static_cast<float>(std::max(times, 0))),
      action_(std::move(action)),
      times_(std::max(times, 0)) {}

void Repeat::start(Node* target) {
    FiniteTimeAction::start(target);
    completed_ = 0;
    // With no passes to run, the action is never started and update() does not enter its loop.
    if (times_ > 0) action_->start(target);
}

void Repeat::stop() {
    action_->stop();
    FiniteTimeAction::stop();
}

void Repeat::update(float t) {
    double length = action_->duration();
    // For a 2 second action run three times, t 0.5 is 3 seconds in: the first pass is finished,
    // the second started and moved to 0.5.
    double now = static_cast<double>(t) * length * times_;
    while (completed_ < times_ && target_) {
        double start = completed_ * length;
        if (t < 1 && now + kTimeEpsilon < start + length) {
            action_->update(progressAt(now, start, action_->duration()));
            return;
        }
        action_->update(1);
        if (++completed_ < times_ && target_) action_->start(target_);
    }
}

// --- RepeatForever ----------------------------------------------------------------------------

RefPtr<RepeatForever> RepeatForever::create(RefPtr<FiniteTimeAction> action) {
    if (!action) {
        log("RepeatForever: no action");
        return nullptr;
    }
    return make<RepeatForever>(std::move(action));
}

void RepeatForever::start(Node* target) {
    Action::start(target);
    action_->start(target);
}

void RepeatForever::stop() {
    action_->stop();
    Action::stop();
}

float RepeatForever::step(float dt) {
    float left = dt;
    while (target_) {
        // step() gives back the time it did not use, which goes into the next pass so that the
        // loop does not drift. A fresh 0.25 second action given 0.6 seconds runs twice and begins
        // a third pass with about 0.1.
        left = action_->step(left);
        if (!target_ || !action_->isDone()) break;
        action_->start(target_);
        // The restart comes first, so the next frame finds the action ready. An action of no
        // duration would never use up the time, so it leaves the loop after one pass.
        if (left <= 0 || action_->duration() <= kTimeEpsilon) break;
    }
    return 0;
}

}  // namespace engine
