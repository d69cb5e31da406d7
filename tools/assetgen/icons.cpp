/*
 * Draws the prop icons, the booster icons and the interface kit as vector shapes and saves each
 * one as a PNG under "images_res/". Most drawings follow one pattern: a helper lays a path around
 * the origin, with y pointing down, and outlinedFill or a stroke then paints it. Later shapes
 * cover earlier ones, so the order of the calls is the stacking order. drawPanel, drawButton,
 * drawCoin and drawBoosterIcon sit outside the unnamed namespaces, so other drawings can use them
 * too.
 */
#include "tools/assetgen/icons.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/pieces.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
constexpr int iconSize = 128;

// Paints the current path, which the caller must have laid just before. The fill has to keep the
// path because the stroke uses it again. The outline is centred on the path, so half of `width`
// falls outside the shape and needs room in the image.
void outlinedFill(cairo_t* cr, cairo_pattern_t* fill, Colour outline, double width) {
    fillWith(cr, fill, true);
    setColour(cr, outline);
    cairo_set_line_width(cr, width);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
}

// Both ends have x = 0, so the colour changes only with height: `from` at y0, the upper end when
// y0 is smaller, and `to` at y1.
cairo_pattern_t* linear(double y0, double y1, Colour from, Colour to) {
    return linearGradient(0, y0, 0, y1, {{0, from}, {1, to}});
}

void drawHammer(cairo_t* cr) {
    // Tilts the whole hammer 36 degrees anticlockwise, so everything below uses the coordinates of
    // an upright hammer. The handle starts at y = -18 and the head ends at -14; drawn second, the
    // head hides the joint.
    cairo_rotate(cr, -pi / 5);
    roundedRectPath(cr, -8, -18, 16, 78, 7);
    outlinedFill(cr, linear(-18, 60, rgb(0xd99a5b), rgb(0x8a5326)), rgb(0x4a2a10), 4);
    roundedRectPath(cr, -44, -50, 88, 36, 9);
    cairo_pattern_t* steel =
        linearGradient(0, -50, 0, -14, {{0, rgb(0xf0f4f8)}, {0.5, rgb(0x9aa5b1)}, {1, rgb(0x68727e)}});
    outlinedFill(cr, steel, rgb(0x333a44), 4);
    cairo_rectangle(cr, -14, -50, 8, 36);
    cairo_rectangle(cr, 6, -50, 8, 36);
    cairo_set_source_rgba(cr, 0.2, 0.24, 0.3, 0.35);
    cairo_fill(cr);
    drawSparkle(cr, -30, -40, 9, {1, 1, 1, 1});
}

// Only lays the path, along the x axis; the caller paints it. The heads take 22 units at each end,
// so `length` must exceed 44 to leave a shaft. With 116 the tips are at -58 and 58 and the shaft
// runs from -36 to 36.
void doubleArrow(cairo_t* cr, double length) {
    double h = length / 2;
    cairo_move_to(cr, -h, 0);
    cairo_line_to(cr, -h + 22, -18);
    cairo_line_to(cr, -h + 22, -7);
    cairo_line_to(cr, h - 22, -7);
    cairo_line_to(cr, h - 22, -18);
    cairo_line_to(cr, h, 0);
    cairo_line_to(cr, h - 22, 18);
    cairo_line_to(cr, h - 22, 7);
    cairo_line_to(cr, -h + 22, 7);
    cairo_line_to(cr, -h + 22, 18);
    cairo_close_path(cr);
}

void drawCrossArrows(cairo_t* cr) {
    drawGlow(cr, 0, 0, 62, rgb(0xffe38a, 0.9));
    for (double angle : {0.0, pi / 2}) {
        cairo_save(cr);
        cairo_rotate(cr, angle);
        doubleArrow(cr, 116);
        // Restoring drops the rotation but not the path, which cairo keeps outside the saved
        // state. The gradient is therefore set in upright coordinates, and both arrows are lit
        // from top to bottom instead of the light turning with the second one.
        cairo_restore(cr);
        outlinedFill(cr, linear(-58, 58, rgb(0xffffff), rgb(0xffd24a)), rgb(0xb5561a), 4.5);
    }
    drawSparkle(cr, 0, 0, 14, {1, 1, 1, 1});
}

