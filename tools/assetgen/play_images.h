#pragma once

#include <cairo.h>

namespace assetgen {

class Output;
class Typeface;

// The pictures of the play display, the level intro, the win and lose dialogs and the rewards
// (under "games/images_out/").
void makePlayImages(Output& out, const Typeface& typeface);

// The display's grounds, painted into the play background (720 x 1280, y down) so that the
// software renderer copies them with it instead of blending them every frame.
void paintDisplayGrounds(cairo_t* cr);

}  // namespace assetgen
