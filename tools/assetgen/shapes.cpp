/*
 * Builds outlines and paints glossy shapes with cairo. The path functions add closed outlines to
 * the current path and leave painting to the caller, while drawBadge and drawCandy stack layers
 * from the shadow upwards. Painting normally uses up the path, so a shape is passed as a callable
 * that can be replayed for the next layer. Lengths are in user units with y growing downwards.
 */
#include "tools/assetgen/shapes.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

// Divides by the distance, so the two points must differ.
Point unit(Point from, Point to) {
    double dx = to.x - from.x, dy = to.y - from.y;
    double length = std::hypot(dx, dy);
    return {dx / length, dy / length};
}

}  // namespace

std::vector<Point> regularPolygon(int sides, double radius, double rotationDegrees) {
    std::vector<Point> points;
    for (int i = 0; i < sides; ++i) {
        // The -90 degrees put the first corner at the top, and later ones follow clockwise on
        // screen: four sides without rotation give top, right, bottom, left.
        double angle = (rotationDegrees - 90.0) * pi / 180.0 + 2 * pi * i / sides;
        points.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return points;
}

std::vector<Point> starPolygon(int points, double outer, double inner) {
    std::vector<Point> result;
    for (int i = 0; i < points * 2; ++i) {
        // Five points give ten corners 36 degrees apart, starting with an outer tip at the top.
        double angle = -pi / 2 + pi * i / points;
        double radius = i % 2 == 0 ? outer : inner;
        result.push_back({radius * std::cos(angle), radius * std::sin(angle)});
    }
    return result;
}

// Each corner becomes an arc of `radius` tangent to both of its edges.
void roundedPolygonPath(cairo_t* cr, const std::vector<Point>& points, double radius) {
    size_t n = points.size();
    // Without a new sub-path, cairo would join the first arc by a line to the point that was
    // current before.
    cairo_new_sub_path(cr);
    for (size_t i = 0; i < n; ++i) {
        Point prev = points[(i + n - 1) % n], cur = points[i], next = points[(i + 1) % n];
        Point toPrev = unit(cur, prev), toNext = unit(cur, next);
        double cosine = toPrev.x * toNext.x + toPrev.y * toNext.y;
        // Rounding can push the cosine just past 1, where acos gives NaN.
        double half = std::acos(std::clamp(cosine, -1.0, 1.0)) / 2;
        Point bisector = unit({0, 0}, {toPrev.x + toNext.x, toPrev.y + toNext.y});
        // At a right angle `half` is 45 degrees: with radius 10 the centre lies 14.14 from the
        // corner, and the arc touches both edges 10 from it. An edge must be long enough for the
        // tangents at both its ends.
        double toCentre = radius / std::sin(half);
        Point centre{cur.x + bisector.x * toCentre, cur.y + bisector.y * toCentre};
        double tangent = radius / std::tan(half);
        Point start{cur.x + toPrev.x * tangent, cur.y + toPrev.y * tangent};
        Point end{cur.x + toNext.x * tangent, cur.y + toNext.y * tangent};
        double a0 = std::atan2(start.y - centre.y, start.x - centre.x);
        double a1 = std::atan2(end.y - centre.y, end.x - centre.x);
        // The sign tells which way the outline bends. A star's inner corners bend against its tips
        // and need the arc run backwards. The straight edges come from cairo, which joins one arc
        // to the next by a line.
        double turn = (cur.x - prev.x) * (next.y - cur.y) - (cur.y - prev.y) * (next.x - cur.x);
        if (turn > 0)
            cairo_arc(cr, centre.x, centre.y, radius, a0, a1);
        else
            cairo_arc_negative(cr, centre.x, centre.y, radius, a0, a1);
    }
    cairo_close_path(cr);
}

void roundedRectPath(cairo_t* cr, double x, double y, double w, double h, double radius) {
    roundedPolygonPath(cr, {{x, y}, {x + w, y}, {x + w, y + h}, {x, y + h}}, radius);
}

void circlePath(cairo_t* cr, double cx, double cy, double radius) {
    cairo_new_sub_path(cr);
    cairo_arc(cr, cx, cy, radius, 0, 2 * pi);
    cairo_close_path(cr);
}

void ellipsePath(cairo_t* cr, double x, double y, double rx, double ry, double angle) {
    // Points are transformed as they are added, and restoring keeps the path, so a later stroke
    // has an even width.
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_scale(cr, rx, ry);
    circlePath(cr, 0, 0, 1);
    cairo_restore(cr);
}

void dropShadow(cairo_t* cr, const ShapePath& shape, double alpha) {
    cairo_save(cr);
    cairo_translate(cr, 0, 5);
    shape(cr);
    // Widens the shadow by 3 units around the shape; the path must survive this for the fill
    // below.
    strokeWith(cr, {0, 0, 0, alpha * 0.7}, 6, true);
    cairo_set_source_rgba(cr, 0, 0, 0, alpha);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawBadge(cairo_t* cr, double radius, Colour colour) {
    dropShadow(
        cr, [radius](cairo_t* c) { circlePath(c, 0, -2, radius); }, 0.3);
    cairo_pattern_t* fill =
        linearGradient(0, -radius, 0, radius, {{0, lighter(colour, 0.3)}, {1, darker(colour, 0.15)}});
    circlePath(cr, 0, 0, radius);
    fillWith(cr, fill, true);
    strokeWith(cr, {1, 1, 1}, radius > 30 ? 4 : 3.5);
    // For radius 40 the gloss spans y from -29.6 to -4, inside the upper half.
    ellipsePath(cr, 0, -radius * 0.42, radius * 0.63, radius * 0.32, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

void drawCandy(cairo_t* cr, const ShapePath& shape, Colour base, Point sparkle) {
    dropShadow(cr, shape, 0.22);

    // Body: lit from the upper left.
    cairo_pattern_t* body = radialGradient(
        -18, -24, 4, -6, -6, 78, {{0.0, lighter(base, 0.55)}, {0.45, base}, {1.0, darker(base, 0.38)}});
    shape(cr);
    fillWith(cr, body);

    cairo_save(cr);
    // Clipping uses up the path, hence the shape again below. It hides the outer half of the
    // 14-unit stroke, leaving a band 7 units wide inside the edge.
    shape(cr);
    cairo_clip(cr);
    // Rim light along the lower edge, as light through coloured sugar.
    cairo_pattern_t* rim = linearGradient(
        0, -10, 0, 60,
        {{0.0, withAlpha(lighter(base, 0.6), 0.0)}, {1.0, withAlpha(lighter(base, 0.6), 0.75)}});
    shape(cr);
    cairo_set_source(cr, rim);
    cairo_set_line_width(cr, 14);
    cairo_stroke(cr);
    cairo_pattern_destroy(rim);
    // Gloss over the upper half.
    ellipsePath(cr, -8, -26, 34, 19, -0.35);
    cairo_pattern_t* gloss = linearGradient(0, -46, 0, -6, {{0.0, {1, 1, 1, 0.85}}, {1.0, {1, 1, 1, 0.05}}});
    fillWith(cr, gloss);
    cairo_restore(cr);

    // Stroked after the clip is lifted, or the outer half of the outline would be cut off.
    shape(cr);
    setColour(cr, darker(base, 0.5));
    cairo_set_line_width(cr, 4.5);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);

    drawSparkle(cr, sparkle.x, sparkle.y, 10, {1, 1, 1, 0.95});
}

void drawSparkle(cairo_t* cr, double x, double y, double size, Colour colour) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_move_to(cr, 0, -size);
    // Both control points sit near the centre and pull the side inwards: for size 10 its middle
    // passes 2.15 right of and 2.15 above the centre.
    cairo_curve_to(cr, size * 0.12, -size * 0.12, size * 0.12, -size * 0.12, size, 0);
    cairo_curve_to(cr, size * 0.12, size * 0.12, size * 0.12, size * 0.12, 0, size);
    cairo_curve_to(cr, -size * 0.12, size * 0.12, -size * 0.12, size * 0.12, -size, 0);
    cairo_curve_to(cr, -size * 0.12, -size * 0.12, -size * 0.12, -size * 0.12, 0, -size);
    cairo_close_path(cr);
    setColour(cr, colour);
    cairo_fill(cr);
    cairo_restore(cr);
}

void drawGlow(cairo_t* cr, double x, double y, double radius, Colour colour) {
    cairo_pattern_t* glow = radialGradient(
        x, y, 0, x, y, radius,
        {{0.0, colour}, {0.4, withAlpha(colour, colour.a * 0.45)}, {1.0, withAlpha(colour, 0.0)}});
    cairo_set_source(cr, glow);
    // The circle ends where the gradient reaches zero alpha, so no edge shows.
    circlePath(cr, x, y, radius);
    cairo_fill(cr);
    cairo_pattern_destroy(glow);
}

}  // namespace assetgen
