/*
 * Runs the director's frames into an SDL surface and reads them back as colours or a PNG file. The
 * surface is made first, then a software renderer over it, and the quad renderer gets the same
 * surface as its target. Each step ticks the director and then presents, so the pixels are read
 * after it.
 */
#include "engine/backend/sdl/offscreen_backend.h"

#include <SDL_image.h>

#include "engine/base/log.h"

namespace engine {

namespace {

SDL_Surface* newPicture(Size pixels) {
    SDL_Surface* picture = SDL_CreateRGBSurfaceWithFormat(
        0, static_cast<int>(pixels.width), static_cast<int>(pixels.height), 32, SDL_PIXELFORMAT_RGB888);
    if (!picture) log("cannot make an offscreen picture: %s", SDL_GetError());
    return picture;
}

SDL_Renderer* softwareRenderer(SDL_Surface* picture) {
    if (!picture) return nullptr;
    SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(picture);
    if (!renderer) log("cannot make a software renderer: %s", SDL_GetError());
    return renderer;
}

}  // namespace

OffscreenBackend::OffscreenBackend(Size pixels)
    : picture_(newPicture(pixels)), graphics_(softwareRenderer(picture_.get())) {
    graphics_.quads().setTarget(picture_.get());
}

void OffscreenBackend::step(float dt) {
    Director::instance().tick(dt);
    // With no window here, a changed frame goes through SDL_RenderPresent, which flushes queued
    // drawing into the picture.
    graphics_.presentDrawnChanges();
}

void OffscreenBackend::advance(int frames) {
    for (int i = 0; i < frames; ++i) step();
}

SDL_Color OffscreenBackend::pixel(int x, int y) const {
    SDL_Surface* p = picture_.get();
    if (!p || x < 0 || y < 0 || x >= p->w || y >= p->h) return {0, 0, 0, 255};
    // The pitch counts bytes and a pixel takes four: with a pitch of 2560, pixel (3, 2) is at
    // index 2 * 640 + 3 = 1283.
    uint32_t value = static_cast<const uint32_t*>(p->pixels)[y * (p->pitch / 4) + x];
    SDL_Color color;
    SDL_GetRGBA(value, p->format, &color.r, &color.g, &color.b, &color.a);
    return color;
}

bool OffscreenBackend::savePng(const std::string& path) const {
    // The frame may have been drawn by a director ticked from elsewhere (vintaro-sim --pictures).
    SDL_RenderPresent(graphics_.renderer());
    if (picture_ && IMG_SavePNG(picture_.get(), path.c_str()) == 0) return true;
    log("cannot write the screenshot %s: %s", path.c_str(), picture_ ? IMG_GetError() : "no picture");
    return false;
}

}  // namespace engine
