#pragma once

#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/input/event_listener.h"

namespace engine {

class Node;

// Delivers touches, keys and custom events to listeners.
//
// A listener bound to a node (scene-graph priority) hears touches and keys only while the node
// is in the running scene and it and all its ancestors are visible; what is drawn on top is
// asked first. Fixed-priority listeners are asked by priority, lower first: negative priorities
// before the scene-graph listeners, the others after. While the director's overlay shows, only
// the listeners of its nodes hear touches and keys, in its drawing order. Custom listeners hear
// their events in registration order whenever they are registered; binding one to a node only
// ties its life to the node. Listeners go when their node is cleaned up or destroyed.
//
// Adding or removing listeners and nodes from a callback is safe: a listener added during a
// dispatch hears the next one; a removed one is not called again.
class EventDispatcher {
public:
    EventDispatcher() = default;
    EventDispatcher(const EventDispatcher&) = delete;
    EventDispatcher& operator=(const EventDispatcher&) = delete;

    void addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node);
    void addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority);
    EventListenerCustom* addCustomEventListener(const std::string& eventName,
                                                EventListenerCustom::Callback fn);
    void removeEventListener(EventListener* listener);
    void removeEventListenersForTarget(const Node* node);
    void removeCustomEventListeners(const std::string& eventName);
    void removeAllEventListeners();

    // Synchronous, in registration order.
    void dispatchCustomEvent(const std::string& eventName, const std::string& payload = {});

    // One touch at a time, in design coordinates. A touch that begins while another is down
    // cancels the other first.
    void dispatchTouchBegan(Vec2 location);
    void dispatchTouchMoved(Vec2 location);
    void dispatchTouchEnded(Vec2 location);
    void dispatchTouchCancelled(Vec2 location);
    // Every active keyboard listener hears every key; nothing swallows keys.
    void dispatchKeyPressed(int keyCode);
    void dispatchKeyReleased(int keyCode);

    int size() const;

    // Hears every touch and key before it is dispatched (the window's replay writes them down).
    enum class Input { TouchBegan, TouchMoved, TouchEnded, TouchCancelled, KeyPressed, KeyReleased };
    std::function<void(Input input, Vec2 location, int keyCode)> onInput;

private:
    using Listeners = std::vector<RefPtr<EventListener>>;

    void add(RefPtr<EventListener> listener, Node* node, int fixedPriority);
    void unregister(EventListener* listener);
    // The active touch or keyboard listeners, in the order they are asked.
    Listeners ordered(EventListener::Kind kind) const;
    void endTouch(Vec2 location, bool cancelled);
    void dispatchKey(int keyCode, bool pressed);
    void compact();

    Listeners listeners_;  // in registration order
    std::unordered_map<const Node*, int> listenersPerNode_;
    int dispatching_ = 0;
    bool dirty_ = false;

    Touch touch_;
    bool touchDown_ = false;
    std::vector<RefPtr<EventListenerTouchOneByOne>> claimers_;
};

}  // namespace engine
