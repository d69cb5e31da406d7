#pragma once

#include <cstdint>

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

// Waits.
class DelayTime : public FiniteTimeAction {
public:
    static RefPtr<DelayTime> create(float duration);
    explicit DelayTime(float duration) : FiniteTimeAction(duration) {}
    void update(float) override {}
};

// Moves by a distance (MoveBy) or to a point (MoveTo), in a straight line.
class MoveBy : public FiniteTimeAction {
public:
    static RefPtr<MoveBy> create(float duration, Vec2 delta);
    MoveBy(float duration, Vec2 delta) : FiniteTimeAction(duration), delta_(delta) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    Vec2 delta_;
};

class MoveTo : public MoveBy {
public:
    static RefPtr<MoveTo> create(float duration, Vec2 position);
    MoveTo(float duration, Vec2 position) : MoveBy(duration, {}), end_(position) {}
    void start(Node* target) override;

private:
    Vec2 end_;
};

// Scales to given scales, or multiplies the scales by factors.
class ScaleTo : public FiniteTimeAction {
public:
    static RefPtr<ScaleTo> create(float duration, float scale);
    static RefPtr<ScaleTo> create(float duration, float scaleX, float scaleY);
    ScaleTo(float duration, float scaleX, float scaleY)
        : FiniteTimeAction(duration), endX_(scaleX), endY_(scaleY) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    float startX_ = 1, startY_ = 1;
    float endX_, endY_;
};

class ScaleBy : public ScaleTo {
public:
    static RefPtr<ScaleBy> create(float duration, float factor);
    static RefPtr<ScaleBy> create(float duration, float factorX, float factorY);
    ScaleBy(float duration, float factorX, float factorY)
        : ScaleTo(duration, 1, 1), factorX_(factorX), factorY_(factorY) {}
    void start(Node* target) override;

private:
    float factorX_, factorY_;
};

// Turns by an angle or to an angle (degrees, clockwise positive), linearly: RotateTo from 0 to
// 270 turns 270 degrees, not -90.
class RotateBy : public FiniteTimeAction {
public:
    static RefPtr<RotateBy> create(float duration, float degrees);
    RotateBy(float duration, float degrees) : FiniteTimeAction(duration), delta_(degrees) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    float start_ = 0;
    float delta_;
};

class RotateTo : public RotateBy {
public:
    static RefPtr<RotateTo> create(float duration, float degrees);
    RotateTo(float duration, float degrees) : RotateBy(duration, 0), end_(degrees) {}
    void start(Node* target) override;

private:
    float end_;
};

// Fades to an opacity (0 to 255); FadeIn ends at 255, FadeOut at 0.
class FadeTo : public FiniteTimeAction {
public:
    static RefPtr<FadeTo> create(float duration, uint8_t opacity);
    FadeTo(float duration, uint8_t opacity) : FiniteTimeAction(duration), end_(opacity) {}
    void start(Node* target) override;
    void update(float t) override;

private:
    uint8_t start_ = 255;
    uint8_t end_;
};

struct FadeIn {
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 255); }
};
struct FadeOut {
    static RefPtr<FadeTo> create(float duration) { return FadeTo::create(duration, 0); }
};

// A cubic Bezier path from the node's position through two control points to an end point.
// BezierTo takes the points in the parent's space; BezierBy takes them relative to the start.
struct BezierPath {
    Vec2 control1;
    Vec2 control2;
    Vec2 end;
};

class BezierBy : public FiniteTimeAction {
public:
    static RefPtr<BezierBy> create(float duration, const BezierPath& path);
    BezierBy(float duration, const BezierPath& path) : FiniteTimeAction(duration), path_(path) {}
    void start(Node* target) override;
    void update(float t) override;

protected:
    Vec2 start_;
    BezierPath path_;  // relative to start_
};

class BezierTo : public BezierBy {
public:
    static RefPtr<BezierTo> create(float duration, const BezierPath& path);
    BezierTo(float duration, const BezierPath& path) : BezierBy(duration, path), absolute_(path) {}
    void start(Node* target) override;

private:
    BezierPath absolute_;
};

}  // namespace engine
