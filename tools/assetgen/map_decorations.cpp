/*
 * Draws the decorations and landmarks of the map with cairo and saves each as a picture of its
 * own. makeMapDecorations() walks the themes, and save() looks up each picture's name in kDrawings
 * and passes the matching function on with the picture's size. A drawing function builds a path
 * around (0, 0), with y growing downwards, and mostly leaves the colouring to paintShape(). Later
 * paint covers earlier paint, so the order of steps inside a drawing runs from back to front.
 */
#include "tools/assetgen/map_decorations.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <stdexcept>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/map_themes.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

// Called before the shape that stands on it, since it would otherwise darken the shape's foot.
void groundShadow(cairo_t* cr, double x, double y, double rx, double ry) {
    ellipsePath(cr, x, y, rx, ry, 0);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
    cairo_fill(cr);
}

// A plain fill without outline, for highlights and small marks. An alpha below 1 lets the shading
// underneath show through.
void dot(cairo_t* cr, double x, double y, double r, Colour colour) {
    circlePath(cr, x, y, r);
    setColour(cr, colour);
    cairo_fill(cr);
}

// A tower narrowing from `bottomHalf` to `topHalf` either side of the middle.
void taperedPath(cairo_t* cr, double bottomHalf, double topHalf, double top, double bottom) {
    // Only lays the path, even about x 0; the caller fills it. top is the smaller y.
    cairo_move_to(cr, -bottomHalf, bottom);
    cairo_line_to(cr, -topHalf, top);
    cairo_line_to(cr, topHalf, top);
    cairo_line_to(cr, bottomHalf, bottom);
    cairo_close_path(cr);
}

void trunk(cairo_t* cr, double width, double top, double bottom) {
    // The corner radius follows the width: a trunk 18 wide gets corners of 6.
    roundedRectPath(cr, -width / 2, top, width, bottom - top, width / 3);
    paintShape(cr, top, bottom, 0x9a6233);
}

// ---------------------------------------------------------------- meadow

void roundTree(cairo_t* cr, unsigned crown, bool fruit) {
    groundShadow(cr, 0, 54, 40, 9);
    trunk(cr, 18, 0, 56);
    // The three circles form one path and so share one gradient. Its ends are the crown's real
    // limits: -30 - 30 = -60 at the top and -8 + 30 = 22 at the bottom. The crown comes after the
    // trunk and hides its upper end.
    for (Point c : {Point{-22, -8}, Point{22, -10}, Point{0, -30}}) circlePath(cr, c.x, c.y, 30);
    paintShape(cr, -60, 22, crown);
    dot(cr, -12, -40, 9, {1, 1, 1, 0.3});
    dot(cr, -28, -14, 6, {1, 1, 1, 0.22});
    if (!fruit) return;
    // Each fruit is painted alone, so that it gets a full gradient over its own 14 units of
    // height.
    for (Point f : {Point{-24, -4}, Point{14, -28}, Point{26, 2}, Point{-4, -12}, Point{-14, -36}}) {
        circlePath(cr, f.x, f.y, 7);
        paintShape(cr, f.y - 7, f.y + 7, 0xe8343c, 2);
        dot(cr, f.x - 2, f.y - 3, 2, {1, 1, 1, 0.7});
    }
}

void flower(cairo_t* cr, double x, double y, unsigned colour) {
    cairo_move_to(cr, x, y);
    cairo_line_to(cr, x, y + 22);
    strokeWith(cr, rgb(0x3f8a34), 3);
    // Five petals, 72 degrees apart, sit 7 from the middle with a radius of 6. They reach 13 out,
    // which is where the gradient's y - 13 and y + 13 come from.
    for (int i = 0; i < 5; ++i) {
        double a = 2 * pi * i / 5;
        circlePath(cr, x + std::cos(a) * 7, y + std::sin(a) * 7, 6);
    }
    paintShape(cr, y - 13, y + 13, colour, 1.5);
    dot(cr, x, y, 4, rgb(0xffd23a));
}

void flowers(cairo_t* cr) {
    groundShadow(cr, 0, 22, 34, 6);
    flower(cr, -20, -2, 0xffffff);
    flower(cr, 4, -12, 0xff6fae);
    flower(cr, 24, 0, 0xffd23a);
}

