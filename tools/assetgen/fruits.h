#pragma once

#include <cairo.h>

#include <array>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

// The six fruits, in the order of the piece types 1 to 6: apple, orange, pear, grapes, lemon and
// cherries. Each has a silhouette of its own and a colour chosen to stay apart from the others
// under the common colour blindnesses and in greyscale (tests/assets checks both).
const std::array<Colour, 6>& fruitColours();
const char* fruitName(int colour);

// Drawn in a 128-unit box around the origin (the atlas draws pieces at twice the 64 units they
// cover on the board). `colour` is 1 to 6.
void drawFruit(cairo_t* cr, int colour);
// The fruit's body without stem and leaf: what stripes are clipped to.
ShapePath fruitShape(int colour);
// One smooth contour around the body, for wrappers: the body itself but for the bunch of grapes
// and the pair of cherries.
ShapePath fruitOutline(int colour);

}  // namespace assetgen
