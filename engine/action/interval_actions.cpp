/*
 * Animates a node's position, scale, rotation and opacity. start() reads the current value, and
 * update() works from that value and t rather than from the previous frame, so rounding does not
 * build up. Each update writes the whole value, so two actions on the same property overwrite each
 * other. MoveTo, RotateTo and BezierTo reuse their By classes by working out the difference at
 * start, whereas ScaleBy turns its factors into the end scales of ScaleTo.
 */
#include "engine/action/interval_actions.h"

#include <cmath>

#include "engine/scene/node.h"

namespace engine {

namespace {
float lerp(float from, float to, float t) {
    return from + (to - from) * t;
}
}  // namespace

RefPtr<DelayTime> DelayTime::create(float duration) {
    return make<DelayTime>(duration);
}

RefPtr<MoveBy> MoveBy::create(float duration, Vec2 delta) {
    return make<MoveBy>(duration, delta);
}

void MoveBy::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->position();
}

void MoveBy::update(float t) {
    if (target_) target_->setPosition(start_ + delta_ * t);
}

RefPtr<MoveTo> MoveTo::create(float duration, Vec2 position) {
    return make<MoveTo>(duration, position);
}

void MoveTo::start(Node* target) {
    MoveBy::start(target);
    // Needs the start_ that MoveBy::start() has just read. It is worked out on every start, so a
    // repeated run heads for the same point from wherever the node is.
    delta_ = end_ - start_;
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scale) {
    return make<ScaleTo>(duration, scale, scale);
}

RefPtr<ScaleTo> ScaleTo::create(float duration, float scaleX, float scaleY) {
    return make<ScaleTo>(duration, scaleX, scaleY);
}

void ScaleTo::start(Node* target) {
    FiniteTimeAction::start(target);
    startX_ = target->scaleX();
    startY_ = target->scaleY();
}

void ScaleTo::update(float t) {
    if (target_) target_->setScale(lerp(startX_, endX_, t), lerp(startY_, endY_, t));
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factor) {
    return make<ScaleBy>(duration, factor, factor);
}

RefPtr<ScaleBy> ScaleBy::create(float duration, float factorX, float factorY) {
    return make<ScaleBy>(duration, factorX, factorY);
}

void ScaleBy::start(Node* target) {
    ScaleTo::start(target);
    // The factors apply to the scale found at this start, so repeats multiply: from 1 with factor
    // 2, the passes end at 2, then 4.
    endX_ = startX_ * factorX_;
    endY_ = startY_ * factorY_;
}

RefPtr<RotateBy> RotateBy::create(float duration, float degrees) {
    return make<RotateBy>(duration, degrees);
}

void RotateBy::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->rotation();
}

void RotateBy::update(float t) {
    if (target_) target_->setRotation(start_ + delta_ * t);
}

RefPtr<RotateTo> RotateTo::create(float duration, float degrees) {
    return make<RotateTo>(duration, degrees);
}

void RotateTo::start(Node* target) {
    RotateBy::start(target);
    // The difference is not wrapped: from 350 to 10 it is -340, the long way back.
    delta_ = end_ - start_;
}

RefPtr<FadeTo> FadeTo::create(float duration, uint8_t opacity) {
    return make<FadeTo>(duration, opacity);
}

void FadeTo::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->opacity();
}

void FadeTo::update(float t) {
    // Rounds to the nearest value: halfway from 255 to 0 is 127.5, which becomes 128. t must stay
    // within 0 to 1 for the result to fit.
    if (target_) target_->setOpacity(static_cast<uint8_t>(std::lround(lerp(start_, end_, t))));
}

RefPtr<BezierBy> BezierBy::create(float duration, const BezierPath& path) {
    return make<BezierBy>(duration, path);
}

void BezierBy::start(Node* target) {
    FiniteTimeAction::start(target);
    start_ = target->position();
}

void BezierBy::update(float t) {
    if (!target_) return;
    // At t 0.5 the three points weigh 0.375, 0.375 and 0.125.
    float u = 1 - t;
    // From the start (0, 0) through the control points to the end, relative to the start.
    Vec2 offset =
        path_.control1 * (3 * u * u * t) + path_.control2 * (3 * u * t * t) + path_.end * (t * t * t);
    target_->setPosition(start_ + offset);
}

RefPtr<BezierTo> BezierTo::create(float duration, const BezierPath& path) {
    return make<BezierTo>(duration, path);
}

void BezierTo::start(Node* target) {
    BezierBy::start(target);
    // path_ is overwritten on every start, so the original points are kept in absolute_ for the
    // next one.
    path_ = {absolute_.control1 - start_, absolute_.control2 - start_, absolute_.end - start_};
}

}  // namespace engine
