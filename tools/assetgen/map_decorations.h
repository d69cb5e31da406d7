#pragma once

#include <cairo.h>

#include <string>

namespace assetgen {

class Output;

// The decorations and landmarks of the lands (map_themes.h), each drawn around its picture's
// centre, standing on the lower part of it.
void makeMapDecorations(Output& out);

// A shape filled from a lighter top to a darker bottom of `colour`, with a dark outline.
void paintShape(cairo_t* cr, double top, double bottom, unsigned colour, double outline = 3);

}  // namespace assetgen
