#include "tools/assetgen/frame_tiles.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"

namespace assetgen {

namespace {

// The outline is a band just outside the solid cells, `bandWidth` map units wide: a dark edge,
// a light core, a dark edge. Every tile is drawn from the distance of its pixels to the solid
// cells, so that strips and corners meet without seams.
constexpr double cellHalf = 32;
constexpr double bandWidth = 7.5;
constexpr double innerEdge = 1.6, outerEdge = 5.9;
const Colour light = rgb(0xffe6a0), dark = rgb(0x7a4712);

// Strips are drawn 0.3 times their image size across the line and centred about 23.65 units
// from the cell centre (between the 23.4 and 23.9 the board uses). Along the line the board
// stretches them to the length it computes, less half the image's length for the strips beside
// holes: a short image keeps those nearly full length.
constexpr double stripAcrossScale = 0.3;
constexpr double stripCentre = 23.65;
constexpr int stripAcrossPixels = 110;
constexpr int stripAlongPixels = 8;

double ramp(double value, double pixel) {
    return std::clamp(value / pixel + 0.5, 0.0, 1.0);
}

// Colour of the band at distance d (units) outside the solid cells; `pixel` is the size of one
// pixel in units, for smooth edges.
Colour bandColour(double d, double pixel) {
    double coverage = ramp(d, pixel) * ramp(bandWidth - d, pixel);
    double core = ramp(d - innerEdge, pixel) * ramp(outerEdge - d, pixel);
    return withAlpha(mix(dark, light, core), coverage);
}

// Fills a canvas pixel by pixel from a distance function of unit coordinates (x right, y up,
// origin at the image centre); a negative distance means inside the solid cells.
void paintDistance(Canvas& canvas, double unitsX, double unitsY,
                   const std::function<double(double, double)>& distance) {
    cairo_surface_flush(canvas.surface());
    unsigned char* data = cairo_image_surface_get_data(canvas.surface());
    int stride = cairo_image_surface_get_stride(canvas.surface());
    double pixel = std::max(unitsX, unitsY);
    for (int py = 0; py < canvas.height(); ++py) {
        auto* row = reinterpret_cast<uint32_t*>(data + py * stride);
        for (int px = 0; px < canvas.width(); ++px) {
            double x = (px + 0.5 - canvas.width() / 2.0) * unitsX;
            double y = (canvas.height() / 2.0 - py - 0.5) * unitsY;
            Colour c = bandColour(distance(x, y), pixel);
            auto channel = [&](double v) { return static_cast<uint32_t>(std::lround(v * c.a * 255)); };
            row[px] = channel(1) << 24 | channel(c.r) << 16 | channel(c.g) << 8 | channel(c.b);
        }
    }
    cairo_surface_mark_dirty(canvas.surface());
}

// A strip: `outward` is +1 when the band lies towards the image's positive axis (up or right).
void makeStrip(Output& out, int tile, bool alongX, int outward) {
    int width = alongX ? stripAlongPixels : stripAcrossPixels;
    int height = alongX ? stripAcrossPixels : stripAlongPixels;
    Canvas canvas(width, height);
    double acrossUnits = stripAcrossScale, alongUnits = 1.0;
    paintDistance(canvas, alongX ? alongUnits : acrossUnits, alongX ? acrossUnits : alongUnits,
                  [=](double x, double y) {
                      double across = alongX ? y : x;
                      return stripCentre + outward * across - cellHalf;
                  });
    canvas.savePng(out, "mapframe/" + std::to_string(tile) + ".png");
}

// Distance outside a cell square centred on the origin.
double outsideCell(double x, double y) {
    double dx = std::max(std::abs(x) - cellHalf, 0.0), dy = std::max(std::abs(y) - cellHalf, 0.0);
    if (dx == 0 && dy == 0) return -1;
    return std::hypot(dx, dy);
}

// An outer corner on a cell: (sx, sy) is the corner's quadrant, e.g. (-1, +1) for top-left.
// Only the neighbourhood of the corner is drawn; the strips carry the sides.
void makeOuterCorner(Output& out, int tile, int sx, int sy) {
    constexpr int size = 80;
    Canvas canvas(size, size);
    paintDistance(canvas, 1, 1, [=](double x, double y) {
        if (x * sx < 20 || y * sy < 20) return -1.0;
        return outsideCell(x, y);
    });
    canvas.savePng(out, "mapframe/" + std::to_string(tile) + ".png");
}

// An inner corner inside a hole, where the two solid neighbours of the hole meet: (sx, sy) is
// the hole's corner, e.g. (-1, +1) for its top-left, with solid cells left of it and above it.
void makeInnerCorner(Output& out, int tile, int sx, int sy) {
    constexpr int size = 64;
    Canvas canvas(size, size);
    paintDistance(canvas, 1, 1, [=](double x, double y) {
        if (x * sx < 14 || y * sy < 14) return -1.0;
        return std::min(cellHalf - x * sx, cellHalf - y * sy);
    });
    canvas.savePng(out, "mapframe/" + std::to_string(tile) + ".png");
}

}  // namespace

void makeFrameTiles(Output& out) {
    makeStrip(out, 2, true, +1);   // top side
    makeStrip(out, 3, true, -1);   // bottom side
    makeStrip(out, 4, false, -1);  // left side
    makeStrip(out, 5, false, +1);  // right side
    makeOuterCorner(out, 6, -1, +1);
    makeOuterCorner(out, 7, +1, +1);
    makeOuterCorner(out, 8, -1, -1);
    makeOuterCorner(out, 9, +1, -1);
    makeInnerCorner(out, 10, -1, +1);
    makeInnerCorner(out, 11, +1, +1);
    makeInnerCorner(out, 12, -1, -1);
    makeInnerCorner(out, 13, +1, -1);
}

}  // namespace assetgen