void bush(cairo_t* cr) {
    groundShadow(cr, 0, 22, 42, 8);
    for (Point c : {Point{-22, 6}, Point{22, 6}, Point{0, -6}}) circlePath(cr, c.x, c.y, 22);
    // The limits follow from the circles: -6 - 22 = -28 and 6 + 22 = 28.
    paintShape(cr, -28, 28, 0x4caa3c);
    for (Point b : {Point{-18, 0}, Point{8, -10}, Point{20, 8}}) dot(cr, b.x, b.y, 4, rgb(0xe8343c));
}

void windmill(cairo_t* cr) {
    groundShadow(cr, 0, 104, 60, 12);
    taperedPath(cr, 34, 22, -40, 106);
    paintShape(cr, -40, 106, 0xf3e2c0);
    roundedRectPath(cr, -11, 70, 22, 36, 10);
    paintShape(cr, 70, 106, 0x8a5326, 2.5);
    // The roof reaches down to -36 and so covers the tower's top edge at -40.
    cairo_move_to(cr, -30, -36);
    cairo_line_to(cr, 0, -70);
    cairo_line_to(cr, 30, -36);
    cairo_close_path(cr);
    paintShape(cr, -70, -36, 0xd8423e);
    // Moves the origin to the hub, so the sails can be drawn upright and simply turned about (0,
    // 0).
    cairo_save(cr);
    cairo_translate(cr, 0, -44);
    cairo_rotate(cr, pi / 9);
    for (int i = 0; i < 4; ++i) {
        // Each sail turns from the hub's frame, not from the sail before: with the tilt of 20
        // degrees they stand at 20, 110, 200 and 290.
        cairo_save(cr);
        cairo_rotate(cr, i * pi / 2);
        roundedRectPath(cr, -7, -100, 14, 96, 4);
        paintShape(cr, -100, 0, 0xfff8ee, 2.5);
        roundedRectPath(cr, 3, -96, 20, 70, 3);
        paintShape(cr, -96, -26, 0xffffff, 2);
        cairo_restore(cr);
    }
    // The cap is painted last, because it hides the inner ends of the sails, which stop 4 short of
    // the hub's middle.
    circlePath(cr, 0, 0, 9);
    paintShape(cr, -9, 9, 0x6b4a2a);
    cairo_restore(cr);
}

// ---------------------------------------------------------------- forest

void pine(cairo_t* cr, bool snow) {
    groundShadow(cr, 0, 64, 30, 7);
    trunk(cr, 14, 40, 66);
    // Three tiers start at -66, -36 and -6 with half widths of 22, 31 and 40. Each is 52 high but
    // only 30 below the last, so it covers the foot of the tier above; the lowest ends at 46 and
    // hides the trunk's top at 40.
    for (int i = 0; i < 3; ++i) {
        double top = -66 + i * 30, half = 22 + i * 9;
        cairo_move_to(cr, 0, top);
        cairo_line_to(cr, half, top + 52);
        cairo_line_to(cr, -half, top + 52);
        cairo_close_path(cr);
        paintShape(cr, top, top + 52, snow ? 0x2f7a56 : 0x2f8a3c);
        if (!snow) continue;
        // The snow cap stays inside the tier: 24 below the tip the tier has 24 / 52 = 0.46 of its
        // half width, and the cap uses 0.45. The curve gives it a wavy lower edge.
        cairo_move_to(cr, 0, top + 2);
        cairo_line_to(cr, half * 0.45, top + 24);
        cairo_curve_to(cr, 4, top + 30, -4, top + 18, -half * 0.45, top + 24);
        cairo_close_path(cr);
        setColour(cr, rgb(0xffffff));
        cairo_fill(cr);
    }
}

void mushroom(cairo_t* cr) {
    groundShadow(cr, 0, 24, 22, 5);
    roundedRectPath(cr, -9, -4, 18, 28, 7);
    paintShape(cr, -4, 24, 0xfff1dc, 2.5);
    // Starts the arc without a line from an earlier point. With y downwards, pi to 2 * pi is the
    // upper half, and closing the path draws the flat underside.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, -2, 24, pi, 2 * pi);
    cairo_close_path(cr);
    paintShape(cr, -26, -2, 0xe8343c);
    for (Point d : {Point{-12, -10}, Point{4, -18}, Point{14, -7}}) dot(cr, d.x, d.y, 4, rgb(0xffffff));
}

