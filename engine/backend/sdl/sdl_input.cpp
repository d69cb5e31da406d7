/*
 * Feeds SDL events to the director's event dispatcher. Mouse events go through touch, which
 * converts the point to design space and keeps a flag and the last point; key events go through a
 * lookup and hold no state. The flag makes moves and releases count only after a press, and
 * cancelTouch uses both to close a touch early.
 */
#include "engine/backend/sdl/sdl_input.h"

#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace engine {

std::optional<int> engineKeyCode(SDL_Keycode key, Uint16 modifiers) {
    switch (key) {
        case SDLK_ESCAPE:
        case SDLK_BACKSPACE:
        case SDLK_AC_BACK:
            return KEY_BACK;
        case SDLK_UP:
            return KEY_UP_ARROW;
        case SDLK_DOWN:
            return KEY_DOWN_ARROW;
        case SDLK_LEFT:
            return KEY_LEFT_ARROW;
        case SDLK_RIGHT:
            return KEY_RIGHT_ARROW;
        case SDLK_RETURN:
        case SDLK_KP_ENTER:
            return KEY_ENTER;
        case SDLK_SPACE:
            return KEY_SPACE;
        case SDLK_TAB:
            // KMOD_SHIFT covers both shift keys, so either one with Tab gives KEY_BACK_TAB.
            return modifiers & KMOD_SHIFT ? KEY_BACK_TAB : KEY_TAB;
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
            std::optional<int> code = engineKeyCode(event.key.keysym.sym, event.key.keysym.mod);
            // Keys without an engine code stop here, and so do auto-repeats: a held key is
            // dispatched as pressed once.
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
        // Hovering, or a release after cancelTouch, is dropped and leaves lastPoint_ alone.
        return;
    } else if (type == SDL_MOUSEMOTION) {
        events.dispatchTouchMoved(point);
    } else {
        touchDown_ = false;
        events.dispatchTouchEnded(point);
    }
    lastPoint_ = point;
}

void SdlInput::cancelTouch() {
    if (!touchDown_) return;
    // With the flag cleared, a button release that still follows is ignored, and a second call
    // does nothing.
    touchDown_ = false;
    Director::instance().eventDispatcher().dispatchTouchCancelled(lastPoint_);
}

}  // namespace engine
