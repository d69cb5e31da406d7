#pragma once

#include <SDL.h>

#include <optional>

#include "engine/base/geometry.h"

namespace engine {

// The engine's key code for an SDL key: Escape, Backspace and Android's back key are the back key.
std::optional<int> engineKeyCode(SDL_Keycode key, Uint16 modifiers = 0);

// Turns SDL's mouse and key events into the engine's touches and keys, dispatched at once. The
// left mouse button is the finger: a touch begins when it goes down, moves only while it is
// down, and ends when it goes up. Touch screens arrive as mouse events too (SDL makes them).
// Window points become design points through the director's letterbox fit.
class SdlInput {
public:
    // Other events are ignored.
    void handle(const SDL_Event& event);
    // Ends a touch that is down as cancelled, for a window that loses focus or goes away.
    void cancelTouch();

private:
    void touch(Uint32 type, Vec2 windowPoint);

    bool touchDown_ = false;
    Vec2 lastPoint_;
};

}  // namespace engine
