/*
 * Draws six fruits, chosen by a colour number from 1 to 6, around the origin with y pointing down;
 * the bodies stay within about 62 units of it. The path functions only append an outline to the
 * cairo context, and the drawing functions fill and stroke such outlines in layers. Callers can
 * take a fruit's exact outline, a simpler one without the gaps between berries, or have the whole
 * fruit painted. The colour number links the colour table, the name table and every switch, so a
 * change of order has to be made in all of them.
 */
#include "tools/assetgen/fruits.h"

#include <cmath>
#include <numbers>

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

const Colour leafGreen = rgb(0x3f9b2c);
const Colour stemBrown = rgb(0x6b4423);

// Centre and radius, in the same units as the fruit outlines.
struct Berry {
    double x, y, radius;
};

// Grapes hang in rows, the top ones behind; drawn in this order.
const Berry grapes[] = {{-30, -24, 15.5}, {-10, -26, 15.5}, {10, -26, 15.5}, {30, -24, 15.5}, {-20, -2, 15.5},
                        {0, -3, 15.5},    {20, -2, 15.5},   {-10, 20, 15.5}, {10, 20, 15.5},  {0, 41, 15.5}};
// The centres are about 46.4 apart, less than two radii (52), so the cherries overlap and the
// right one, drawn second, lies in front.
const Berry cherries[] = {{-23, 26, 26}, {23, 20, 26}};

// Starts in the dip at the top and runs down the left side; the right half repeats the same
// control points with x negated, so edit both halves together.
void applePath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -34);
    cairo_curve_to(cr, -8, -50, -30, -54, -44, -44);
    cairo_curve_to(cr, -60, -32, -60, 0, -52, 20);
    cairo_curve_to(cr, -44, 42, -26, 56, -12, 54);
    cairo_curve_to(cr, -6, 53, -3, 49, 0, 49);
    cairo_curve_to(cr, 3, 49, 6, 53, 12, 54);
    cairo_curve_to(cr, 26, 56, 44, 42, 52, 20);
    cairo_curve_to(cr, 60, 0, 60, -32, 44, -44);
    cairo_curve_to(cr, 30, -54, 8, -50, 0, -34);
    cairo_close_path(cr);
}

void pearPath(cairo_t* cr) {
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, -48);
    cairo_curve_to(cr, 9, -48, 14, -40, 15, -28);
    cairo_curve_to(cr, 17, -12, 43, -2, 44, 26);
    cairo_curve_to(cr, 45, 48, 26, 59, 0, 59);
    cairo_curve_to(cr, -26, 59, -45, 48, -44, 26);
    cairo_curve_to(cr, -43, -2, -17, -12, -15, -28);
    cairo_curve_to(cr, -14, -40, -9, -48, 0, -48);
    cairo_close_path(cr);
}

// A lemon lies tilted, with a nub at each end.
void lemonPath(cairo_t* cr) {
    cairo_save(cr);
    // Cairo transforms points as they are added, so the tilt stays in the path after the restore.
    // The right nub at (62, 0) ends up near (58, -21), where drawFruit attaches the leaf.
    cairo_rotate(cr, -0.35);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, -62, 0);
    cairo_curve_to(cr, -55, -3, -52, -40, 0, -41);
    cairo_curve_to(cr, 52, -40, 55, -3, 62, 0);
    cairo_curve_to(cr, 55, 3, 52, 40, 0, 41);
    cairo_curve_to(cr, -52, 40, -55, 3, -62, 0);
    cairo_close_path(cr);
    cairo_restore(cr);
}

// N is deduced from the array, so berries can be added to a bunch without keeping a count.
template <size_t N>
void berriesPath(cairo_t* cr, const Berry (&berries)[N]) {
    for (const Berry& b : berries) circlePath(cr, b.x, b.y, b.radius);
}

// A leaf from its stalk at (x, y), pointing along `angle`.
void drawLeaf(cairo_t* cr, double x, double y, double length, double angle) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_rotate(cr, angle);
    cairo_new_sub_path(cr);
    cairo_move_to(cr, 0, 0);
    cairo_curve_to(cr, length * 0.3, -length * 0.42, length * 0.75, -length * 0.36, length, 0);
    cairo_curve_to(cr, length * 0.75, length * 0.36, length * 0.3, length * 0.42, 0, 0);
    cairo_close_path(cr);
    cairo_pattern_t* body = linearGradient(0, -length * 0.4, 0, length * 0.4,
                                           {{0, lighter(leafGreen, 0.35)}, {1, darker(leafGreen, 0.2)}});
    // The outline has to survive the fill, because the rim is stroked along the same path.
    fillWith(cr, body, true);
    strokeWith(cr, darker(leafGreen, 0.55), 3);
    cairo_move_to(cr, length * 0.12, 0);
    cairo_line_to(cr, length * 0.85, 0);
    strokeWith(cr, withAlpha(darker(leafGreen, 0.5), 0.8), 2);
    cairo_restore(cr);
}

// The bend serves as both control points, so the curve is pulled towards it without reaching it:
// halfway along, the point is 1/8 from, 3/4 bend and 1/8 to. For the apple that gives y = -4.5 -
// 37.5 - 7.5 = -49.5.
void drawStem(cairo_t* cr, Point from, Point bend, Point to) {
    cairo_move_to(cr, from.x, from.y);
    cairo_curve_to(cr, bend.x, bend.y, bend.x, bend.y, to.x, to.y);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The wider dark stroke goes first and keeps the path; the 4.5 stroke over it leaves a rim of
    // 1.75 on each side.
    strokeWith(cr, darker(stemBrown, 0.45), 8, true);
    strokeWith(cr, stemBrown, 4.5);
}

