#pragma once

#include <cairo.h>

#include <array>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/fruits.h"

namespace assetgen {

class Output;

// Piece drawings in a 128-unit box around the origin, as the fruits'.
// A special fruit by its modifier: 1 area bomb, 2 row remover, 3 column remover.
void drawSpecialPiece(cairo_t* cr, int colour, int modifier);
void drawColourBomb(cairo_t* cr);
void drawStarPiece(cairo_t* cr);
// The padlock of a locked piece in its two parts, which the lock's effect flies apart: the body
// is centred on the origin (48 units wide) and the shackle stands on it.
void drawLockShackle(cairo_t* cr);
void drawLockBody(cairo_t* cr);

// The piece atlas "map/elements/game_elements.plist" and its texture.
void makePieces(Output& out);

}  // namespace assetgen
