#pragma once

#include <functional>
#include <string>

#include "engine/input/event_listener.h"
#include "engine/scene/node.h"
#include "engine/scene/sprite.h"

namespace engine {

// Where a picture comes from: an image file or a frame of a loaded atlas.
enum class TextureType { File, Frame };

// The base of the layout widgets: touches reported by phase, enabled and bright states, and a
// picture that fills the widget's content box.
//
// A widget that takes touches (setTouchEnabled) claims a touch that begins inside its content
// box, in its own space, while it is enabled, and swallows it: nothing below hears it. It then
// reports the phases to its handler: Began, Moved, and Ended when the touch is released inside
// or Cancelled when it is released outside or taken away.
class Widget : public Node {
public:
    enum class TouchEventType { Began, Moved, Ended, Cancelled };
    using TouchCallback = std::function<void(Widget*, TouchEventType)>;

    static constexpr float kDimBrightness = 0.5f;

    Widget() = default;

    void addTouchEventListener(TouchCallback fn) { touchCallback_ = std::move(fn); }
    void setTouchEnabled(bool enabled);
    bool isTouchEnabled() const { return touchEnabled_; }
    // A disabled widget takes no touches.
    void setEnabled(bool enabled) { enabled_ = enabled; }
    bool isEnabled() const { return enabled_; }
    // Bright is the normal look; dim lowers the brightness to kDimBrightness.
    void setBright(bool bright);
    bool isBright() const { return bright_; }
    void setSwallowTouches(bool swallow);
    // A touch is down on the widget and inside it.
    bool isHighlighted() const { return highlighted_; }

    // The point (design space) lies in the content box and no clipping scroll view above hides it.
    virtual bool hitTest(Vec2 worldPoint) const;

    // The touch handlers the widget's listener calls; subclasses extend them.
    virtual bool onTouchBegan(const Touch& touch);
    virtual void onTouchMoved(const Touch& touch);
    virtual void onTouchEnded(const Touch& touch);
    virtual void onTouchCancelled(const Touch& touch);

    // A size given here stays: pictures loaded later stretch to it.
    void setContentSize(Size size) override;

    void onEnter() override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

protected:
    // The factory of the widgets that show a picture (W::loadTexture).
    template <class W>
    static RefPtr<W> createWithPicture(const std::string& name, TextureType type) {
        auto widget = make<W>();
        return widget->loadTexture(name, type) ? widget : nullptr;
    }
    // Shows a picture over the content box; the content box takes the picture's size unless a
    // size was set. False with a log line when it is missing (the widget then shows nothing).
    bool loadPicture(const std::string& name, TextureType type);
    // The picture, drawn as the widget's own content; nullptr before one is loaded.
    Sprite* picture() const { return picture_.get(); }
    // The size the picture is drawn at when it fills the content box.
    Size pictureSize() const { return pictureSize_; }
    void report(TouchEventType type);

private:
    void registerListener();

    RefPtr<Sprite> picture_;
    Size pictureSize_;
    bool sizeSet_ = false;
    RefPtr<EventListenerTouchOneByOne> listener_;
    TouchCallback touchCallback_;
    bool touchEnabled_ = false;
    bool swallow_ = true;
    bool enabled_ = true;
    bool bright_ = true;
    bool highlighted_ = false;
};

// The first node with the name below root (depth first), as a T; nullptr when there is none or
// it is not a T.
template <class T = Widget>
T* findWidget(const Node* root, const std::string& name) {
    return root ? dynamic_cast<T*>(root->findDescendant(name)) : nullptr;
}

// The first node with the tag below root, depth first; nullptr when there is none.
Node* findDescendantByTag(const Node* root, int tag);

}  // namespace engine
