#pragma once

#include <SDL.h>

#include <cstdint>

namespace engine {

// True when fillOnto can draw into `into`: 32 bits a pixel with red, green and blue where
// ARGB8888 has them, no alpha.
bool canDrawOnto(const SDL_Surface* into);
// True when blendOnto can draw `from` into `into`: both 32 bits a pixel with red, green and blue
// where ARGB8888 has them, `into` without alpha.
bool canBlendOnto(const SDL_Surface* into, const SDL_Surface* from);

// Draws `source` of `from`, unscaled, with its top-left corner at `at` in `into`, inside `clip`:
// copied, or blended by its alpha times `opacity` when `blend`. A plain loop that the compiler
// vectorises, several times faster than SDL's blitters; channels are off by one at most.
void blendOnto(SDL_Surface* into, const SDL_Rect& clip, const SDL_Surface* from, SDL_Rect source,
               SDL_Point at, uint8_t opacity, bool blend);

// Fills `area` of `into`, inside `clip`, with `colour`, blended by its alpha. `into` as for
// blendOnto.
void fillOnto(SDL_Surface* into, const SDL_Rect& clip, const SDL_Rect& area, SDL_Color colour);

}  // namespace engine
