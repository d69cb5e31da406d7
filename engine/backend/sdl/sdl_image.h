#pragma once

#include <SDL.h>

#include <map>
#include <tuple>

#include "engine/base/geometry.h"

namespace engine {

// A picture loaded for an SDL renderer: its texture and, for SDL's software renderer, its pixels
// and copies of parts of it made upright and scaled to the sizes they are drawn at. The software
// renderer would otherwise rescale, through scratch surfaces, on every draw (most of a frame's
// cost), and it misreads a part stored turned when it is drawn as an upright rectangle.
class SdlImage {
  public:
    // Takes both over; `pixels` may be null (accelerated renderers scale for free).
    SdlImage(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* pixels);
    ~SdlImage();
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    SDL_Texture* texture() const { return texture_; }
    // Has an alpha channel, so drawing it needs blending.
    bool transparent() const { return transparent_; }

    // Where to copy a part of the picture from (texture rectangle and rotated flag as in a Quad)
    // to show it upright at width x height pixels: the texture itself when it can be copied as it
    // is, else a copy made upright and to size; `source` is set to the rectangle to copy. nullptr
    // when neither can be had (a turned part on an accelerated renderer: draw it as triangles).
    SDL_Texture* uprightTexture(const Rect& part, bool rotated, int width, int height, SDL_Rect& source);

    // For a renderer about to go: it frees its textures itself.
    void abandonTextures();

  private:
    using Key = std::tuple<int, int, int, int, bool, int, int>;  // part, rotated, size
    SDL_Texture* makeCopy(SDL_Rect part, bool rotated, int width, int height);
    void dropCopies();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Surface* pixels_;
    bool transparent_;
    std::map<Key, SDL_Texture*> copies_;
    long copiedPixels_ = 0;
};

}  // namespace engine
