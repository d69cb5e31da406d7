/*
 * Blends or copies 32-bit pixels straight into a surface's memory, in integer arithmetic. fillOnto
 * and blendOnto first clip the target rectangle, then work row by row, and blended pixels end in
 * the same mixing step. Neither checks its surfaces, so canDrawOnto or canBlendOnto must have
 * answered true beforehand.
 */
#include "engine/backend/sdl/surface_blend.h"

#include <algorithm>
#include <cstring>

namespace engine {

namespace {

constexpr Uint32 kRed = 0x00ff0000, kGreen = 0x0000ff00, kBlue = 0x000000ff;

// `alpha` runs from 0 to 256, so that full alpha gives the source exactly. Red and blue are
// worked on together, green apart.
inline Uint32 over(Uint32 d, Uint32 s, Uint32 alpha) {
    Uint32 redBlue = d & 0xff00ff, green = d & 0xff00;
    // A negative difference wraps around as unsigned, and the mask drops the bits that spill
    // between channels. Green 100 towards 200 at alpha 128 gives 100 + (100 * 128 >> 8) = 150.
    redBlue = (redBlue + ((((s & 0xff00ff) - redBlue) * alpha) >> 8)) & 0xff00ff;
    green = (green + ((((s & 0xff00) - green) * alpha) >> 8)) & 0xff00;
    return 0xff000000 | redBlue | green;
}

// `opaque` is 255 for a source without alpha (its top byte is then any value), else 0.
void blendRow(Uint32* __restrict out, const Uint32* __restrict in, int count, Uint32 opacity, Uint32 opaque) {
    for (int i = 0; i < count; ++i) {
        Uint32 alpha = (((in[i] >> 24) | opaque) * (opacity + 1)) >> 8;
        // Stretches 0..255 to 0..256: 255 becomes 256, 128 becomes 129 and 127 stays, so an opaque
        // pixel at full opacity replaces what was there.
        out[i] = over(out[i], in[i], alpha + (alpha >> 7));
    }
}

Uint32* row(SDL_Surface* s, int y) {
    return reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
}
const Uint32* row(const SDL_Surface* s, int y) {
    return reinterpret_cast<const Uint32*>(static_cast<const Uint8*>(s->pixels) + y * s->pitch);
}

bool rgbLayout(const SDL_PixelFormat* f) {
    return f->BytesPerPixel == 4 && f->Rmask == kRed && f->Gmask == kGreen && f->Bmask == kBlue;
}

}  // namespace

void fillOnto(SDL_Surface* into, const SDL_Rect& clip, const SDL_Rect& area, SDL_Color colour) {
    SDL_Rect shown;
    if (!SDL_IntersectRect(&area, &clip, &shown)) return;
    Uint32 pixel = (Uint32{colour.r} << 16) | (Uint32{colour.g} << 8) | colour.b;
    Uint32 alpha = colour.a + (colour.a >> 7);
    for (int y = 0; y < shown.h; ++y) {
        Uint32* out = row(into, shown.y + y) + shown.x;
        for (int x = 0; x < shown.w; ++x) out[x] = over(out[x], pixel, alpha);
    }
}

bool canDrawOnto(const SDL_Surface* into) {
    // Surfaces that need locking are refused because the drawing loops reach the pixels without
    // taking a lock.
    return into && rgbLayout(into->format) && into->format->Amask == 0 && !SDL_MUSTLOCK(into);
}

bool canBlendOnto(const SDL_Surface* into, const SDL_Surface* from) {
    return canDrawOnto(into) && from && rgbLayout(from->format) &&
           (from->format->Amask == 0 || from->format->Amask == 0xff000000) && !SDL_MUSTLOCK(from);
}

void blendOnto(SDL_Surface* into, const SDL_Rect& clip, const SDL_Surface* from, SDL_Rect source,
               SDL_Point at, uint8_t opacity, bool blend) {
    SDL_Rect placed{at.x, at.y, source.w, source.h};
    SDL_Rect shown;
    if (!SDL_IntersectRect(&placed, &clip, &shown)) return;
    // What the clip cuts off at the left or top is skipped in the source too: source.x 10 placed
    // at -5, with a clip from 0, starts reading at 15. Only the target is clipped, so `source`
    // must lie inside `from`.
    int left = source.x + shown.x - at.x, top = source.y + shown.y - at.y;
    Uint32 opaque = from->format->Amask ? 0 : 255;
    for (int y = 0; y < shown.h; ++y) {
        Uint32* out = row(into, shown.y + y) + shown.x;
        const Uint32* in = row(from, top + y) + left;
        if (blend) {
            blendRow(out, in, shown.w, opacity, opaque);
        } else {
            std::memcpy(out, in, shown.w * sizeof(Uint32));
        }
    }
}

}  // namespace engine