void drawBomb(cairo_t* cr) {
    circlePath(cr, -4, 12, 44);
    // The inner circle sits up and to the left of the body's centre, which places the highlight
    // there. The outer circle has radius 48 against the body's 44, so the darkest colour is not
    // quite reached at the rim.
    cairo_pattern_t* body = radialGradient(-20, -6, 4, -4, 12, 48, {{0, rgb(0x6b7384)}, {1, rgb(0x15181f)}});
    outlinedFill(cr, body, rgb(0x07080b), 4);
    roundedRectPath(cr, 8, -38, 22, 18, 4);
    outlinedFill(cr, linear(-38, -20, rgb(0xb7bfca), rgb(0x5c6573)), rgb(0x1d2128), 3);
    cairo_move_to(cr, 20, -36);
    cairo_curve_to(cr, 26, -52, 38, -50, 40, -58);
    strokeWith(cr, {0.55, 0.4, 0.25}, 5);
    drawGlow(cr, 42, -58, 18, rgb(0xffc14a, 1));
    drawSparkle(cr, 42, -58, 14, {1, 1, 0.8, 1});
    ellipsePath(cr, -22, -8, 14, 7, -0.6);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
    cairo_fill(cr);
}

void drawColourBombProp(cairo_t* cr) {
    cairo_new_sub_path(cr);
    // Each arc covers 60 degrees and is stroked by itself to get its own colour, so fruitColours()
    // must hold at least six entries. Radius 60 plus half the line width gives 63, just inside the
    // icon's half size of 64.
    for (int i = 0; i < 6; ++i) {
        cairo_arc(cr, 0, 0, 60, i * pi / 3, (i + 1) * pi / 3);
        strokeWith(cr, withAlpha(fruitColours()[i], 0.85), 6);
    }
    cairo_save(cr);
    cairo_scale(cr, 0.9, 0.9);
    drawColourBomb(cr);
    cairo_restore(cr);
    drawSparkle(cr, 44, -44, 12, {1, 1, 1, 1});
    drawSparkle(cr, -48, 40, 9, {1, 1, 1, 1});
}

// Moves before scaling, so x and y stay in icon units and only the drawing itself shrinks. The
// saved state keeps one piece's placement from affecting the next.
void piece(cairo_t* cr, double x, double y, double scale, const std::function<void(cairo_t*)>& draw) {
    cairo_save(cr);
    cairo_translate(cr, x, y);
    cairo_scale(cr, scale, scale);
    draw(cr);
    cairo_restore(cr);
}

void makePropIcons(Output& out) {
    saveDrawing(out, "images_res/tools_in_item_1.png", iconSize, iconSize, drawHammer);
    saveDrawing(out, "images_res/tools_in_item_2.png", iconSize, iconSize, drawCrossArrows);
    saveDrawing(out, "images_res/tools_in_item_3.png", iconSize, iconSize, drawBomb);
    saveDrawing(out, "images_res/tools_in_item_4.png", iconSize, iconSize, drawColourBombProp);
}

void makeBoosterIcons(Output& out) {
    for (int booster = 1; booster <= 3; ++booster) {
        saveDrawing(out, "images_res/tools_out_item_" + std::to_string(booster) + ".png", iconSize, iconSize,
                    [booster](cairo_t* cr) { drawBoosterIcon(cr, booster); });
    }
}

// The kit's colours: a light lilac panel with a deep purple rim.
const Colour panelBody = rgb(0xf6efff), panelRim = rgb(0x5b3aa8);

// Lays a rounded rectangle centred on the origin without painting it. To place it elsewhere,
// callers translate first.
void panelShape(cairo_t* cr, double w, double h, double radius) {
    roundedRectPath(cr, -w / 2, -h / 2, w, h, radius);
}

}  // namespace

void drawPanel(cairo_t* cr, double w, double h) {
    dropShadow(
        cr, [w, h](cairo_t* c) { panelShape(c, w - 12, h - 12, 34); }, 0.3);
    // The shape is laid anew after the shadow, then a smaller one goes on top, leaving the first
    // visible as a rim. For a width of 480 the outer shape is 468 wide and the inner 440, a rim of
    // 14 on each side. Both sizes must exceed 40.
    panelShape(cr, w - 12, h - 12, 34);
    outlinedFill(cr, linear(-h / 2, h / 2, lighter(panelRim, 0.25), darker(panelRim, 0.2)),
                 darker(panelRim, 0.5), 4);
    panelShape(cr, w - 40, h - 40, 22);
    outlinedFill(cr, linear(-h / 2, h / 2, rgb(0xffffff), panelBody), darker(panelBody, 0.2), 3);
}

