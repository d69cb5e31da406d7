#pragma once

#include <SDL.h>

#include "engine/render/texture.h"

namespace engine {

// Decodes PNG and JPEG files with SDL_image into SdlImages (the handles of the textures) of one
// SDL renderer, smoothly scaled.
class SdlTextureLoader : public TextureLoader {
public:
    explicit SdlTextureLoader(SDL_Renderer* renderer);

    std::optional<LoadedImage> load(const std::string& fullPath) override;
    void release(void* handle) override;
    // For the renderer's last moments: SDL frees the textures still alive along with it, so they
    // must not be freed again later.
    void detach() { renderer_ = nullptr; }

private:
    SDL_Renderer* renderer_;
    bool software_;
};

}  // namespace engine
