#pragma once

#include "tools/assetgen/canvas.h"

namespace assetgen {

class Output;

// Icons of the in-game props and pre-level boosters ("images_res/tools_*"), and our small kit
// of panels, buttons and icons for the layouts ("images_res/ui/").
void makeIcons(Output& out);

// The kit's panel and pill button, around the origin, for art of other sizes in the same look.
void drawPanel(cairo_t* cr, double w, double h);
void drawButton(cairo_t* cr, double w, double h, Colour colour);
// The kit's coin, 64 units across.
void drawCoin(cairo_t* cr);
// The icon of pre-level booster 1 to 3 (1005 to 1007), 128 units across.
void drawBoosterIcon(cairo_t* cr, int booster);

}  // namespace assetgen
