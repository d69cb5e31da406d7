/*
 * Draws the play scene's own pictures: score bar, stars, badges, dialog panels, ribbons and
 * rewards, and the display's painted background. Small helpers lay down a shape around a given
 * point or the origin, and the make functions combine them and save each result under its own
 * name. paintDisplayGrounds differs in that it saves nothing: it paints into the caller's context,
 * in that page's coordinates.
 */
#include "tools/assetgen/play_images.h"

#include <cairo.h>

#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/typeface.h"

namespace assetgen {

namespace {

const Colour gold = rgb(0xffc21a), deepPurple = rgb(0x2a1d5e), lilac = rgb(0xb9a4ff);

std::string picture(const char* name) {
    return std::string("games/images_out/") + name + ".png";
}

// A translucent night-blue card with a soft light rim: the ground of the display's parts.
void glassCard(cairo_t* cr, double x, double y, double w, double h, double radius, double alpha) {
    roundedRectPath(cr, x, y, w, h, radius);
    // The gradient is tied to y and h, so the shading spans the whole card wherever it is placed.
    cairo_pattern_t* fill =
        linearGradient(0, y, 0, y + h, {{0, rgb(0x2b2370, alpha)}, {1, rgb(0x140f3c, alpha)}});
    fillWith(cr, fill, true);
    strokeWith(cr, withAlpha(lilac, 0.75), 3);
}

void insetCard(cairo_t* cr, double x, double y, double w, double h) {
    roundedRectPath(cr, x, y, w, h, 18);
    setColour(cr, {1, 1, 1, 0.08});
    cairo_fill_preserve(cr);
    strokeWith(cr, {1, 1, 1, 0.16}, 2);
}

// A corner radius of half the height turns both ends into half circles.
void pill(cairo_t* cr, double w, double h) {
    roundedRectPath(cr, -w / 2, -h / 2, w, h, h / 2);
}

void makeScoreBar(Output& out) {
    saveDrawing(out, picture("play_score_bg"), 330, 28, [](cairo_t* cr) {
        pill(cr, 326, 24);
        setColour(cr, rgb(0x0c0a2a, 0.8));
        cairo_fill_preserve(cr);
        strokeWith(cr, withAlpha(lilac, 0.9), 2);
    });
    // Has the same picture size as the background, so the two line up when placed at one point.
    // The fill is 6 smaller each way, which leaves 3 units of the trough around it.
    saveDrawing(out, picture("play_score_fill"), 330, 28, [](cairo_t* cr) {
        pill(cr, 320, 18);
        fillWith(cr,
                 linearGradient(0, -9, 0, 9, {{0, rgb(0xfff27a)}, {0.5, rgb(0xffc21a)}, {1, rgb(0xff8a1e)}}));
        // The gloss is a thin pill from y -6.5 to -1.5, inside the upper half of the fill.
        cairo_translate(cr, 0, -4);
        pill(cr, 308, 5);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.55);
        cairo_fill(cr);
    });
}

// The inner radius and the rounding follow the outer one, so stars of different sizes keep the
// same look.
void starPath(cairo_t* cr, double outer) {
    roundedPolygonPath(cr, starPolygon(5, outer, outer * 0.5), outer * 0.12);
}

void makeStars(Output& out) {
    saveDrawing(out, picture("play_star_mark"), 44, 44, [](cairo_t* cr) {
        starPath(cr, 19);
        setColour(cr, gold);
        cairo_fill_preserve(cr);
        strokeWith(cr, rgb(0x7a4a00), 2.5);
    });
    saveDrawing(out, picture("win_star_socket"), 150, 150, [](cairo_t* cr) {
        cairo_translate(cr, 0, 4);
        // Slightly larger than the star's 66 and lowered by the same 4 units, so the finished star
        // covers the socket's face when laid over it.
        starPath(cr, 68);
        setColour(cr, rgb(0x3b2a7a, 0.55));
        cairo_fill_preserve(cr);
        strokeWith(cr, rgb(0x5b3aa8), 6);
    });
    saveDrawing(out, picture("win_star"), 150, 150, [](cairo_t* cr) {
        cairo_translate(cr, 0, 4);
        drawCandy(cr, [](cairo_t* c) { starPath(c, 66); }, gold, {-12, -14});
        drawSparkle(cr, 38, -44, 14, {1, 1, 1, 0.95});
    });
}

// The prop buttons' count badge and buy badge.
void makePropParts(Output& out) {
    saveDrawing(out, picture("play_tool_count"), 48, 48,
                [](cairo_t* cr) { drawBadge(cr, 20, rgb(0x5b3aa8)); });
    saveDrawing(out, picture("play_tool_pop"), 52, 52, [](cairo_t* cr) {
        drawBadge(cr, 22, rgb(0x3fb94a));
        cairo_move_to(cr, -9, 0);
        cairo_line_to(cr, 9, 0);
        cairo_move_to(cr, 0, -9);
        cairo_line_to(cr, 0, 9);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        strokeWith(cr, {1, 1, 1}, 6);
    });
}

// A ribbon with folded ends, around the origin.
void ribbon(cairo_t* cr, double w, double h, Colour colour) {
    // The tails come first and the middle band then covers their inner ends. At width 500 the
    // tails start at 200 and the band reaches 214, so they overlap by 14; the notch is cut in to
    // 226.
    for (double side : {-1.0, 1.0}) {
        cairo_move_to(cr, side * (w / 2 - 50), -h / 2 + 14);
        cairo_line_to(cr, side * w / 2, -h / 2 + 14);
        cairo_line_to(cr, side * (w / 2 - 24), 8);
        cairo_line_to(cr, side * w / 2, h / 2);
        cairo_line_to(cr, side * (w / 2 - 50), h / 2);
        cairo_close_path(cr);
        fillWith(cr,
                 linearGradient(0, -h / 2, 0, h / 2, {{0, darker(colour, 0.15)}, {1, darker(colour, 0.45)}}),
                 true);
        strokeWith(cr, darker(colour, 0.6), 3);
    }
    // The band ends 14 above the tails' lower edge, which puts its middle at y -7. The captions
    // are set at -8 and -6 to match.
    roundedRectPath(cr, -w / 2 + 36, -h / 2, w - 72, h - 14, 16);
    fillWith(cr, linearGradient(0, -h / 2, 0, h / 2, {{0, lighter(colour, 0.3)}, {1, colour}}), true);
    strokeWith(cr, darker(colour, 0.6), 4);
}

// A dialog panel: a deep rim around a light lilac face.
void dialogPanel(cairo_t* cr, double w, double h) {
    ShapePath outer = [w, h](cairo_t* c) { roundedRectPath(c, -w / 2 + 6, -h / 2 + 6, w - 12, h - 12, 40); };
    dropShadow(cr, outer, 0.35);
    outer(cr);
    fillWith(cr, linearGradient(0, -h / 2, 0, h / 2, {{0, rgb(0x7b58d6)}, {1, rgb(0x45288f)}}), true);
    strokeWith(cr, rgb(0x24124f), 4);
    // The face starts 26 in and the outer shape 6 in, leaving a rim 20 wide. Its corner radius is
    // smaller, so the rim keeps an even width around the bends.
    roundedRectPath(cr, -w / 2 + 26, -h / 2 + 26, w - 52, h - 52, 26);
    fillWith(cr, linearGradient(0, -h / 2, 0, h / 2, {{0, rgb(0xffffff)}, {1, rgb(0xe9defd)}}), true);
    strokeWith(cr, rgb(0xc9b6f2), 3);
}

void makeDialogs(Output& out, const Typeface& typeface) {
    saveDrawing(out, picture("win_panel"), 620, 700, [](cairo_t* cr) { dialogPanel(cr, 620, 700); });
    saveDrawing(out, picture("lose_panel"), 700, 600, [](cairo_t* cr) { dialogPanel(cr, 700, 600); });
    saveDrawing(out, picture("win_ribbon"), 520, 140, [&typeface](cairo_t* cr) {
        ribbon(cr, 500, 112, rgb(0xff8a1e));
        drawLettering(cr, typeface, "Level Complete!", 0, -8,
                      {50, 380, rgb(0xffffff), rgb(0xffe27a), rgb(0x7a3300), 6});
    });
    saveDrawing(out, picture("lose_ribbon"), 520, 140,
                [](cairo_t* cr) { ribbon(cr, 500, 112, rgb(0x3a8ef0)); });
    // Drawn from the canvas's top left corner, not around the centre. Nothing changes along x, so
    // the narrow strip can be stretched sideways without showing it.
    Canvas band(16, 340);
    cairo_rectangle(band.cr(), 0, 0, 16, 340);
    fillWith(band.cr(), linearGradient(0, 0, 0, 340, {{0, rgb(0x8a4fd6, 0.95)}, {1, rgb(0x4a2596, 0.95)}}));
    for (double edge : {0.0, 330.0}) {
        cairo_rectangle(band.cr(), 0, edge, 16, 10);
        setColour(band.cr(), gold);
        cairo_fill(band.cr());
    }
    band.savePng(out, picture("readygo_band"));
    saveDrawing(out, picture("readygo_title"), 420, 110, [&typeface](cairo_t* cr) {
        ribbon(cr, 400, 96, rgb(0xd63f8f));
        drawLettering(cr, typeface, "Targets", 0, -6,
                      {54, 300, rgb(0xffffff), rgb(0xffd6ec), rgb(0x5a123e), 7});
    });
}

void coinShape(cairo_t* cr, double x, double y, double r) {
    circlePath(cr, x, y, r);
    fillWith(cr, linearGradient(0, y - r, 0, y + r, {{0, rgb(0xffe98a)}, {1, rgb(0xe39a12)}}), true);
    strokeWith(cr, rgb(0x8a5a06), 3);
    // The inner ring sits at 0.68 of the radius, about 20 for a coin of 30, and suggests a raised
    // edge.
    circlePath(cr, x, y, r * 0.68);
    strokeWith(cr, rgb(0xb87a0a, 0.8), 2.5);
}

void makeRewards(Output& out, const Typeface& typeface) {
    saveDrawing(out, picture("reward_moves"), 360, 150, [&typeface](cairo_t* cr) {
        drawGlow(cr, 0, 0, 74, {1, 1, 0.8, 0.5});
        drawLettering(cr, typeface, "+5 Moves", 0, 0,
                      {78, 340, rgb(0xfff6a8), rgb(0xffa51e), rgb(0x5a1f8a), 9});
    });
    saveDrawing(out, picture("reward_coins"), 360, 200, [&typeface](cairo_t* cr) {
        drawGlow(cr, 0, -10, 90, {1, 0.95, 0.6, 0.5});
        // The three rear coins come first and the two front ones overlap them; the lettering is
        // drawn last, over the pile's lower part.
        const double coins[][2] = {{-70, -40}, {0, -62}, {70, -40}, {-36, -20}, {36, -20}};
        for (const auto& c : coins) coinShape(cr, c[0], c[1], 30);
        drawLettering(cr, typeface, "Coins!", 0, 50,
                      {70, 300, rgb(0xfff6a8), rgb(0xffa51e), rgb(0x7a3300), 8});
    });
}

void propSocket(cairo_t* cr, double x, double y) {
    circlePath(cr, x, y, 64);
    // The bright centre is raised by 20, so the light seems to fall into the socket from above.
    fillWith(cr, radialGradient(x, y - 20, 10, x, y, 64, {{0, rgb(0x6d5bd0, 0.9)}, {1, rgb(0x2b2370, 0.9)}}),
             true);
    strokeWith(cr, withAlpha(lilac, 0.9), 4);
}

}  // namespace

