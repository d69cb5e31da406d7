/*
 * Makes touch, keyboard and custom listeners as counted references; each starts enabled but
 * unregistered and hears nothing until an EventDispatcher takes it.
 */
#include "engine/input/event_listener.h"

namespace engine {

RefPtr<EventListenerTouchOneByOne> EventListenerTouchOneByOne::create() {
    return make<EventListenerTouchOneByOne>();
}

RefPtr<EventListenerKeyboard> EventListenerKeyboard::create() {
    return make<EventListenerKeyboard>();
}

RefPtr<EventListenerCustom> EventListenerCustom::create(std::string eventName, Callback fn) {
    return make<EventListenerCustom>(std::move(eventName), std::move(fn));
}

}  // namespace engine