// A small glossy ball: a grape or a cherry.
void drawBerry(cairo_t* cr, const Berry& b, Colour base) {
    double r = b.radius;
    circlePath(cr, b.x, b.y, r);
    cairo_pattern_t* body = radialGradient(b.x - r * 0.35, b.y - r * 0.4, r * 0.1, b.x, b.y, r * 1.05,
                                           {{0, lighter(base, 0.5)}, {0.5, base}, {1, darker(base, 0.35)}});
    fillWith(cr, body, true);
    strokeWith(cr, darker(base, 0.55), 3.5);
    ellipsePath(cr, b.x - r * 0.3, b.y - r * 0.45, r * 0.42, r * 0.22, -0.5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.7);
    cairo_fill(cr);
}

template <size_t N>
void drawBerries(cairo_t* cr, const Berry (&berries)[N], Colour base) {
    // The shadow is made once from the whole bunch and before any berry, so it cannot fall on
    // berries already painted.
    dropShadow(
        cr, [&](cairo_t* c) { berriesPath(c, berries); }, 0.22);
    for (const Berry& b : berries) drawBerry(cr, b, base);
}

// Pits in the orange's peel.
void drawPeel(cairo_t* cr, Colour base) {
    Scatter scatter(7);
    cairo_save(cr);
    circlePath(cr, 0, 3, 50);
    cairo_clip(cr);
    for (int i = 0; i < 34; ++i) {
        // The square root spreads the pits evenly over the disc instead of crowding them in the
        // middle: a draw of 0.25 gives distance 23, half the radius, which encloses a quarter of
        // the area.
        double angle = scatter.range(0, 2 * pi), distance = 46 * std::sqrt(scatter.next());
        circlePath(cr, std::cos(angle) * distance, 3 + std::sin(angle) * distance, 1.8);
    }
    // All pits are filled as one path, so overlapping ones do not darken twice.
    setColour(cr, withAlpha(darker(base, 0.3), 0.45));
    cairo_fill(cr);
    cairo_restore(cr);
    // The calyx where it hung.
    std::vector<Point> calyx = starPolygon(5, 7, 3);
    // Moves the star from the origin to just below the orange's top edge, which is at 3 - 52 =
    // -49.
    for (Point& p : calyx) p.y -= 44;
    roundedPolygonPath(cr, calyx, 1);
    setColour(cr, darker(leafGreen, 0.2));
    cairo_fill(cr);
}

}  // namespace

const std::array<Colour, 6>& fruitColours() {
    static const std::array<Colour, 6> colours = {rgb(0xc81a1e), rgb(0xf57d0f), rgb(0xace27a),
                                                  rgb(0x3a1c9c), rgb(0xfef200), rgb(0x82104f)};
    return colours;
}

// The colour must be 1 to 6, as it is not checked before indexing; 1 gives "apple" and 6
// "cherries".
const char* fruitName(int colour) {
    static const char* const names[] = {"apple", "orange", "pear", "grapes", "lemon", "cherries"};
    return names[colour - 1];
}

ShapePath fruitShape(int colour) {
    switch (colour) {
        case 1:
            return applePath;
        case 2:
            return [](cairo_t* cr) { circlePath(cr, 0, 3, 52); };
        case 3:
            return pearPath;
        case 4:
            return [](cairo_t* cr) { berriesPath(cr, grapes); };
        case 5:
            return lemonPath;
        default:
            return [](cairo_t* cr) { berriesPath(cr, cherries); };
    }
}

// Bunches get one rounded polygon around all berries, so the outline has no notches between them.
// The polygons are fitted by hand to the berry tables: the cherries span x from -49 to 49, their
// polygon -52 to 52. Moving berries means adjusting these corners too.
ShapePath fruitOutline(int colour) {
    switch (colour) {
        case 4:
            return [](cairo_t* cr) { roundedPolygonPath(cr, {{-50, -42}, {50, -42}, {0, 62}}, 18); };
        case 6:
            return [](cairo_t* cr) { roundedPolygonPath(cr, {{-52, 0}, {52, -6}, {52, 48}, {-52, 54}}, 24); };
        default:
            return fruitShape(colour);
    }
}

void drawFruit(cairo_t* cr, int colour) {
    Colour base = fruitColours()[colour - 1];
    switch (colour) {
        case 1:
            drawCandy(cr, applePath, base, {-30, -26});
            drawStem(cr, {0, -36}, {0, -50}, {5, -60});
            drawLeaf(cr, 5, -50, 28, -0.45);
            break;
        case 2:
            drawCandy(cr, fruitShape(2), base, {-26, -26});
            drawPeel(cr, base);
            drawLeaf(cr, 3, -46, 22, -0.6);
            break;
        case 3:
            drawCandy(cr, pearPath, base, {-22, 6});
            drawStem(cr, {0, -46}, {-2, -55}, {-8, -62});
            drawLeaf(cr, -3, -55, 24, -0.25);
            break;
        case 4:
            // For the bunches the stems come before the berries, which then hide the lower ends;
            // the single fruits get theirs on top of the body.
            drawStem(cr, {0, -34}, {0, -48}, {4, -60});
            drawBerries(cr, grapes, base);
            drawLeaf(cr, 2, -46, 30, -2.75);
            break;
        case 5:
            drawCandy(cr, lemonPath, base, {-26, -20});
            drawLeaf(cr, 50, -22, 18, -1.2);
            break;
        default:
            // Both stems start inside their cherry, about 24 from its centre with radius 26, and
            // meet at (4, -56), where the leaf is attached.
            drawStem(cr, {-21, 2}, {-12, -30}, {4, -56});
            drawStem(cr, {23, -4}, {20, -30}, {4, -56});
            drawBerries(cr, cherries, base);
            drawLeaf(cr, 4, -56, 28, -0.35);
            break;
    }
}

}  // namespace assetgen