void cabin(cairo_t* cr) {
    groundShadow(cr, 0, 70, 86, 12);
    roundedRectPath(cr, -70, -10, 140, 80, 6);
    paintShape(cr, -10, 70, 0xa8693a);
    for (int i = 0; i < 4; ++i) {
        cairo_move_to(cr, -66, 8 + i * 18);
        cairo_line_to(cr, 66, 8 + i * 18);
    }
    strokeWith(cr, rgb(0x6b3f1c, 0.6), 2);
    // The chimney comes before the roof, whose slope then hides its foot.
    roundedRectPath(cr, 38, -64, 18, 40, 3);
    paintShape(cr, -64, -24, 0x8b8f99, 2.5);
    cairo_move_to(cr, -84, -6);
    cairo_line_to(cr, 0, -70);
    cairo_line_to(cr, 84, -6);
    cairo_close_path(cr);
    paintShape(cr, -70, -6, 0xb8332f);
    roundedRectPath(cr, -16, 24, 32, 46, 4);
    paintShape(cr, 24, 70, 0x5a3417, 2.5);
    roundedRectPath(cr, 30, 12, 26, 24, 3);
    paintShape(cr, 12, 36, 0xffe27a, 2.5);
    // Centred on the window, which spans 30 to 56 by 12 to 36, and drawn last so the light spills
    // over the wall.
    drawGlow(cr, 43, 24, 26, {1, 0.9, 0.5, 0.4});
}

// ---------------------------------------------------------------- beach

void palm(cairo_t* cr) {
    // Shifts everything below, the shadow included, and stays in force to the end of this drawing.
    cairo_translate(cr, 14, 16);
    groundShadow(cr, 6, 70, 34, 7);
    cairo_move_to(cr, 6, 70);
    cairo_curve_to(cr, 10, 30, -2, -10, -14, -40);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // The same path is stroked twice, so the first call has to keep it. 10 over 16 leaves a dark
    // rim of 3 on each side.
    strokeWith(cr, rgb(0x6b4220), 16, true);
    strokeWith(cr, rgb(0xc28a4e), 10);
    // Six fronds turn from -180 to 0 degrees in steps of 36, so none points downwards. Their
    // centres lie on a flat ellipse about the trunk's top at (-14, -44).
    for (int i = 0; i < 6; ++i) {
        double a = -pi + i * pi / 5;
        ellipsePath(cr, -14 + std::cos(a) * 30, -44 + std::sin(a) * 14, 34, 9, a);
    }
    paintShape(cr, -70, -20, 0x3fae48);
    for (Point c : {Point{-20, -38}, Point{-8, -36}}) {
        circlePath(cr, c.x, c.y, 7);
        paintShape(cr, c.y - 7, c.y + 7, 0x7a4a1e, 2);
    }
}

void shell(cairo_t* cr) {
    groundShadow(cr, 0, 16, 20, 4);
    cairo_move_to(cr, 0, 16);
    cairo_curve_to(cr, -30, 6, -24, -20, 0, -18);
    cairo_curve_to(cr, 24, -20, 30, 6, 0, 16);
    paintShape(cr, -20, 16, 0xffb3c4, 2.5);
    // The ribs fan out from (0, 14), and the outer ones end lower to follow the rim: a = 0.9 ends
    // at about (15.7, -6.8), a = 0 at (0, -14).
    for (double a : {-0.9, -0.45, 0.0, 0.45, 0.9}) {
        cairo_move_to(cr, 0, 14);
        cairo_line_to(cr, std::sin(a) * 20, -14 + std::fabs(a) * 8);
    }
    strokeWith(cr, rgb(0xd66d8a, 0.8), 2);
}

void starfish(cairo_t* cr) {
    groundShadow(cr, 0, 16, 22, 4);
    roundedPolygonPath(cr, starPolygon(5, 26, 11), 5);
    paintShape(cr, -26, 22, 0xff8a3c);
    // The spots start straight up and go round in steps of 72 degrees, half way out to the tips at
    // 26.
    for (int i = 0; i < 5; ++i) {
        double a = -pi / 2 + 2 * pi * i / 5;
        dot(cr, std::cos(a) * 13, std::sin(a) * 13, 2.5, rgb(0xffe0b0));
    }
}

