#pragma once

#include <SDL.h>

#include <memory>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_texture_loader.h"

namespace engine {

// An SDL renderer put to the director's service: it loads the textures and draws the frames.
// Construction resets the director and installs both; destruction resets the director again and
// frees the textures before the renderer they belong to. One at a time.
class SdlGraphics {
public:
    // Takes the renderer over.
    explicit SdlGraphics(SDL_Renderer* renderer);
    ~SdlGraphics();
    SdlGraphics(const SdlGraphics&) = delete;
    SdlGraphics& operator=(const SdlGraphics&) = delete;

    SDL_Renderer* renderer() const { return renderer_; }
    SdlRenderer& quads() { return quads_; }
    // Tells the director the output's size, so that the design area fits it.
    void updateFrameSize();
    // Shows what the director drew since the last call: nothing when the screen did not change;
    // on a window with SDL's software renderer only the areas that changed.
    void presentDrawnChanges();

private:
    SDL_Renderer* renderer_;
    std::shared_ptr<SdlTextureLoader> loader_;
    SdlRenderer quads_;
};

}  // namespace engine
