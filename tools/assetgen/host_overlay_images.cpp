/*
 * Draws three flat images for an overlay and saves them under "desktop_host/". Each drawing
 * function lays its shape around the origin, a little smaller than the image where rounded edges
 * or a border need room.
 */
#include "tools/assetgen/host_overlay_images.h"

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr int kCardWidth = 600, kCardHeight = 420;
constexpr int kButtonWidth = 230, kButtonHeight = 84;

void card(cairo_t* cr) {
    // The path stops 4 pixels short of each image edge. The 3 pixel border is centred on the path
    // and reaches 1.5 further out, so 2.5 pixels stay clear.
    double w = kCardWidth - 8, h = kCardHeight - 8;
    roundedRectPath(cr, -w / 2, -h / 2, w, h, 18);
    setColour(cr, rgb(0xf4f5f7));
    cairo_fill_preserve(cr);
    strokeWith(cr, rgb(0x9aa3b0), 3);
}

// White, so that the host tints each button its own colour.
void button(cairo_t* cr) {
    double w = kButtonWidth - 4, h = kButtonHeight - 4;
    roundedRectPath(cr, -w / 2, -h / 2, w, h, 12);
    setColour(cr, rgb(0xffffff));
    cairo_fill(cr);
}

void square(cairo_t* cr) {
    // Covers the 16 by 16 image edge to edge, so no transparent rim shows when it is stretched.
    cairo_rectangle(cr, -8, -8, 16, 16);
    setColour(cr, rgb(0xffffff));
    cairo_fill(cr);
}

}  // namespace

void makeHostOverlayImages(Output& out) {
    saveDrawing(out, "desktop_host/card.png", kCardWidth, kCardHeight, card);
    saveDrawing(out, "desktop_host/button.png", kButtonWidth, kButtonHeight, button);
    saveDrawing(out, "desktop_host/shade.png", 16, 16, square);
}

}  // namespace assetgen