void lighthouse(cairo_t* cr) {
    groundShadow(cr, 0, 118, 52, 10);
    // The rocks are painted before the tower, which then stands in front of them.
    for (Point r : {Point{-30, 110}, Point{28, 112}, Point{0, 116}}) ellipsePath(cr, r.x, r.y, 30, 14, 0);
    paintShape(cr, 96, 128, 0x8b8f99);
    taperedPath(cr, 28, 16, -60, 104);
    paintShape(cr, -60, 104, 0xffffff);
    // The bands widen with the tower: they start at y -30, 16 and 62 with half widths of 18, 22
    // and 26. If the taper above changes, these have to change with it.
    for (int i = 0; i < 3; ++i) {
        double y = -30 + i * 46, w = 18 + i * 4;
        taperedPath(cr, w + 3, w, y, y + 20);
        setColour(cr, rgb(0xe5484d));
        cairo_fill(cr);
    }
    // Drawn before the lamp room, so the light shines from behind it.
    drawGlow(cr, 0, -78, 56, {1, 0.95, 0.6, 0.7});
    roundedRectPath(cr, -16, -92, 32, 30, 4);
    paintShape(cr, -92, -62, 0xffe27a, 2.5);
    cairo_move_to(cr, -22, -92);
    cairo_line_to(cr, 0, -118);
    cairo_line_to(cr, 22, -92);
    cairo_close_path(cr);
    paintShape(cr, -118, -92, 0xe5484d);
}

// ---------------------------------------------------------------- desert

void cactus(cairo_t* cr) {
    groundShadow(cr, 0, 50, 26, 6);
    // The radius is half the width, which makes the ends fully round.
    auto column = [cr](double x, double top, double bottom, double width) {
        roundedRectPath(cr, x - width / 2, top, width, bottom - top, width / 2);
    };
    // Trunk, arms and the two bars that join them go into one path, so a single gradient runs over
    // the whole plant.
    column(0, -50, 52, 24);
    column(-22, -20, 12, 14);
    column(22, -32, 2, 14);
    roundedRectPath(cr, -22, 2, 22, 12, 6);
    roundedRectPath(cr, 0, -8, 22, 12, 6);
    paintShape(cr, -50, 52, 0x3f9e4a);
    for (double y : {-36.0, -14.0, 8.0, 30.0}) {
        cairo_move_to(cr, -4, y);
        cairo_line_to(cr, 4, y + 4);
    }
    strokeWith(cr, rgb(0xeaf5c8), 2);
}

void rock(cairo_t* cr) {
    groundShadow(cr, 0, 20, 36, 6);
    roundedPolygonPath(cr, {{-34, 18}, {-26, -8}, {-4, -22}, {22, -14}, {34, 18}}, 8);
    paintShape(cr, -22, 18, 0xb08a6a);
    // The highlight is tilted by -0.4 radians to lie along the rock's upper left slope.
    ellipsePath(cr, -8, -8, 10, 4, -0.4);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.3);
    cairo_fill(cr);
}

void dryBush(cairo_t* cr) {
    groundShadow(cr, 0, 18, 30, 5);
    Scatter scatter(5);
    for (int i = 0; i < 14; ++i) {
        // Angles from -pi to 0 point upwards, so the twigs rise from (0, 16). The curve runs past
        // the nominal length, by 1.2 sideways and 1.1 in height, so a twig of 26 can reach up to
        // about y -12.6.
        double a = scatter.range(-pi, 0), length = scatter.range(14, 26);
        cairo_move_to(cr, 0, 16);
        cairo_curve_to(cr, std::cos(a) * length * 0.5, 16 + std::sin(a) * length * 0.3, std::cos(a) * length,
                       16 + std::sin(a) * length, std::cos(a) * length * 1.2,
                       16 + std::sin(a) * length * 1.1);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, rgb(0x8a5a2a), 3);
}

