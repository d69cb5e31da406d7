/*
 * Passes SDL events on synchronously to the director's event dispatcher, as touches or as keys.
 * Mouse events go through touch(), which converts the point to design space and uses touchDown_ to
 * drop moves and releases that have no press before them. cancelTouch() clears the same flag and
 * reports the last point dispatched, so a release that arrives after a cancel is ignored.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace engine {

std::optional<int> engineKeyCode(SDL_Keycode key) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KEY_BACK;
        default:
            return std::nullopt;
    }
}

void SdlInput::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            if (event.button.button == SDL_BUTTON_LEFT) {
                touch(event.type, {static_cast<float>(event.button.x), static_cast<float>(event.button.y)});
            }
            return;
        case SDL_MOUSEMOTION:
            touch(event.type, {static_cast<float>(event.motion.x), static_cast<float>(event.motion.y)});
            return;
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::optional<int> code = engineKeyCode(event.key.keysym.sym);
            // A held key makes SDL send more key-downs marked as repeats; dropping them leaves one
            // press for each release.
            if (!code || event.key.repeat) return;
            EventDispatcher& events = Director::instance().eventDispatcher();
            event.type == SDL_KEYDOWN ? events.dispatchKeyPressed(*code) : events.dispatchKeyReleased(*code);
            return;
        }
        default:
            return;
    }
}

void SdlInput::touch(Uint32 type, Vec2 windowPoint) {
    Director& director = Director::instance();
    Vec2 point = director.windowToDesign(windowPoint);
    EventDispatcher& events = director.eventDispatcher();
    if (type == SDL_MOUSEBUTTONDOWN) {
        touchDown_ = true;
        events.dispatchTouchBegan(point);
    } else if (!touchDown_) {
        return;
    } else if (type == SDL_MOUSEMOTION) {
        events.dispatchTouchMoved(point);
    } else {
        // Cleared before the dispatch, so a listener that calls cancelTouch() does not also cancel
        // the touch that is ending.
        touchDown_ = false;
        events.dispatchTouchEnded(point);
    }
    lastPoint_ = point;
}

void SdlInput::cancelTouch() {
    if (!touchDown_) return;
    touchDown_ = false;
    Director::instance().eventDispatcher().dispatchTouchCancelled(lastPoint_);
}

}  // namespace engine
