/*
 * Ties touch input, a bright or dim look and a stretched picture to one node. Touches arrive
 * through a listener that needs the widget to be both touch-enabled and running, so
 * setTouchEnabled and onEnter each check the other half before registering it. The listener calls
 * the virtual touch handlers, which keep highlighted_ up to date and pass the phase to report.
 */
#include "engine/ui/widget.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/ui/scroll_view.h"

namespace engine {

void Widget::setTouchEnabled(bool enabled) {
    touchEnabled_ = enabled;
    if (!enabled && listener_) {
        Director::instance().eventDispatcher().removeEventListener(listener_.get());
        listener_ = nullptr;
    }
    if (enabled && isRunning()) registerListener();
}

void Widget::setBright(bool bright) {
    bright_ = bright;
    setBrightness(bright ? 1 : kDimBrightness);
}

void Widget::setSwallowTouches(bool swallow) {
    swallow_ = swallow;
    if (listener_) listener_->setSwallowTouches(swallow);
}

void Widget::onEnter() {
    Node::onEnter();
    if (touchEnabled_) registerListener();
}

// Cleaning the node up unregisters the listener; entering the scene again registers a new one.
void Widget::registerListener() {
    // Both setTouchEnabled and onEnter can get here, so a listener that is still registered is
    // kept, not doubled.
    if (listener_ && listener_->isRegistered()) return;
    listener_ = EventListenerTouchOneByOne::create();
    listener_->setSwallowTouches(swallow_);
    listener_->onTouchBegan = [this](const Touch& touch) { return onTouchBegan(touch); };
    listener_->onTouchMoved = [this](const Touch& touch) { onTouchMoved(touch); };
    listener_->onTouchEnded = [this](const Touch& touch) { onTouchEnded(touch); };
    listener_->onTouchCancelled = [this](const Touch& touch) { onTouchCancelled(touch); };
    Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(listener_, this);
}

// The box is tested in the widget's own space, edges included, while each clipping view above is
// tested with the world point.
bool Widget::hitTest(Vec2 worldPoint) const {
    Vec2 p = convertToNodeSpace(worldPoint);
    Size size = contentSize();
    if (p.x < 0 || p.y < 0 || p.x > size.width || p.y > size.height) return false;
    for (const Node* node = parent(); node; node = node->parent()) {
        auto* view = dynamic_cast<const ScrollView*>(node);
        if (view && view->isClippingEnabled() && !view->clippingRect().containsPoint(worldPoint))
            return false;
    }
    return true;
}

bool Widget::onTouchBegan(const Touch& touch) {
    // enabled_ is tested only as a touch begins: one already claimed keeps reporting after the
    // widget is disabled.
    if (!enabled_ || !hitTest(touch.location)) return false;
    highlighted_ = true;
    report(TouchEventType::Began);
    return true;
}

void Widget::onTouchMoved(const Touch& touch) {
    highlighted_ = hitTest(touch.location);
    report(TouchEventType::Moved);
}

void Widget::onTouchEnded(const Touch& touch) {
    bool inside = hitTest(touch.location);
    highlighted_ = false;
    report(inside ? TouchEventType::Ended : TouchEventType::Cancelled);
}

void Widget::onTouchCancelled(const Touch&) {
    highlighted_ = false;
    report(TouchEventType::Cancelled);
}

void Widget::report(TouchEventType type) {
    if (touchCallback_) {
        auto callback = touchCallback_;  // it may replace itself
        callback(this, type);
    }
}

void Widget::setContentSize(Size size) {
    sizeSet_ = true;
    Node::setContentSize(size);
}

bool Widget::loadPicture(const std::string& name, TextureType type) {
    auto sprite = make<Sprite>();
    bool loaded = type == TextureType::Frame ? sprite->initWithFrameName(name) : sprite->initWithFile(name);
    if (!loaded) {
        // The old picture goes, but the content box keeps its size.
        picture_ = nullptr;
        return false;
    }
    picture_ = sprite;
    pictureSize_ = sprite->contentSize();
    // Calling Node's version leaves sizeSet_ false, so the next picture can size the box again.
    if (!sizeSet_) Node::setContentSize(pictureSize_);
    return true;
}

void Widget::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    Size box = contentSize();
    if (!picture_ || pictureSize_.width <= 0 || pictureSize_.height <= 0) return;
    // The picture is not a child node, so it is handed the widget's colour and brightness at each
    // draw.
    picture_->setColor(color());
    picture_->setBrightness(brightness());
    // A 50 by 20 picture in a 100 by 60 box is scaled by 2 and 3; the size test above keeps both
    // divisors above zero.
    auto stretch = AffineTransform::scaling(box.width / pictureSize_.width, box.height / pictureSize_.height);
    picture_->draw(renderer, world * stretch, opacity);
}

// A child is tested before its own descendants, and those before its next sibling; root's own tag
// is not tested.
Node* findDescendantByTag(const Node* root, int tag) {
    if (!root) return nullptr;
    for (const RefPtr<Node>& child : root->children()) {
        if (child->tag() == tag) return child.get();
        if (Node* found = findDescendantByTag(child.get(), tag)) return found;
    }
    return nullptr;
}

}  // namespace engine