void pyramid(cairo_t* cr) {
    groundShadow(cr, 0, 78, 120, 12);
    cairo_move_to(cr, -116, 80);
    cairo_line_to(cr, 0, -78);
    cairo_line_to(cr, 116, 80);
    cairo_close_path(cr);
    paintShape(cr, -78, 80, 0xf3cf86);
    // Lays a see-through brown over the right part only, which makes it a shaded second face while
    // the gradient stays visible.
    cairo_move_to(cr, 0, -78);
    cairo_line_to(cr, 116, 80);
    cairo_line_to(cr, 30, 80);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.45, 0.25, 0.05, 0.25);
    cairo_fill(cr);
    for (int i = 1; i < 6; ++i) {
        // The height of 158 is cut into six courses of about 26.3. half follows the slope, so the
        // lines end on the edges: for i = 3, y is 0.9 and half is 116 * 78.9 / 158 = 57.9.
        double y = -78 + i * 26.3, half = 116 * (y + 78) / 158;
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half, y);
    }
    strokeWith(cr, rgb(0x9a6a2a, 0.45), 2);
    roundedRectPath(cr, -12, 50, 24, 30, 10);
    paintShape(cr, 50, 80, 0x5a3a17, 2);
}

// ---------------------------------------------------------------- snow

void snowman(cairo_t* cr) {
    groundShadow(cr, 0, 52, 30, 6);
    for (Point b : {Point{0, 30}, Point{0, -4}, Point{0, -32}}) {
        // The radius is chosen by height: the ball at 30 gets 24, the one at -4 gets 18 and the
        // head at -32 gets 14. They are painted from the ground up, so each overlaps the one
        // below.
        double r = b.y > 0 ? 24 : b.y > -10 ? 18 : 14;
        circlePath(cr, b.x, b.y, r);
        // The light centre lies 6 up and left of the ball's middle, which makes the flat circle
        // look round.
        cairo_pattern_t* snow =
            radialGradient(-6, b.y - 6, 2, 0, b.y, r, {{0, rgb(0xffffff)}, {1, rgb(0xcfe3f2)}});
        fillWith(cr, snow, true);
        strokeWith(cr, rgb(0x7f9fb8), 2.5);
    }
    cairo_move_to(cr, 0, -30);
    cairo_line_to(cr, 16, -27);
    cairo_line_to(cr, 0, -25);
    cairo_close_path(cr);
    setColour(cr, rgb(0xff8a1c));
    cairo_fill(cr);
    dot(cr, -5, -36, 2.2, rgb(0x222222));
    dot(cr, 5, -36, 2.2, rgb(0x222222));
    roundedRectPath(cr, -16, -20, 32, 8, 4);
    paintShape(cr, -20, -12, 0xe5484d, 2);
    // Crown and brim share one path and come last, over the top of the head.
    roundedRectPath(cr, -11, -62, 22, 18, 2);
    roundedRectPath(cr, -16, -46, 32, 5, 2);
    paintShape(cr, -62, -41, 0x333844, 2);
}

void iceRock(cairo_t* cr) {
    groundShadow(cr, 0, 22, 34, 6);
    roundedPolygonPath(cr, {{-30, 22}, {-22, -12}, {-8, 0}, {0, -30}, {12, -4}, {24, -18}, {30, 22}}, 3);
    cairo_pattern_t* ice = linearGradient(-30, -30, 30, 22, {{0, rgb(0xf2fbff)}, {1, rgb(0x8fc6ec)}});
    fillWith(cr, ice, true);
    strokeWith(cr, rgb(0x4f86b0), 2.5);
    drawSparkle(cr, -4, -14, 6, {1, 1, 1, 1});
}

void igloo(cairo_t* cr) {
    groundShadow(cr, 0, 52, 96, 12);
    cairo_new_sub_path(cr);
    // The upper half of a circle of 86 about (0, 52), so the dome's top is at -34, where the
    // gradient starts.
    cairo_arc(cr, 0, 52, 86, pi, 2 * pi);
    cairo_close_path(cr);
    cairo_pattern_t* snow = linearGradient(0, -34, 0, 52, {{0, rgb(0xffffff)}, {1, rgb(0xcfe3f2)}});
    fillWith(cr, snow, true);
    strokeWith(cr, rgb(0x7f9fb8), 3);
    for (int i = 1; i < 4; ++i) {
        // Half the chord of the dome at this height, so the seams end on its outline: for i = 2, y
        // is 8 and half is sqrt(7396 - 1936), about 73.9.
        double y = 52 - i * 22, half = std::sqrt(86.0 * 86 - (52 - y) * (52 - y));
        cairo_move_to(cr, -half, y);
        cairo_line_to(cr, half, y);
    }
    strokeWith(cr, rgb(0x9fbad0), 2);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 52, 26, pi, 2 * pi);
    cairo_close_path(cr);
    paintShape(cr, 26, 52, 0x3a4f6a, 2.5);
}

