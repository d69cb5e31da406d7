/*
 * Moves an inner container vertically under a small state machine, motion_, which says whether a
 * finger, a glide, a spring-back or a timed scroll is in charge. Touch handlers move the container
 * at once and add up the distance; update() turns that into timed samples while dragging and
 * advances the other motions. Releasing a drag measures the speed from the samples and chooses
 * between springing, gliding and stopping. Motions change position through moveTo(), which also
 * lays out the scroll bar and reports the scroll. stopMotion() resets the shared state, so a new
 * motion is set after calling it.
 */
#include "engine/ui/scroll_view.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <numbers>

#include "engine/render/renderer.h"

namespace engine {
namespace {

// Past an end a glide brakes this much harder before it springs back.
constexpr float kOvershootBraking = 20;
// A spring-back this close to its end has arrived.
constexpr float kSpringRest = 0.5f;
// A release in the frame of a single move counts the move over one frame.
constexpr float kShortestMeasure = 1.0f / 60;

// A thin bar at the right edge showing where the view is. It draws an untextured quad, which a
// backend fills with the quad's colour.
class ScrollBar : public Node {
public:
    static constexpr float kWidth = 6;
    static constexpr float kMinLength = 24;

    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override {
        Size size = contentSize();
        if (size.height <= 0) return;
        Quad quad;
        quad.textureRect = Rect({0, 0}, size);
        quad.transform = world;
        quad.color = {128, 128, 128};
        // Scales the inherited opacity, so a fully opaque view draws the bar at 160.
        quad.opacity = static_cast<uint8_t>(opacity * 160 / 255);
        renderer.drawQuad(quad);
    }
};

}  // namespace

RefPtr<ScrollView> ScrollView::create() {
    return make<ScrollView>();
}

ScrollView::ScrollView() : container_(Node::create()), scrollBar_(make<ScrollBar>()) {
    addChild(container_);
    // The highest order keeps the bar above the container.
    addChild(scrollBar_, INT_MAX);
    setTouchEnabled(true);
}

void ScrollView::setContentSize(Size size) {
    Widget::setContentSize(size);
    // Passing the container's own size again makes it at least fill the new view and brings its
    // position and the bar up to date.
    setInnerContainerSize(container_->contentSize());
}

void ScrollView::setInnerContainerSize(Size size) {
    Size view = contentSize();
    container_->setContentSize({std::max(size.width, view.width), std::max(size.height, view.height)});
    // Sets the position directly, so a resize reports no scroll event. With a view 400 tall and a
    // container 1000 tall, minY is -600 and a y of -700 becomes -600.
    container_->setPosition(0, std::clamp(containerY(), minY(), 0.0f));
    layOutScrollBar();
}

float ScrollView::minY() const {
    return std::min(0.0f, contentSize().height - container_->contentSize().height);
}

void ScrollView::setScrollBarEnabled(bool enabled) {
    scrollBar_->setVisible(enabled);
    // A hidden bar is skipped by the layout, so its size and place may be out of date when it is
    // shown.
    layOutScrollBar();
}

Rect ScrollView::clippingRect() const {
    return worldTransform().apply(Rect({0, 0}, contentSize()));
}

void ScrollView::jumpToPercentVertical(float percent) {
    stopMotion();
    // The percentage runs from minY to 0: with minY at -600, 25 percent gives -450.
    moveTo(minY() * (1 - std::clamp(percent, 0.0f, 100.0f) / 100));
}

void ScrollView::scrollToPercentVertical(float percent, float seconds) {
    // Written as a negation so that NaN also jumps; autoScroll() divides by this time, so it must
    // be above zero.
    if (!(seconds > 0)) return jumpToPercentVertical(percent);
    stopMotion();
    motion_ = Motion::Scrolling;
    scrollFrom_ = containerY();
    scrollTo_ = minY() * (1 - std::clamp(percent, 0.0f, 100.0f) / 100);
    scrollTime_ = seconds;
    scrollElapsed_ = 0;
}

float ScrollView::percentVertical() const {
    float low = minY();
    // Content that fits the view has no range and counts as 0. The result is not clamped: with
    // minY at -600, a view pulled to -660 gives -10.
    return low < 0 ? (1 - containerY() / low) * 100 : 0;
}

// --- Touches ----------------------------------------------------------------------------------

bool ScrollView::onTouchBegan(const Touch& touch) {
    if (!Widget::onTouchBegan(touch)) return false;
    stopMotion();  // a finger catches a gliding or springing view
    motion_ = Motion::Dragging;
    return true;
}

void ScrollView::onTouchMoved(const Touch& touch) {
    Widget::onTouchMoved(touch);
    if (motion_ != Motion::Dragging) return;
    // Both points are converted to the view's own space, so the distance is in the units the
    // container moves in even when the view is scaled.
    float distance = convertToNodeSpace(touch.location).y - convertToNodeSpace(touch.previousLocation).y;
    // Stores the finger's distance, not the container's, so resistance past an end does not lower
    // the measured speed.
    pendingDistance_ += distance;
    dragBy(distance);
}

void ScrollView::onTouchEnded(const Touch& touch) {
    Widget::onTouchEnded(touch);
    if (motion_ == Motion::Dragging) endDrag();
}

void ScrollView::onTouchCancelled(const Touch& touch) {
    Widget::onTouchCancelled(touch);
    if (motion_ == Motion::Dragging) endDrag();
}

float ScrollView::overshoot(float y) const {
    float low = minY();
    return y < low ? y - low : std::max(y, 0.0f);
}

// Within the bounds the content follows the finger; beyond an end, ever more slowly.
void ScrollView::dragBy(float distance) {
    const float low = minY(), y = containerY(), target = y + distance;
    if (!bounce_) return moveTo(std::clamp(target, low, 0.0f));
    if (target >= low && target <= 0) return moveTo(target);
    const float sign = target > 0 ? 1 : -1;
    const float edge = target > 0 ? 0 : low;
    // Resistance applies only beyond the edge: a move of 40 from y = -10 covers the first 10
    // freely and leaves an excess of 30.
    const float start = target > 0 ? std::max(y, 0.0f) : std::min(y, low);
    const float excess = (target - start) * sign;
    if (excess <= 0) return moveTo(target);  // on the way back
    const float limit = kMaxOvershoot * contentSize().height;
    const float over = (start - edge) * sign;
    // Take a view 400 tall, so limit is 100. From y = 0, a move of 40 meets resistance 0.5 and
    // ends at 20; another 40 meets 0.4 and ends at 36. A view without height has limit 0, which
    // must not be divided by.
    const float resistance = limit > 0 ? kRubberBand * std::max(0.0f, 1 - over / limit) : 0;
    moveTo(edge + sign * std::min(over + excess * resistance, limit));
}

void ScrollView::endDrag() {
    // Starts with the distance not yet sampled by update(). The sums must be taken before
    // stopMotion() clears the samples.
    float time = 0, distance = pendingDistance_;
    for (const Sample& sample : samples_) time += sample.dt, distance += sample.distance;
    stopMotion();
    if (overshoot(containerY()) != 0) return startSpring();
    // The minimum time avoids dividing by zero: a lone move of 10 before any update gives 600
    // units a second.
    velocity_ = distance / std::max(time, kShortestMeasure);
    if (std::abs(velocity_) > kStopSpeed) {
        motion_ = Motion::Gliding;
    } else {
        velocity_ = 0;
        reportScroll(EventType::Stopped);
    }
}

// --- Motion -----------------------------------------------------------------------------------

void ScrollView::onEnter() {
    Widget::onEnter();
    // Without frame updates, glides, springs and timed scrolls would not advance.
    scheduleUpdate();
}

void ScrollView::update(float dt) {
    switch (motion_) {
        case Motion::Dragging: {
            // A frame without movement adds a sample of distance 0, so a finger held still before
            // release brings the speed down.
            samples_.push_back({dt, pendingDistance_});
            pendingDistance_ = 0;
            float time = 0;
            for (const Sample& sample : samples_) time += sample.dt;
            // Drops the oldest sample only while the rest still span the window. With frames of
            // 0.04 seconds, three samples stay, since two would cover just 0.08.
            while (samples_.size() > 1 && time - samples_.front().dt >= kVelocityWindow) {
                time -= samples_.front().dt;
                samples_.pop_front();
            }
            return;
        }
        case Motion::Gliding:
            return glide(dt);
        case Motion::Springing:
            return spring(dt);
        case Motion::Scrolling:
            return autoScroll(dt);
        case Motion::None:
            return;
    }
}

// The speed decays exponentially; the distance is the exact integral over the frame, so the
// glide is the same however the frames fall.
void ScrollView::glide(float dt) {
    const bool past = overshoot(containerY()) != 0;
    // Chosen from where the frame starts, so the frame that crosses an end still uses the gentler
    // rate.
    const float rate = past ? kOvershootBraking : kDeceleration;
    const float decay = std::exp(-rate * dt);
    float y = containerY() + velocity_ * (1 - decay) / rate;
    velocity_ *= decay;
    const float low = minY(), limit = kMaxOvershoot * contentSize().height;
    if (!bounce_ && (y < low || y > 0)) {
        moveTo(std::clamp(y, low, 0.0f));
        stopMotion();
        return reportScroll(EventType::Stopped);
    }
    y = std::clamp(y, low - limit, limit);
    moveTo(y);
    // Past an end, the glide goes on braking until it is slow or reaches the limit, then springs
    // back.
    if (overshoot(y) != 0 && (std::abs(velocity_) < kStopSpeed || std::abs(overshoot(y)) >= limit)) {
        stopMotion();
        return startSpring();
    }
    if (std::abs(velocity_) < kStopSpeed) {
        // Motion is cleared before the report, so the callback sees the view at rest and can start
        // a new scroll.
        stopMotion();
        reportScroll(EventType::Stopped);
    }
}

void ScrollView::startSpring() {
    motion_ = Motion::Springing;
    reportScroll(overshoot(containerY()) < 0 ? EventType::BounceTop : EventType::BounceBottom);
}

// The distance past the end shrinks exponentially.
void ScrollView::spring(float dt) {
    const float y = containerY(), over = overshoot(y), edge = y - over;
    const float left = over * std::exp(-dt / kSpringTime);
    // Exponential decay never quite reaches the edge, so the last half unit is closed in one step.
    // Before that, 50 past the end shrinks to about 18 after 0.08 seconds.
    if (std::abs(left) >= kSpringRest) return moveTo(edge + left);
    moveTo(edge);
    stopMotion();
    reportScroll(EventType::Stopped);
}

void ScrollView::autoScroll(float dt) {
    scrollElapsed_ += dt;
    const float t = std::min(scrollElapsed_ / scrollTime_, 1.0f);
    // A quarter sine wave starts fast and ends gently: halfway through the time, about 71 percent
    // of the distance is covered.
    moveTo(scrollFrom_ + (scrollTo_ - scrollFrom_) * std::sin(t * std::numbers::pi_v<float> / 2));
    if (t < 1) return;
    stopMotion();
    reportScroll(EventType::Stopped);
}

void ScrollView::stopMotion() {
    motion_ = Motion::None;
    velocity_ = 0;
    samples_.clear();
    pendingDistance_ = 0;
}

void ScrollView::moveTo(float y) {
    // An unchanged position reports nothing.
    if (y == containerY()) return;
    container_->setPosition(0, y);
    layOutScrollBar();
    reportScroll(EventType::Scrolling);
}

void ScrollView::layOutScrollBar() {
    if (!scrollBar_->isVisible()) return;
    const Size view = contentSize();
    const float content = container_->contentSize().height;
    const float low = minY();
    // When nothing can scroll, the empty size makes the bar's draw() return early; this also keeps
    // the divisions below away from zero.
    if (content <= 0 || low >= 0) return scrollBar_->setContentSize({});
    const float length = std::max(ScrollBar::kMinLength, view.height * view.height / content);
    // With a view of 400, content of 1000 and y at -450, the bar is 160 long, fromTop is 0.25 and
    // the bar sits at 180. The clamp keeps it inside the view during an overshoot.
    const float fromTop = std::clamp((containerY() - low) / -low, 0.0f, 1.0f);
    scrollBar_->setContentSize({ScrollBar::kWidth, length});
    scrollBar_->setPosition(view.width - ScrollBar::kWidth - 2, (view.height - length) * (1 - fromTop));
}

void ScrollView::reportScroll(EventType type) {
    if (scrollCallback_) {
        auto callback = scrollCallback_;  // it may replace itself
        callback(this, type);
    }
}

}  // namespace engine
