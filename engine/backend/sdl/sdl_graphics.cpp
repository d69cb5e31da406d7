#include "engine/backend/sdl/sdl_graphics.h"

#include <vector>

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
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0) {
        Director::instance().setFrameSize(static_cast<float>(width), static_cast<float>(height));
    }
    // SDL's software renderer draws a window into the window's surface, which a new size
    // replaces: quads are blended into it directly, as into an offscreen picture.
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (quads_.isSoftware() && window) quads_.setTarget(SDL_GetWindowSurface(window));
}

void SdlGraphics::presentDrawnChanges() {
    FrameChanges drawn = Director::instance().takeDrawnChanges();
    if (!drawn.any()) return;
    SDL_Window* window = SDL_RenderGetWindow(renderer_);
    if (drawn.whole || !quads_.isSoftware() || !window) {
        SDL_RenderPresent(renderer_);
        return;
    }
    // The software renderer's present copies the whole surface to the screen.
    SDL_RenderFlush(renderer_);
    std::vector<SDL_Rect> rects;
    for (const Rect& area : drawn.areas) {
        SDL_Rect rect = quads_.outputRect(area);
        if (!SDL_RectEmpty(&rect)) rects.push_back(rect);
    }
    if (!rects.empty()) SDL_UpdateWindowSurfaceRects(window, rects.data(), static_cast<int>(rects.size()));
}

}  // namespace engine