// ---------------------------------------------------------------- candy

void lollipop(cairo_t* cr) {
    groundShadow(cr, 0, 60, 14, 4);
    roundedRectPath(cr, -4, -16, 8, 76, 4);
    paintShape(cr, -16, 60, 0xffffff, 2);
    circlePath(cr, 0, -34, 28);
    paintShape(cr, -62, -6, 0xff5cb8);
    cairo_move_to(cr, 0, -34);
    // Angle and radius grow together into a spiral. The last step has an angle of 18.88, about
    // three turns, and a radius of 24.8; with half the line's width of 5 it still stays inside the
    // sweet's 28.
    for (int i = 0; i < 60; ++i) {
        double a = i * 0.32, r = i * 0.42;
        cairo_line_to(cr, std::cos(a) * r, -34 + std::sin(a) * r);
    }
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, rgb(0xfff2fa), 5);
}

void candyCane(cairo_t* cr) {
    groundShadow(cr, 0, 56, 14, 4);
    cairo_move_to(cr, 8, 56);
    cairo_line_to(cr, 8, -30);
    // The negative direction leads from (8, -30) over the top to (-24, -30); cairo_arc would pass
    // underneath instead.
    cairo_arc_negative(cr, -8, -30, 16, 0, pi);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    // One path is stroked three times, so the first two calls keep it: a dark line of 16, then
    // white and dashed red at 11, which leaves a rim of 2.5.
    strokeWith(cr, rgb(0x9a2030), 16, true);
    strokeWith(cr, rgb(0xffffff), 11, true);
    const double dash[] = {7, 7};
    cairo_set_dash(cr, dash, 2, 0);
    strokeWith(cr, rgb(0xe5484d), 11);
    // The dash pattern is part of the context's state and would apply to any later stroke.
    cairo_set_dash(cr, nullptr, 0, 0);
}

void gumdrop(cairo_t* cr) {
    groundShadow(cr, 0, 18, 24, 5);
    cairo_move_to(cr, -22, 18);
    cairo_curve_to(cr, -24, -26, 24, -26, 22, 18);
    cairo_close_path(cr);
    // The curve's handles lie at -26 but the curve itself rises only to -15, so the gradient
    // starts near there.
    paintShape(cr, -16, 18, 0x7ad3ff);
    Scatter scatter(3);
    for (int i = 0; i < 9; ++i) dot(cr, scatter.range(-14, 14), scatter.range(-6, 12), 1.6, {1, 1, 1, 0.8});
}

void cupcake(cairo_t* cr) {
    groundShadow(cr, 0, 86, 70, 10);
    cairo_move_to(cr, -64, 6);
    cairo_line_to(cr, 64, 6);
    cairo_line_to(cr, 48, 86);
    cairo_line_to(cr, -48, 86);
    cairo_close_path(cr);
    paintShape(cr, 6, 86, 0x6fc9f0);
    // The pleats lean inwards with the cup, the outer ones from 54 at the top to 42 at the bottom.
    for (int i = -3; i <= 3; ++i) {
        cairo_move_to(cr, i * 18, 8);
        cairo_line_to(cr, i * 14, 84);
    }
    strokeWith(cr, rgb(0x2f7fb0, 0.5), 3);
    // Three rolls of icing shrink upwards, with half widths of 66, 46 and 26. Each is 28 high and
    // 24 above the last, so they overlap by 4 and leave no gap.
    for (int row = 0; row < 3; ++row) {
        double y = -4 - row * 24, half = 66 - row * 20;
        roundedRectPath(cr, -half, y - 16, 2 * half, 28, 14);
    }
    paintShape(cr, -72, 12, 0xff9ccc);
    circlePath(cr, 0, -78, 13);
    paintShape(cr, -91, -65, 0xe8343c);
    Scatter scatter(9);
    for (int i = 0; i < 18; ++i) {
        double x = scatter.range(-56, 56), y = scatter.range(-58, 6);
        roundedRectPath(cr, x - 4, y - 1.5, 8, 3, 1.5);
        // i % 3 deals the three colours out evenly, six sprinkles each.
        setColour(cr, i % 3 == 0 ? rgb(0xffe27a) : i % 3 == 1 ? rgb(0x7ad3ff) : rgb(0xffffff));
        cairo_fill(cr);
    }
}

