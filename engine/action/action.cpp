/*
 * Turns elapsed seconds into update() calls with progress up to 1, and hands unused time back to
 * the caller.
 */
#include "engine/action/action.h"

#include <algorithm>

namespace engine {

void Action::start(Node* target) {
    target_ = target;
    done_ = false;
}

void Action::stop() {
    target_ = nullptr;
}

void FiniteTimeAction::start(Node* target) {
    Action::start(target);
    elapsed_ = 0;
}

float FiniteTimeAction::step(float dt) {
    if (done_ || !target_) return dt;
    elapsed_ += std::max(dt, 0.0f);
    // A zero duration fails this test at once, so the division below never sees 0.
    if (elapsed_ + kTimeEpsilon < duration_) {
        update(static_cast<float>(elapsed_ / duration_));
        return 0;
    }
    done_ = true;
    update(1);
    return static_cast<float>(std::max(elapsed_ - duration_, 0.0));
}

void InstantAction::start(Node* target) {
    FiniteTimeAction::start(target);
    performed_ = false;
}

void InstantAction::update(float) {
    if (performed_ || !target_) return;
    // Set before perform(), so an update from inside it cannot run the work twice.
    performed_ = true;
    perform();
}

}  // namespace engine
