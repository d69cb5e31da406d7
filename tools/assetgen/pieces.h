#pragma once

#include <cairo.h>

#include <array>

#include "tools/assetgen/canvas.h"

namespace assetgen {

class Output;

// The six fruit colours in the order of the piece types 1 to 6: red, orange, green, blue,
// yellow, pink. Each also has its own shape (circle, square, triangle, diamond, hexagon,
// heart), so that the pieces read without colour.
const std::array<Colour, 6>& fruitColours();

// Piece drawings in a 128-unit box around the origin (the atlas draws pieces at twice the
// 64 units they cover on the board). `colour` is 1 to 6.
void drawFruit(cairo_t* cr, int colour);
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