// The top bar (moves on the left, targets and score bar in the middle, pause and score on the
// right) and the prop shelf with a socket under each button, where the display's layout puts
// its widgets over them.
void paintDisplayGrounds(cairo_t* cr) {
    cairo_save(cr);
    // The bar's cards are given in its own coordinates and moved as one. The move puts the outer
    // card at x 10 to 710, the same span as the shelf, which is drawn after the restore in page
    // coordinates.
    cairo_translate(cr, 8, 3);
    glassCard(cr, 2, 2, 700, 204, 30, 0.86);
    // The three insets span 12 to 156, 166 to 558 and 568 to 692, with 10 units between them and
    // at both ends of the card.
    insetCard(cr, 12, 12, 144, 184);
    insetCard(cr, 166, 12, 392, 184);
    insetCard(cr, 568, 12, 124, 184);
    cairo_restore(cr);
    glassCard(cr, 10, 1016, 700, 172, 34, 0.7);
    // The centres fall at x 126, 282, 438 and 594, symmetric about 360, and y 1102 is the middle
    // of the shelf.
    for (int i = 0; i < 4; ++i) propSocket(cr, 126 + 156.0 * i, 1102);
}

void makePlayImages(Output& out, const Typeface& typeface) {
    makeScoreBar(out);
    makeStars(out);
    makePropParts(out);
    makeDialogs(out, typeface);
    makeRewards(out, typeface);
}

}  // namespace assetgen
