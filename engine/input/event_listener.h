#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "engine/input/touch.h"

namespace engine {

class Node;

// The back key (Android's code, which the desktop backend maps Escape and Backspace to).
constexpr int KEY_BACK = 6;
// The keys of playing without a mouse (Android's codes where it has them; the desktop backend
// maps the arrows, Enter, Space, Tab and Shift+Tab to them).
constexpr int KEY_UP_ARROW = 19;
constexpr int KEY_DOWN_ARROW = 20;
constexpr int KEY_LEFT_ARROW = 21;
constexpr int KEY_RIGHT_ARROW = 22;
constexpr int KEY_TAB = 61;
constexpr int KEY_SPACE = 62;
constexpr int KEY_ENTER = 66;
constexpr int KEY_BACK_TAB = 1061;  // Shift+Tab

// Something that wants input or custom events; register it with the EventDispatcher.
class EventListener : public Ref {
public:
    enum class Kind { Touch, Keyboard, Custom };

    Kind kind() const { return kind_; }
    // The node it is bound to; nullptr for fixed-priority and unbound custom listeners.
    Node* node() const { return node_; }
    bool isRegistered() const { return registered_; }
    // A disabled listener stays registered but is not called.
    bool isEnabled() const { return enabled_; }
    void setEnabled(bool enabled) { enabled_ = enabled; }

protected:
    explicit EventListener(Kind kind) : kind_(kind) {}

private:
    friend class EventDispatcher;

    Kind kind_;
    Node* node_ = nullptr;
    int fixedPriority_ = 0;
    bool registered_ = false;
    bool enabled_ = true;
};

// One touch at a time. A listener claims a touch by returning true from onTouchBegan and then
// receives its moves and its end (or cancel).
class EventListenerTouchOneByOne : public EventListener {
public:
    static RefPtr<EventListenerTouchOneByOne> create();
    EventListenerTouchOneByOne() : EventListener(Kind::Touch) {}

    // A swallowing listener that claims a touch keeps it from the listeners after it.
    void setSwallowTouches(bool swallow) { swallow_ = swallow; }
    bool isSwallowTouches() const { return swallow_; }

    std::function<bool(const Touch&)> onTouchBegan;
    std::function<void(const Touch&)> onTouchMoved;
    std::function<void(const Touch&)> onTouchEnded;
    std::function<void(const Touch&)> onTouchCancelled;

private:
    bool swallow_ = false;
};

class EventListenerKeyboard : public EventListener {
public:
    static RefPtr<EventListenerKeyboard> create();
    EventListenerKeyboard() : EventListener(Kind::Keyboard) {}

    std::function<void(int keyCode)> onKeyPressed;
    std::function<void(int keyCode)> onKeyReleased;
};

// Listens to the custom events of one name.
class EventListenerCustom : public EventListener {
public:
    using Callback = std::function<void(const std::string& payload)>;
    static RefPtr<EventListenerCustom> create(std::string eventName, Callback fn);
    EventListenerCustom(std::string eventName, Callback fn)
        : EventListener(Kind::Custom), onEvent(std::move(fn)), eventName_(std::move(eventName)) {}

    const std::string& eventName() const { return eventName_; }

    Callback onEvent;

private:
    std::string eventName_;
};

}  // namespace engine
