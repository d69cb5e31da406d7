/*
 * Wraps a finite action and bends its progress before passing it on, while the length stays the
 * same. Each subclass supplies only the curve. Without a wrapped action, the ease has no length
 * and does nothing.
 */
#include "engine/action/ease_actions.h"

#include <cmath>
#include <numbers>

namespace engine {

EaseAction::EaseAction(RefPtr<FiniteTimeAction> action)
    : FiniteTimeAction(action ? action->duration() : 0), action_(std::move(action)) {}

void EaseAction::start(Node* target) {
    FiniteTimeAction::start(target);
    if (action_) action_->start(target);
}

void EaseAction::stop() {
    if (action_) action_->stop();
    FiniteTimeAction::stop();
}

void EaseAction::update(float t) {
    // The end is passed as exactly 1, since a curve computed in floats may land just short of it.
    if (action_) action_->update(t >= 1 ? 1 : ease(t));
}

constexpr float kHalfPi = std::numbers::pi_v<float> / 2;

RefPtr<EaseSineIn> EaseSineIn::create(RefPtr<FiniteTimeAction> action) {
    return make<EaseSineIn>(std::move(action));
}

float EaseSineIn::ease(float t) const {
    // At t 0.5 the wrapped action is only at about 0.29.
    return 1 - std::cos(t * kHalfPi);
}

RefPtr<EaseSineOut> EaseSineOut::create(RefPtr<FiniteTimeAction> action) {
    return make<EaseSineOut>(std::move(action));
}

float EaseSineOut::ease(float t) const {
    return std::sin(t * kHalfPi);
}

RefPtr<EaseSineInOut> EaseSineInOut::create(RefPtr<FiniteTimeAction> action) {
    return make<EaseSineInOut>(std::move(action));
}

float EaseSineInOut::ease(float t) const {
    return (1 - std::cos(t * 2 * kHalfPi)) / 2;
}

}  // namespace engine
