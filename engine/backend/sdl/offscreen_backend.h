#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "engine/backend/sdl/sdl_graphics.h"
#include "engine/scene/director.h"

namespace engine {

// Draws the frames into a picture in memory with SDL's software renderer: no display, no
// window, no audio. Screenshots, the contact sheet, the render benchmark and tests use it.
// Time is virtual, as in the headless backend. One at a time.
class OffscreenBackend {
public:
    static constexpr float kFrameTime = 1.0f / 60;

    // A picture of `pixels`; the design area is letterboxed into it.
    explicit OffscreenBackend(Size pixels = kDesignSize);
    OffscreenBackend(const OffscreenBackend&) = delete;
    OffscreenBackend& operator=(const OffscreenBackend&) = delete;

    // One tick of dt seconds, drawn.
    void step(float dt = kFrameTime);
    void advance(int frames);

    // What the frames are drawn on; black by default.
    void setBackground(SDL_Color color) {
        graphics_.quads().setClearColor(color);
        Director::instance().redrawWhole();
    }
    // The last frame drawn.
    SDL_Surface* picture() const { return picture_.get(); }
    // The colour at a pixel (origin top-left, y down); black outside the picture.
    SDL_Color pixel(int x, int y) const;
    // False with a log line when the file cannot be written.
    bool savePng(const std::string& path) const;

private:
    struct FreeSurface {
        void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
    };

    // Declared first, so that it outlives the renderer drawing into it.
    std::unique_ptr<SDL_Surface, FreeSurface> picture_;
    SdlGraphics graphics_;
};

}  // namespace engine