// ---------------------------------------------------------------- sky

void cloud(cairo_t* cr) {
    for (Point c : {Point{-40, 8}, Point{-10, -8}, Point{26, -2}, Point{50, 10}, Point{8, 12}})
        circlePath(cr, c.x, c.y, 24);
    // The cloud gets a fill and no outline, which keeps its edge soft. castle() draws it too,
    // stretched, so a change here shows in both.
    cairo_pattern_t* fill = linearGradient(0, -32, 0, 36, {{0, rgb(0xffffff)}, {1, rgb(0xc9d6f2)}});
    fillWith(cr, fill);
}

void planet(cairo_t* cr) {
    circlePath(cr, 0, 0, 30);
    paintShape(cr, -30, 30, 0xb07ae8);
    ellipsePath(cr, 0, 0, 46, 11, -0.35);
    strokeWith(cr, rgb(0xffd86a), 5);
    dot(cr, -10, -12, 6, {1, 1, 1, 0.3});
}

void twinkle(cairo_t* cr) {
    drawGlow(cr, 0, 0, 18, {1, 0.95, 0.6, 0.6});
    drawSparkle(cr, 0, 0, 16, {1, 0.97, 0.75, 1});
}

void moon(cairo_t* cr) {
    drawGlow(cr, 0, 0, 92, {1, 0.95, 0.7, 0.45});
    // Two circles in one path under the even-odd rule keep what lies in exactly one of them.
    // Painting the disc of 62 through that clip leaves the crescent. The glow is drawn before the
    // clip, because it has to spread outside it.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 0, 0, 62, 0, 2 * pi);
    cairo_new_sub_path(cr);
    cairo_arc_negative(cr, 30, -18, 54, 2 * pi, 0);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
    cairo_clip(cr);
    circlePath(cr, 0, 0, 62);
    paintShape(cr, -62, 62, 0xffe48a);
    // Both settings have to go back: the clip would cut off the sparkles, and the even-odd rule
    // would punch holes where circles of one path overlap.
    cairo_reset_clip(cr);
    cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
    for (Point c : {Point{-34, 6}, Point{-18, 36}, Point{-40, -22}}) dot(cr, c.x, c.y, 5, rgb(0xe8c25a, 0.8));
    drawSparkle(cr, 56, -60, 10, {1, 1, 0.85, 1});
    drawSparkle(cr, 70, 40, 7, {1, 1, 0.85, 1});
}

// The foot is fixed at y 140, so a smaller top makes a taller tower. The roof rises by 1.1 times
// the width and the flag pole by 26 more: with top -80 and width 52 the tip is at -137.2 and the
// pole ends at -163.2.
void tower(cairo_t* cr, double x, double top, double width, unsigned roof) {
    roundedRectPath(cr, x - width / 2, top, width, 140 - top, 4);
    paintShape(cr, top, 140, 0xf1e4ff);
    cairo_move_to(cr, x - width / 2 - 8, top + 2);
    cairo_line_to(cr, x, top - width * 1.1);
    cairo_line_to(cr, x + width / 2 + 8, top + 2);
    cairo_close_path(cr);
    paintShape(cr, top - width * 1.1, top + 2, roof);
    double flagTop = top - width * 1.1 - 26;
    cairo_move_to(cr, x, top - width * 1.1);
    cairo_line_to(cr, x, flagTop);
    strokeWith(cr, rgb(0x5a4a6a), 2.5);
    cairo_move_to(cr, x, flagTop);
    cairo_line_to(cr, x + 22, flagTop + 6);
    cairo_line_to(cr, x, flagTop + 12);
    cairo_close_path(cr);
    setColour(cr, rgb(0xffcf1f));
    cairo_fill(cr);
    roundedRectPath(cr, x - 6, top + 22, 12, 20, 6);
    paintShape(cr, top + 22, top + 42, 0x5a3a8a, 2);
}

