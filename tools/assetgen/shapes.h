#pragma once

#include <cairo.h>

#include <cstdint>
#include <functional>
#include <vector>

#include "tools/assetgen/canvas.h"

namespace assetgen {

struct Point {
    double x = 0, y = 0;
};

// Deterministic pseudo-random numbers for laying out decorations.
class Scatter {
public:
    explicit Scatter(uint32_t seed) : state_(seed) {}
    double next() {
        state_ = state_ * 1664525u + 1013904223u;
        return (state_ >> 8) / 16777216.0;
    }
    double range(double low, double high) { return low + (high - low) * next(); }

private:
    uint32_t state_;
};

// Adds a closed shape to the current path of a context.
using ShapePath = std::function<void(cairo_t*)>;

std::vector<Point> regularPolygon(int sides, double radius, double rotationDegrees);
std::vector<Point> starPolygon(int points, double outer, double inner);
void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& points, double radius);
void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius);
void circlePath(cairo_t* cr, double cx, double cy, double radius);
// An ellipse around (x, y), turned by `angle` radians.
void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle);

// The shape once more, a little lower, soft and dark: the shadow under what is drawn next.
void dropShadow(cairo_t* cr, const ShapePath& shape, double alpha);
// A round glossy badge with a white rim: the ground of round buttons and marks.
void drawBadge(cairo_t* cr, double radius, Colour colour);

// A glossy hard-candy look for a shape around the origin: soft shadow, gradient body, rim
// light, gloss, outline and a twinkle at `sparkle`, laid out for a 128-unit frame.
void drawCandy(cairo_t* cr, const ShapePath& shape, Colour base, Point sparkle);

// A four-pointed twinkle.
void drawSparkle(cairo_t* cr, double x, double y, double size, Colour colour);
// A round soft glow fading to transparent.
void drawGlow(cairo_t* cr, double x, double y, double radius, Colour colour);

}  // namespace assetgen
