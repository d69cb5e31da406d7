#pragma once

#include <deque>
#include <functional>

#include "engine/ui/widget.h"

namespace engine {

// A vertical scroll view: a window (its content size) onto an inner container that is at least
// as tall. Add the content to innerContainer().
//
// The container's lower-left corner sits at (0, y) in the view, y from minY = view height -
// container height (the top of the content shown) to 0 (the bottom shown). A drag moves it with
// the finger; released with speed it glides on, slowing down exponentially; with bouncing on it
// can be pulled past either end, against a growing resistance, and springs back when let go.
// All motion runs on frame time (the view's update), so it is paused with the director and
// is the same for the same frames.
//
// Touches: the view claims a touch that begins inside it and swallows it. Widgets on the
// content that take touches are asked first and keep the touch to themselves (the view does not
// scroll then), so map content that only needs taps is best left to the view: a subclass
// overrides the touch handlers, calls the view's own, and tells a tap from a scroll.
class ScrollView : public Widget {
public:
    enum class EventType {
        Scrolling,     // the container moved
        BounceTop,     // springing back after being pulled past the top of the content
        BounceBottom,  // the same at the bottom
        Stopped,       // a glide, spring-back or scroll came to rest
    };
    using ScrollCallback = std::function<void(ScrollView*, EventType)>;

    // Glide: the speed decays as exp(-kDeceleration t); it stops below kStopSpeed (units a second).
    static constexpr float kDeceleration = 2.5f;
    static constexpr float kStopSpeed = 10;
    // Speeds are measured over the last moves within this many seconds.
    static constexpr float kVelocityWindow = 0.1f;
    // Past an end the content follows the finger at half speed, slowing to nothing a quarter of
    // the view's height out; it springs back with the time constant kSpringTime (seconds).
    static constexpr float kRubberBand = 0.5f;
    static constexpr float kMaxOvershoot = 0.25f;
    static constexpr float kSpringTime = 0.08f;

    static RefPtr<ScrollView> create();
    ScrollView();

    Node* innerContainer() const { return container_.get(); }
    // Never less tall than the view; the position is kept within the new bounds.
    void setInnerContainerSize(Size size);
    Size innerContainerSize() const { return container_->contentSize(); }
    // The view's size (its window).
    void setContentSize(Size size) override;

    void setBounceEnabled(bool enabled) { bounce_ = enabled; }
    bool isBounceEnabled() const { return bounce_; }
    void setScrollBarEnabled(bool enabled);
    bool isScrollBarEnabled() const { return scrollBar_->isVisible(); }
    // Clipping is stored for the backends that can clip; touches outside it never reach the
    // widgets of the content.
    void setClippingEnabled(bool enabled) { clipping_ = enabled; }
    bool isClippingEnabled() const { return clipping_; }
    // The view's box in design space.
    Rect clippingRect() const;

    void setScrollCallback(ScrollCallback fn) { scrollCallback_ = std::move(fn); }

    // 0 shows the top of the content, 100 the bottom. jump moves at once (and stops any motion);
    // scroll moves there over `seconds`, easing out.
    void jumpToPercentVertical(float percent);
    void scrollToPercentVertical(float percent, float seconds);
    float percentVertical() const;
    // Dragged, gliding, springing back or scrolling.
    bool isMoving() const { return motion_ != Motion::None; }
    float minY() const;

    bool onTouchBegan(const Touch& touch) override;
    void onTouchMoved(const Touch& touch) override;
    void onTouchEnded(const Touch& touch) override;
    void onTouchCancelled(const Touch& touch) override;

    void onEnter() override;
    void update(float dt) override;

private:
    enum class Motion { None, Dragging, Gliding, Springing, Scrolling };
    struct Sample {
        float dt;
        float distance;
    };

    float containerY() const { return container_->position().y; }
    void moveTo(float y);
    void dragBy(float distance);
    // How far past an end y lies: negative below minY (past the top), positive above 0.
    float overshoot(float y) const;
    void endDrag();
    void glide(float dt);
    void spring(float dt);
    void autoScroll(float dt);
    void startSpring();
    void stopMotion();
    void layOutScrollBar();
    void reportScroll(EventType type);

    RefPtr<Node> container_;
    RefPtr<Node> scrollBar_;
    ScrollCallback scrollCallback_;
    bool bounce_ = false;
    bool clipping_ = true;

    Motion motion_ = Motion::None;
    float velocity_ = 0;
    std::deque<Sample> samples_;
    float pendingDistance_ = 0;  // moved since the last frame
    // Scrolling to a position.
    float scrollFrom_ = 0, scrollTo_ = 0, scrollTime_ = 0, scrollElapsed_ = 0;
};

}  // namespace engine