void castle(cairo_t* cr) {
    // The stretch is meant for the cloud alone, so it is undone before the walls are drawn.
    cairo_save(cr);
    cairo_translate(cr, 0, 136);
    cairo_scale(cr, 1.9, 0.8);
    cloud(cr);
    cairo_restore(cr);
    roundedRectPath(cr, -110, 30, 220, 110, 4);
    paintShape(cr, 30, 140, 0xe6d6fb);
    // Nine battlements of 16, one every 25, run from -110 to 106. They reach down to 34, past the
    // wall's top at 30, so no gap shows.
    for (int i = 0; i < 9; ++i) {
        roundedRectPath(cr, -110 + i * 25, 18, 16, 16, 2);
    }
    paintShape(cr, 18, 34, 0xe6d6fb, 2.5);
    // Painted from the outside in, so the tall middle tower stands in front of its neighbours.
    tower(cr, -96, -10, 44, 0xff5cb8);
    tower(cr, 96, -10, 44, 0xff5cb8);
    tower(cr, -44, -40, 40, 0x8e5cf0);
    tower(cr, 44, -40, 40, 0x8e5cf0);
    tower(cr, 0, -80, 52, 0xff5cb8);
    cairo_new_sub_path(cr);
    // The arc ends at (24, 110), and the two lines carry the gate down to the castle's foot at
    // 140.
    cairo_arc(cr, 0, 110, 24, pi, 2 * pi);
    cairo_line_to(cr, 24, 140);
    cairo_line_to(cr, -24, 140);
    cairo_close_path(cr);
    paintShape(cr, 86, 140, 0x8a5326);
    drawSparkle(cr, -120, -40, 12, {1, 1, 0.8, 1});
    drawSparkle(cr, 126, 0, 9, {1, 1, 0.8, 1});
}

// Ties a map picture's name to its drawing. std::function takes plain functions as well as lambdas
// that fix extra arguments, as for the two kinds of pine.
struct Drawing {
    const char* name;
    std::function<void(cairo_t*)> draw;
};

// Each name that the themes or castlePicture() give needs an entry here, or save() throws.
const Drawing kDrawings[] = {
    {"tree_round", [](cairo_t* cr) { roundTree(cr, 0x4fbf45, false); }},
    {"flowers", flowers},
    {"bush", bush},
    {"windmill", windmill},
    {"tree_fruit", [](cairo_t* cr) { roundTree(cr, 0x3f9e3c, true); }},
    {"pine", [](cairo_t* cr) { pine(cr, false); }},
    {"mushroom", mushroom},
    {"cabin", cabin},
    {"palm", palm},
    {"shell", shell},
    {"starfish", starfish},
    {"lighthouse", lighthouse},
    {"cactus", cactus},
    {"rock", rock},
    {"dry_bush", dryBush},
    {"pyramid", pyramid},
    {"pine_snow", [](cairo_t* cr) { pine(cr, true); }},
    {"snowman", snowman},
    {"ice_rock", iceRock},
    {"igloo", igloo},
    {"lollipop", lollipop},
    {"candy_cane", candyCane},
    {"gumdrop", gumdrop},
    {"cupcake", cupcake},
    {"cloud", cloud},
    {"twinkle", twinkle},
    {"planet", planet},
    {"moon", moon},
    {"castle", castle},
};

// The first entry with the same name is used. A picture without one throws, so a new decoration
// can't be left out unnoticed.
void save(Output& out, const MapPicture& picture) {
    for (const Drawing& drawing : kDrawings) {
        if (picture.name == drawing.name)
            return saveDrawing(out, mapPicture(picture.name), picture.width, picture.height, drawing.draw);
    }
    throw std::runtime_error("no drawing for the map picture " + picture.name);
}

}  // namespace

// Fills and outlines the path the caller has just built. top and bottom don't clip anything; they
// only set where the gradient starts and ends, so they should match the shape's limits. The fill
// keeps the path for the stroke, which comes second so that the fill doesn't cover its inner half.
void paintShape(cairo_t* cr, double top, double bottom, unsigned colour, double outline) {
    Colour base = rgb(colour);
    fillWith(cr, linearGradient(0, top, 0, bottom, {{0, lighter(base, 0.3)}, {1, darker(base, 0.12)}}), true);
    strokeWith(cr, darker(base, 0.55), outline);
}

void makeMapDecorations(Output& out) {
    for (const MapTheme& theme : mapThemes()) {
        for (const MapPicture& decoration : theme.decorations) save(out, decoration);
        save(out, theme.landmark);
    }
    // The castle belongs to no theme, so the loop above doesn't reach it.
    save(out, castlePicture());
}

}  // namespace assetgen
