/*
 * Keeps the registered listeners and passes touches, keys and custom events to them, while
 * callbacks may change that list. Touches and keys go through a sorted copy from ordered(), custom
 * events through a plain copy, and registered_ is checked again before each call because an
 * earlier callback may have removed the listener. dispatching_ counts the dispatches in progress;
 * removal only marks a listener, and compact() drops it once the count is zero. The listeners that
 * claim a touch at its start are kept in claimers_ and receive its moves and its end.
 */
#include "engine/input/event_dispatcher.h"

#include <algorithm>
#include <unordered_map>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/node.h"

namespace engine {

// --- Registration -----------------------------------------------------------------------------

void EventDispatcher::add(RefPtr<EventListener> listener, Node* node, int fixedPriority) {
    // Node, priority and the registered flag live in the listener itself, so it can hold only one
    // registration at a time.
    if (!listener || listener->registered_) {
        log("addEventListener: %s", listener ? "the listener is already registered" : "no listener");
        return;
    }
    listener->node_ = node;
    listener->fixedPriority_ = fixedPriority;
    listener->registered_ = true;
    // The count lets removeEventListenersForTarget return at once for a node without listeners.
    if (node) ++listenersPerNode_[node];
    listeners_.push_back(std::move(listener));
}

void EventDispatcher::addEventListenerWithSceneGraphPriority(RefPtr<EventListener> listener, Node* node) {
    // Must be refused here: add() takes a null node to mean fixed priority.
    if (!node) {
        log("addEventListenerWithSceneGraphPriority: no node");
        return;
    }
    add(std::move(listener), node, 0);
}

void EventDispatcher::addEventListenerWithFixedPriority(RefPtr<EventListener> listener, int priority) {
    add(std::move(listener), nullptr, priority);
}

EventListenerCustom* EventDispatcher::addCustomEventListener(const std::string& eventName,
                                                             EventListenerCustom::Callback fn) {
    auto listener = EventListenerCustom::create(eventName, std::move(fn));
    // Passes a copy of the reference, so listener is still set for the return. The caller gets a
    // plain pointer and has to hold its own reference to use it after removal.
    add(listener, nullptr, 0);
    return listener.get();
}

// Unregistered listeners stay in the list until no dispatch runs, so a dispatch never walks a
// changing list and no listener dies inside its own callback.
void EventDispatcher::unregister(EventListener* listener) {
    // A second removal must not lower the node's count again.
    if (!listener->registered_) return;
    listener->registered_ = false;
    if (listener->node_) {
        auto count = listenersPerNode_.find(listener->node_);
        if (count != listenersPerNode_.end() && --count->second == 0) listenersPerNode_.erase(count);
    }
    // Cleared at once, since the entry may wait in the list longer than the node lives.
    listener->node_ = nullptr;
    dirty_ = true;
}

void EventDispatcher::compact() {
    // In nested dispatches, only the outermost one brings the count to zero and cleans up.
    if (!dirty_ || dispatching_) return;
    dirty_ = false;
    // Holds the removed listeners until the function returns. Destroying one can run code of
    // whatever its callbacks captured, and by then both lists are consistent again.
    Listeners gone;
    auto end = std::stable_partition(listeners_.begin(), listeners_.end(),
                                     [](const auto& listener) { return listener->registered_; });
    std::move(end, listeners_.end(), std::back_inserter(gone));
    listeners_.erase(end, listeners_.end());
    std::erase_if(claimers_, [](const auto& listener) { return !listener->registered_; });
}

void EventDispatcher::removeEventListener(EventListener* listener) {
    if (!listener) return;
    unregister(listener);
    compact();
}

void EventDispatcher::removeEventListenersForTarget(const Node* node) {
    if (!node || !listenersPerNode_.contains(node)) return;
    // Walking the list while unregistering works because unregister() leaves its elements in
    // place.
    for (const auto& listener : listeners_)
        if (listener->node_ == node) unregister(listener.get());
    compact();
}

void EventDispatcher::removeCustomEventListeners(const std::string& eventName) {
    for (const auto& listener : listeners_) {
        if (listener->kind() == EventListener::Kind::Custom &&
            static_cast<EventListenerCustom&>(*listener).eventName() == eventName)
            unregister(listener.get());
    }
    compact();
}

void EventDispatcher::removeAllEventListeners() {
    for (const auto& listener : listeners_) unregister(listener.get());
    // The current touch is forgotten without a cancel call; later moves and its end reach no
    // listener.
    claimers_.clear();
    touchDown_ = false;
    compact();
}

// Skips the removed entries that still wait for compact().
int EventDispatcher::size() const {
    return static_cast<int>(std::count_if(listeners_.begin(), listeners_.end(),
                                          [](const auto& listener) { return listener->registered_; }));
}

// --- Order ------------------------------------------------------------------------------------

namespace {

// Numbers the shown nodes of the running scene in drawing order; hidden subtrees get none.
void numberInDrawingOrder(const Node& node, std::unordered_map<const Node*, int>& order) {
    if (!node.isVisible()) return;
    const auto& children = node.children();
    // Relies on children being sorted by localZOrder: those below zero are drawn before their
    // parent, the rest after it.
    size_t i = 0;
    for (; i < children.size() && children[i]->localZOrder() < 0; ++i)
        numberInDrawingOrder(*children[i], order);
    // The right side is evaluated first, so the size does not yet count this node. A parent with
    // children at -1 and 0 gets 1, and the children get 0 and 2.
    order[&node] = static_cast<int>(order.size());
    for (; i < children.size(); ++i) numberInDrawingOrder(*children[i], order);
}

}  // namespace

EventDispatcher::Listeners EventDispatcher::ordered(EventListener::Kind kind) const {
    std::unordered_map<const Node*, int> drawingOrder;
    Node* overlay = Director::instance().overlay();
    bool overlayShown = overlay && overlay->isVisible();
    // A shown overlay replaces the scene as the source of numbers, so scene nodes have none and
    // their listeners drop out below.
    if (overlayShown) {
        numberInDrawingOrder(*overlay, drawingOrder);
    } else if (Scene* scene = Director::instance().runningScene()) {
        numberInDrawingOrder(*scene, drawingOrder);
    }

    struct Candidate {
        int group;  // 0: negative fixed priority, 1: scene graph, 2: other fixed priorities
        int rank;   // within the group, lower first
        RefPtr<EventListener> listener;
    };
    std::vector<Candidate> candidates;
    for (const auto& listener : listeners_) {
        if (listener->kind() != kind || !listener->registered_ || !listener->enabled_) continue;
        if (!listener->node_) {
            if (overlayShown) continue;
            candidates.push_back({listener->fixedPriority_ < 0 ? 0 : 2, listener->fixedPriority_, listener});
        } else if (auto found = drawingOrder.find(listener->node_); found != drawingOrder.end()) {
            // Negated so that the node drawn last is asked first: number 7 gives rank -7, ahead of
            // -3 for number 3.
            candidates.push_back({1, -found->second, listener});
        }
    }
    // Stable, so listeners of the same node or the same fixed priority stay in registration order.
    std::stable_sort(candidates.begin(), candidates.end(), [](const Candidate& a, const Candidate& b) {
        return a.group != b.group ? a.group < b.group : a.rank < b.rank;
    });
    Listeners result;
    for (Candidate& candidate : candidates) result.push_back(std::move(candidate.listener));
    return result;
}

// --- Dispatch ---------------------------------------------------------------------------------

void EventDispatcher::dispatchCustomEvent(const std::string& eventName, const std::string& payload) {
    ++dispatching_;
    // A callback may add listeners and so reallocate listeners_; the copy is unaffected and keeps
    // each listener alive.
    Listeners snapshot = listeners_;
    for (const auto& listener : snapshot) {
        if (listener->kind() != EventListener::Kind::Custom || !listener->registered_ || !listener->enabled_)
            continue;
        auto& custom = static_cast<EventListenerCustom&>(*listener);
        if (custom.eventName() == eventName && custom.onEvent) custom.onEvent(payload);
    }
    --dispatching_;
    compact();
}

namespace {
using TouchListener = EventListenerTouchOneByOne;
using TouchCallback = std::function<void(const Touch&)> TouchListener::*;

// Calls a handler of a listener with its node kept alive through the call.
template <class Fn>
void callHolding(EventListener& listener, Fn&& call) {
    // A handler may remove its own node from the scene; without this reference the node could be
    // destroyed while the handler still runs.
    RefPtr<Node> node = listener.node();
    call();
}
}  // namespace

void EventDispatcher::dispatchTouchBegan(Vec2 location) {
    if (onInput) onInput(Input::TouchBegan, location, 0);
    // Has to come before touch_ and claimers_ are overwritten, as endTouch reports the old touch,
    // at its last location, to its old claimers.
    if (touchDown_) endTouch(touch_.location, true);
    ++dispatching_;
    touch_ = {0, location, location, location};
    touchDown_ = true;
    claimers_.clear();
    // The order is worked out once, before the first callback, so an overlay opened by a handler
    // affects the next dispatch, not this one.
    for (const auto& listener : ordered(EventListener::Kind::Touch)) {
        auto& touchListener = static_cast<TouchListener&>(*listener);
        if (!touchListener.registered_ || !touchListener.onTouchBegan) continue;
        bool claimed = false;
        callHolding(touchListener, [&] { claimed = touchListener.onTouchBegan(touch_); });
        if (!claimed) continue;
        // A listener that claims the touch and removes itself in the same call lands here too;
        // compact() takes it out again.
        claimers_.emplace_back(&touchListener);
        // Listeners further down are never asked, so they get no moves or end either. Without
        // swallowing, several can claim the same touch.
        if (touchListener.isSwallowTouches()) break;
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchTouchMoved(Vec2 location) {
    if (onInput) onInput(Input::TouchMoved, location, 0);
    if (!touchDown_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    ++dispatching_;
    // Copied because a handler may end the touch or start another, which changes claimers_.
    auto claimers = claimers_;
    for (const auto& listener : claimers) {
        if (listener->registered_ && listener->onTouchMoved)
            callHolding(*listener, [&] { listener->onTouchMoved(touch_); });
    }
    --dispatching_;
    compact();
}

void EventDispatcher::endTouch(Vec2 location, bool cancelled) {
    if (!touchDown_) return;
    touch_.previousLocation = touch_.location;
    touch_.location = location;
    // The flag is cleared and claimers_ emptied before any handler runs, so a handler that ends
    // the touch again returns early, and one that starts a new touch does not mix with this one.
    touchDown_ = false;
    ++dispatching_;
    auto claimers = std::move(claimers_);
    claimers_.clear();
    TouchCallback handler = cancelled ? &TouchListener::onTouchCancelled : &TouchListener::onTouchEnded;
    for (const auto& listener : claimers) {
        auto& fn = (*listener).*handler;
        if (listener->registered_ && fn) callHolding(*listener, [&] { fn(touch_); });
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchTouchEnded(Vec2 location) {
    if (onInput) onInput(Input::TouchEnded, location, 0);
    endTouch(location, false);
}

void EventDispatcher::dispatchTouchCancelled(Vec2 location) {
    if (onInput) onInput(Input::TouchCancelled, location, 0);
    endTouch(location, true);
}

void EventDispatcher::dispatchKey(int keyCode, bool pressed) {
    ++dispatching_;
    for (const auto& listener : ordered(EventListener::Kind::Keyboard)) {
        auto& keyboard = static_cast<EventListenerKeyboard&>(*listener);
        auto& fn = pressed ? keyboard.onKeyPressed : keyboard.onKeyReleased;
        // Checked again because an earlier handler of this same key may have removed the listener.
        if (keyboard.registered_ && fn) callHolding(keyboard, [&] { fn(keyCode); });
    }
    --dispatching_;
    compact();
}

void EventDispatcher::dispatchKeyPressed(int keyCode) {
    // Keys have no position, so the hook gets a default Vec2.
    if (onInput) onInput(Input::KeyPressed, {}, keyCode);
    dispatchKey(keyCode, true);
}

void EventDispatcher::dispatchKeyReleased(int keyCode) {
    if (onInput) onInput(Input::KeyReleased, {}, keyCode);
    dispatchKey(keyCode, false);
}

}  // namespace engine