void drawButton(cairo_t* cr, double w, double h, Colour colour) {
    // A corner radius of half the height makes the ends full half circles: at 240 by 96 the pill
    // is 232 by 84 with radius 42.
    ShapePath pill = [w, h](cairo_t* c) { panelShape(c, w - 8, h - 12, (h - 12) / 2); };
    dropShadow(cr, pill, 0.35);
    pill(cr);
    outlinedFill(cr, linear(-h / 2, h / 2, lighter(colour, 0.3), darker(colour, 0.15)), rgb(0xffffff), 4);
    cairo_save(cr);
    // The gloss lies in the upper half: for a height of 96 it is 28.8 high and centred at -19.2,
    // so it spans -33.6 to -4.8. Its path outlives the restore and is filled afterwards.
    cairo_translate(cr, 0, -h * 0.2);
    panelShape(cr, w - 40, h * 0.3, h * 0.15);
    cairo_restore(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

namespace {

void whiteStroke(cairo_t* cr, double width) {
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, {1, 1, 1}, width);
}

// Must be drawn after the glyph, so that the stroke lies over it.
void crossOut(cairo_t* cr) {
    cairo_move_to(cr, -22, 22);
    cairo_line_to(cr, 22, -22);
    setColour(cr, rgb(0xd8323a));
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_set_line_width(cr, 8);
    cairo_stroke(cr);
}

void noteGlyph(cairo_t* cr) {
    // Stem, beam and second stem form one open line. The heads are filled afterwards and overlap
    // the stems' lower ends, so no gap shows.
    cairo_move_to(cr, -8, 12);
    cairo_line_to(cr, -8, -18);
    cairo_line_to(cr, 14, -22);
    cairo_line_to(cr, 14, 8);
    whiteStroke(cr, 5);
    circlePath(cr, -14, 12, 7);
    circlePath(cr, 8, 8, 7);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
}

void speakerGlyph(cairo_t* cr) {
    cairo_move_to(cr, -20, -8);
    cairo_line_to(cr, -10, -8);
    cairo_line_to(cr, 2, -20);
    cairo_line_to(cr, 2, 20);
    cairo_line_to(cr, -10, 8);
    cairo_line_to(cr, -20, 8);
    cairo_close_path(cr);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    // Starts a separate subpath; without it cairo would join the arcs with straight lines. Each
    // arc spans about 52 degrees above and below the x axis, opening to the right.
    cairo_new_sub_path(cr);
    cairo_arc(cr, 4, 0, 12, -0.9, 0.9);
    cairo_new_sub_path(cr);
    cairo_arc(cr, 4, 0, 22, -0.9, 0.9);
    whiteStroke(cr, 4);
}

}  // namespace

void drawCoin(cairo_t* cr) {
    // The shadow is the same disc moved down by 3. It ends at y = 35, inside the 36 available in
    // the 72 pixel icon.
    circlePath(cr, 0, 3, 32);
    cairo_set_source_rgba(cr, 0, 0, 0, 0.3);
    cairo_fill(cr);
    circlePath(cr, 0, 0, 32);
    outlinedFill(cr, linear(-32, 32, rgb(0xffe98a), rgb(0xe39a12)), rgb(0x8a5a06), 3.5);
    circlePath(cr, 0, 0, 22);
    strokeWith(cr, rgb(0xb87a0a, 0.8), 3);
    roundedPolygonPath(cr, starPolygon(5, 15, 7), 1.5);
    setColour(cr, rgb(0xfff6c8));
    cairo_fill(cr);
}

namespace {

void makeKit(Output& out) {
    saveDrawing(out, "images_res/ui/panel.png", 480, 480, [](cairo_t* cr) { drawPanel(cr, 480, 480); });
    saveDrawing(out, "images_res/ui/panel_inset.png", 400, 160, [](cairo_t* cr) {
        panelShape(cr, 392, 152, 20);
        setColour(cr, rgb(0x5b3aa8, 0.14));
        cairo_fill_preserve(cr);
        strokeWith(cr, rgb(0x5b3aa8, 0.35), 3);
    });
    saveDrawing(out, "images_res/ui/banner.png", 520, 120, [](cairo_t* cr) {
        // `side` mirrors the notched tail to the left and right. The tails come first because the
        // plate, reaching x = 210, covers their inner edges at 200.
        for (double side : {-1.0, 1.0}) {
            cairo_move_to(cr, side * 200, -26);
            cairo_line_to(cr, side * 256, -26);
            cairo_line_to(cr, side * 236, 4);
            cairo_line_to(cr, side * 256, 34);
            cairo_line_to(cr, side * 200, 34);
            cairo_close_path(cr);
            outlinedFill(cr, linear(-26, 34, rgb(0xd24f9a), rgb(0x8f2866)), rgb(0x5a123e), 3);
        }
        panelShape(cr, 420, 84, 18);
        outlinedFill(cr, linear(-42, 42, rgb(0xff8cc8), rgb(0xd63f8f)), rgb(0x5a123e), 4);
    });
    const struct {
        const char* name;
        uint32_t colour;
    } buttons[] = {{"green", 0x3fb94a}, {"orange", 0xff9424}, {"blue", 0x3a8ef0}, {"red", 0xe5484d}};
    for (const auto& button : buttons) {
        Colour colour = rgb(button.colour);
        saveDrawing(out, std::string("images_res/ui/button_") + button.name + ".png", 240, 96,
                    [colour](cairo_t* cr) { drawButton(cr, 240, 96, colour); });
    }
    saveDrawing(out, "images_res/ui/button_close.png", 88, 88, [](cairo_t* cr) {
        drawBadge(cr, 38, rgb(0xe5484d));
        cairo_move_to(cr, -13, -13);
        cairo_line_to(cr, 13, 13);
        cairo_move_to(cr, 13, -13);
        cairo_line_to(cr, -13, 13);
        whiteStroke(cr, 8);
    });
    saveDrawing(out, "images_res/ui/icon_pause.png", 88, 88, [](cairo_t* cr) {
        drawBadge(cr, 38, rgb(0x3a8ef0));
        roundedRectPath(cr, -14, -16, 10, 32, 3);
        roundedRectPath(cr, 4, -16, 10, 32, 3);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    // Both states share the glyph and its position, so switching images changes only the badge
    // colour and the red stroke.
    for (bool on : {true, false}) {
        std::string state = on ? "on" : "off";
        saveDrawing(out, "images_res/ui/icon_music_" + state + ".png", 88, 88, [on](cairo_t* cr) {
            drawBadge(cr, 38, rgb(on ? 0x3fb94a : 0x8a8fa3));
            noteGlyph(cr);
            if (!on) crossOut(cr);
        });
        saveDrawing(out, "images_res/ui/icon_sound_" + state + ".png", 88, 88, [on](cairo_t* cr) {
            drawBadge(cr, 38, rgb(on ? 0x3fb94a : 0x8a8fa3));
            speakerGlyph(cr);
            if (!on) crossOut(cr);
        });
    }
    saveDrawing(out, "images_res/ui/icon_coin.png", 72, 72, drawCoin);
    saveDrawing(out, "images_res/ui/progress_bg.png", 420, 36, [](cairo_t* cr) {
        panelShape(cr, 416, 32, 16);
        setColour(cr, rgb(0x24184f, 0.75));
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1}, 3);
    });
    saveDrawing(out, "images_res/ui/progress_fill.png", 420, 36, [](cairo_t* cr) {
        // Has the same image size as the track, so the two line up when laid over each other. The
        // bar is inset 4 units from the track's shape on every side, which leaves the white border
        // visible.
        panelShape(cr, 408, 24, 12);
        cairo_pattern_t* fill = linear(-12, 12, rgb(0xfff27a), rgb(0xff9d1e));
        fillWith(cr, fill);
        // Moves the gloss strip to y = -9 to -1, in the bar's upper half. The shift is not undone,
        // so anything added below would move with it.
        cairo_translate(cr, 0, -5);
        panelShape(cr, 396, 8, 4);
        cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
        cairo_fill(cr);
    });
}

}  // namespace

// A booster starts the level with a special piece: its icon is that piece.
void drawBoosterIcon(cairo_t* cr, int booster) {
    if (booster == 1) {
        piece(cr, -16, -12, 0.72, [](cairo_t* c) { drawSpecialPiece(c, 1, 2); });
        piece(cr, 18, 16, 0.72, [](cairo_t* c) { drawSpecialPiece(c, 4, 3); });
    } else if (booster == 2) {
        drawSpecialPiece(cr, 3, 1);
    } else {
        // Any number other than 1 or 2 ends up here; makeBoosterIcons passes 3. The glow comes
        // first so that it stays behind the piece.
        drawGlow(cr, 0, 0, 64, rgb(0xfff3b0, 0.8));
        piece(cr, 0, 0, 0.92, drawColourBomb);
    }
}

void makeIcons(Output& out) {
    makePropIcons(out);
    makeBoosterIcons(out);
    makeKit(out);
}

}  // namespace assetgen
