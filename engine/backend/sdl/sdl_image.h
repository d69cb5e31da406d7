#pragma once

#include <SDL.h>

#include <map>
#include <set>
#include <tuple>

#include "engine/base/geometry.h"

namespace engine {

// A texture and a surface over the same pixels: SDL's software renderer keeps a texture's
// pixels in a surface of its own, which a streaming texture lets us reach.
struct SharedPixels {
    SDL_Texture* texture = nullptr;  // nullptr when it cannot be made (SDL_GetError says why)
    SDL_Surface* pixels = nullptr;
};
// The colour of every pixel of `picture`, when they all have one (32 bits a pixel).
bool oneColour(const SDL_Surface* picture, SDL_Color& colour);
// Scales `part` of `from` to all of `into` (same pixel format) smoothly; false when it cannot.
bool stretchSmoothly(SDL_Surface* from, const SDL_Rect* part, SDL_Surface* into);
// `picture` moved into a texture of a software renderer, with no second copy kept; frees it.
SharedPixels shareWithTexture(SDL_Renderer* renderer, SDL_Surface* picture);

// A picture loaded for an SDL renderer: its texture and, for SDL's software renderer, its pixels
// and copies of parts of it made upright and scaled to the sizes they are drawn at. The software
// renderer would otherwise rescale, through scratch surfaces, on every draw (most of a frame's
// cost), and it misreads a part stored turned when it is drawn as an upright rectangle.
class SdlImage {
public:
    // Takes both over; `pixels` may be null (accelerated renderers scale for free). On the
    // software renderer they share their pixels (shareWithTexture).
    SdlImage(SDL_Renderer* renderer, SDL_Texture* texture, SDL_Surface* pixels);
    ~SdlImage();
    SdlImage(const SdlImage&) = delete;
    SdlImage& operator=(const SdlImage&) = delete;

    // A picture of one colour, drawn as a fill: it has neither texture nor pixels.
    static SdlImage* filled(SDL_Color colour);
    const SDL_Color* fillColour() const { return filled_ ? &fill_ : nullptr; }

    SDL_Texture* texture() const { return texture_; }
    // Has an alpha channel, so drawing it needs blending.
    bool transparent() const { return transparent_; }

    // Where to copy a part of the picture from to show it upright at a size.
    struct Upright {
        SDL_Texture* texture = nullptr;  // nullptr: no upright source yet, draw it as triangles
        SDL_Surface* pixels = nullptr;   // the same pixels, on the software renderer
        SDL_Rect source{};               // what to copy from either
        bool toSize = false;             // the source has the size asked for
    };
    // For a part (texture rectangle and rotated flag as in a Quad) at width x height pixels: the
    // picture itself when it can be copied as it is (SDL scales it), else a copy made upright and
    // to size. A part that needs a copy gets one the second time it is asked for at that size,
    // so that sizes that change every frame (a pulse, particles) are not copied each time.
    Upright upright(const Rect& part, bool rotated, int width, int height);

    // For a renderer about to go: it frees its textures itself.
    void abandonTextures();

private:
    using Key = std::tuple<int, int, int, int, bool, int, int>;  // part, rotated, size
    struct Copy {
        SDL_Texture* texture;
        SDL_Surface* pixels;
    };
    Copy makeCopy(SDL_Rect part, bool rotated, int width, int height);
    void dropCopies();

    SDL_Renderer* renderer_;
    SDL_Texture* texture_;
    SDL_Surface* pixels_;
    bool transparent_;
    bool filled_ = false;
    SDL_Color fill_{};
    std::map<Key, Copy> copies_;
    std::set<Key> askedOnce_;
    long copiedPixels_ = 0;
};

}  // namespace engine
