/*
 * Connects an SDL renderer to the director and, on destruction, disconnects the director and
 * detaches the loader before destroying the renderer they depend on.
 */
#include "engine/backend/sdl/sdl_graphics.h"

#include "engine/scene/director.h"

namespace engine {

SdlGraphics::SdlGraphics(SDL_Renderer* renderer)
    : renderer_(renderer), loader_(std::make_shared<SdlTextureLoader>(renderer)), quads_(renderer) {
    Director& director = Director::instance();
    director.reset();
    director.textureCache().setLoader(loader_);
    director.setRenderer(&quads_);
    updateFrameSize();
}

SdlGraphics::~SdlGraphics() {
    Director& director = Director::instance();
    director.reset();
    director.setRenderer(nullptr);
    director.textureCache().setLoader(nullptr);
    loader_->detach();
    SDL_DestroyRenderer(renderer_);
}

void SdlGraphics::updateFrameSize() {
    int width = 0, height = 0;
    // A failed query or an empty output leaves the director with its previous frame size.
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0) {
        Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
}

}  // namespace engine
