/*
 * Draws the board, map and loading pictures with cairo and writes them, with one particle
 * description, to the output. A maker either paints on a Canvas of its own, with (0, 0) at the top
 * left, and saves it, or hands saveDrawing a size and a function whose coordinates run around the
 * middle of the picture. Small helpers lay gradients, rays, light spots and scaled pieces, and the
 * order of calls within a maker is the order of the layers. makeUiImages runs the makers, which
 * share only the output; the title alone also takes the typeface.
 */
#include "tools/assetgen/ui_images.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "engine/base/string_format.h"
#include "tools/assetgen/canvas.h"
#include "tools/assetgen/jpeg.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/pieces.h"
#include "tools/assetgen/play_images.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/typeface.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
// The full-screen pictures share this portrait size. Ray centres are derived from it, but ray
// lengths such as 1100 and 760 are plain numbers that do not follow a change.
constexpr int designWidth = 720, designHeight = 1280;

// Stops are fractions of the height: on a 1280-unit picture a stop at 0.33 lies near y = 422. The
// rectangle covers the whole picture, so whatever was painted before is hidden where the colours
// are opaque.
void verticalGradient(cairo_t* cr, int width, int height, std::initializer_list<Stop> stops) {
    cairo_rectangle(cr, 0, 0, width, height);
    fillWith(cr, linearGradient(0, 0, 0, height, stops));
}

void bokeh(cairo_t* cr, int width, int height, int count, uint32_t seed) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        // Each spot draws x, y, radius and then opacity from the one Scatter. Another draw in
        // between, or a different order, would change the whole pattern that a seed gives.
        double x = scatter.range(0, width), y = scatter.range(0, height);
        double radius = scatter.range(20, 110);
        drawGlow(cr, x, y, radius, {1, 1, 1, scatter.range(0.04, 0.12)});
    }
}

// Splits the circle into twice `rays` equal sectors and paints every other one. With 18 rays a
// wedge starts every 20 degrees and is 10 degrees wide. All wedges gather in one path, which is
// filled once at the end.
void sunburst(cairo_t* cr, double cx, double cy, double length, int rays, Colour colour) {
    for (int i = 0; i < rays; ++i) {
        double a0 = 2 * pi * i / rays, a1 = a0 + pi / rays;
        cairo_move_to(cr, cx, cy);
        cairo_line_to(cr, cx + std::cos(a0) * length, cy + std::sin(a0) * length);
        cairo_line_to(cr, cx + std::cos(a1) * length, cy + std::sin(a1) * length);
        cairo_close_path(cr);
    }
    // The colour fades to nothing at `length`, which hides the wedges' straight outer edges. With
    // 18 rays the middle of such an edge lies at cos 5°, about 0.996 of the length, where almost
    // no colour is left.
    cairo_pattern_t* fade =
        radialGradient(cx, cy, 0, cx, cy, length, {{0, colour}, {1, withAlpha(colour, 0)}});
    fillWith(cr, fade);
}

// A 128-unit piece drawing placed at (x, y), `size` units wide.
void placePiece(cairo_t* cr, double x, double y, double size, void (*draw)(cairo_t*, int), int arg) {
    cairo_save(cr);
    // Moving before scaling keeps x and y in the caller's units; the other way round they would
    // shrink with the piece. A size of 56 gives a scale of 0.4375. The restore stops the scale
    // from reaching the caller's next drawing.
    cairo_translate(cr, x, y);
    cairo_scale(cr, size / 128, size / 128);
    draw(cr, arg);
    cairo_restore(cr);
}

void fruit(cairo_t* cr, int colour) {
    drawFruit(cr, colour);
}
// The unnamed number is ignored; it is there so that the function fits the pointer type placePiece
// takes, as fruit does.
void colourBomb(cairo_t* cr, int) {
    drawColourBomb(cr);
}

// The play scene's background; the board's covers show its top and bottom parts.
void makePlayBackground(Output& out) {
    Canvas canvas(designWidth, designHeight);
    cairo_t* cr = canvas.cr();
    verticalGradient(cr, designWidth, designHeight,
                     {{0, rgb(0x2a1d5e)}, {0.33, rgb(0x3a3f9a)}, {0.67, rgb(0x2f78b8)}, {1, rgb(0x4cb6cf)}});
    // The centre lies 80 units above the picture, so only rays pointing downwards are seen;
    // straight down they fade out at y = 1020.
    sunburst(cr, designWidth / 2.0, -80, 1100, 18, {1, 1, 1, 0.07});
    bokeh(cr, designWidth, designHeight, 26, 7);
    paintDisplayGrounds(cr);
    saveJpeg(canvas, out, "games/images_out/game_bg.jpg", 90);
}

// The two tiles differ only in tone. File numbers start at 1, so tones[0] becomes
// game_cell_bg_1.png.
void makeCellBackgrounds(Output& out) {
    const uint32_t tones[] = {0x1c2560, 0x283278};
    for (int i = 0; i < 2; ++i) {
        Canvas canvas(64, 64);
        cairo_t* cr = canvas.cr();
        cairo_pattern_t* fill =
            linearGradient(0, 0, 0, 64, {{0, rgb(tones[i], 0.8)}, {1, darker(rgb(tones[i], 0.8), 0.15)}});
        cairo_rectangle(cr, 0, 0, 64, 64);
        fillWith(cr, fill);
        canvas.savePng(out, "games/images_out/game_cell_bg_" + std::to_string(i + 1) + ".png");
    }
}

// The ring around the touched piece; a child of the piece, so drawn at the piece's scale.
void makeSelectionRing(Output& out) {
    saveDrawing(out, "games/images_out/targeted.png", 144, 144, [](cairo_t* cr) {
        // The glow is four faint strokes on the same outline, 22, 18, 14 and 10 units wide. Where
        // all four overlap, opacity builds up to about 0.40 (1 - 0.88^4), while the outermost band
        // keeps 0.12, so it softens outwards.
        for (int i = 4; i >= 1; --i) {
            roundedRectPath(cr, -62, -62, 124, 124, 24);
            strokeWith(cr, {1, 0.93, 0.55, 0.12}, 6 + i * 4);
        }
        roundedRectPath(cr, -62, -62, 124, 124, 24);
        strokeWith(cr, {1, 1, 1}, 6);
        for (Point corner : {Point{-56, -56}, Point{56, -56}, Point{-56, 56}, Point{56, 56}})
            drawSparkle(cr, corner.x, corner.y, 12, {1, 1, 0.85, 1});
    });
}

// The keyboard's focus and board cursor: cool blue, unlike the chosen piece's warm ring.
void makeFocusRing(Output& out) {
    saveDrawing(out, "images_res/ui/focus_ring.png", 144, 144, [](cairo_t* cr) {
        roundedRectPath(cr, -64, -64, 128, 128, 22);
        // The wide stroke goes first, so that 4 units of the darker blue show on either side of
        // the 6-unit line: (14 - 6) / 2. Its outer edge is at 64 + 7 = 71, just within the half
        // width of 72.
        strokeWith(cr, {0.1, 0.35, 0.9, 0.5}, 14);
        roundedRectPath(cr, -64, -64, 128, 128, 22);
        strokeWith(cr, {0.55, 0.85, 1}, 6);
    });
}

// As tall as the screen: the end dialogs show it unscaled, the others four times as tall.
void makeBackdrop(Output& out) {
    saveDrawing(out, "games/images_out/black_bg.png", designWidth, designHeight, [](cairo_t* cr) {
        cairo_set_source_rgba(cr, 0, 0, 0, 0.62);
        cairo_paint(cr);
    });
}

// The colour bomb's flying star: the head sits at 80 % of the width (the sprite's anchor), the
// tail trails to the left.
void makeShootingStar(Output& out) {
    saveDrawing(out, "games/images_out/shootting_star_1.png", 160, 48, [](cairo_t* cr) {
        // The picture runs from -80 to 80, so the head at x = 48 is (48 + 80) / 160 = 0.8 of the
        // way across. Moving the head means moving the sprite's anchor too. The tail starts
        // transparent at its tip and is strongest at the head, where the glow covers its blunt
        // end.
        cairo_pattern_t* tail = linearGradient(-80, 0, 48, 0, {{0, {1, 0.9, 0.5, 0}}, {1, {1, 1, 0.9, 0.9}}});
        cairo_move_to(cr, -80, 0);
        cairo_line_to(cr, 48, -12);
        cairo_line_to(cr, 48, 12);
        cairo_close_path(cr);
        fillWith(cr, tail);
        drawGlow(cr, 48, 0, 24, {1, 0.95, 0.6, 1});
        drawSparkle(cr, 48, 0, 20, {1, 1, 1, 1});
    });
}

// A badge with a white glyph on it, for the marks of the target slots.
void makeMark(Output& out, const std::string& path, Colour colour,
              const std::function<void(cairo_t*)>& glyph) {
    // `glyph` must only lay a path and leave it open on the context: the stroke below draws it in
    // white. Cairo reads the cap and join when it strokes, so setting them after the glyph is
    // early enough. The shift moves badge and glyph together.
    saveDrawing(out, path, 64, 64, [&](cairo_t* cr) {
        cairo_translate(cr, 0, -2);
        drawBadge(cr, 26, colour);
        glyph(cr);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        strokeWith(cr, {1, 1, 1}, 7);
    });
}

void makeTargetMarks(Output& out) {
    makeMark(out, "games/images_out/play_targets_ok.png", rgb(0x36b24a), [](cairo_t* cr) {
        cairo_move_to(cr, -12, 1);
        cairo_line_to(cr, -3, 10);
        cairo_line_to(cr, 13, -9);
    });
    // The second move starts a separate line, so the two bars of the cross are not joined at their
    // ends.
    makeMark(out, "games/images_out/play_targets_no.png", rgb(0xe0413f), [](cairo_t* cr) {
        cairo_move_to(cr, -9, -9);
        cairo_line_to(cr, 9, 9);
        cairo_move_to(cr, 9, -9);
        cairo_line_to(cr, -9, 9);
    });
}

// Only lays the path; filling or stroking is up to the caller. The inner radius and the corner
// rounding follow `outer`, so stars of different sizes keep one shape: 76 gives 36.48 and 7.6.
void starShape(cairo_t* cr, double outer) {
    roundedPolygonPath(cr, starPolygon(5, outer, outer * 0.48), outer * 0.1);
}

// A level's star on the map: the socket (map_star1) and the gold star shown in it (map_star2).
void makeMapStars(Output& out) {
    saveDrawing(out, "games/images_out/map_star1.png", 160, 160, [](cairo_t* cr) {
        cairo_translate(cr, 0, 4);
        starShape(cr, 76);
        cairo_set_source_rgba(cr, 0.1, 0.07, 0.25, 0.75);
        // Preserving the path lets the white stroke reuse it; a plain cairo_fill would clear it
        // and leave no outline.
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1}, 7);
    });
    saveDrawing(out, "games/images_out/map_star2.png", 140, 140, [](cairo_t* cr) {
        // This is the same shift as the socket's, so the two stars line up when the pictures share
        // a centre, although the canvases differ in size. The radius of 66 against 76 leaves the
        // socket's rim visible.
        cairo_translate(cr, 0, 4);
        ShapePath star = [](cairo_t* c) { starShape(c, 66); };
        drawCandy(cr, star, rgb(0xffc21a), {-12, -14});
    });
}

// The button of a level that is not open yet.
void makeLockedLevel(Output& out) {
    saveDrawing(out, "games/images_out/maps_close_icon.png", 76, 76, [](cairo_t* cr) {
        cairo_translate(cr, 0, -1);
        drawBadge(cr, 33, rgb(0x7b7f95));
        // The shifts add up: the lock's origin ends at y = -1 + 10 = 9. The scale comes after the
        // badge and so touches only the lock. The body is drawn last, over any part of the shackle
        // it meets.
        cairo_translate(cr, 0, 10);
        cairo_scale(cr, 0.74, 0.74);
        drawLockShackle(cr);
        drawLockBody(cr);
    });
}

void makeLoadingBackground(Output& out) {
    Canvas canvas(designWidth, designHeight);
    cairo_t* cr = canvas.cr();
    verticalGradient(cr, designWidth, designHeight,
                     {{0, rgb(0xffb45e)}, {0.33, rgb(0xff6f8e)}, {0.67, rgb(0x8a4fd6)}, {1, rgb(0x3b2c8f)}});
    // The rays start at (360, 590) and reach 760 units, ending just short of the lower corners,
    // which are about 778 away.
    sunburst(cr, designWidth / 2.0, designHeight / 2.0 - 50, 760, 20, {1, 1, 1, 0.12});
    bokeh(cr, designWidth, designHeight, 30, 11);
    canvas.savePng(out, "games/images_out/loading1.png");
}

void makeTitle(Output& out, const Typeface& typeface) {
    Canvas canvas(640, 240);
    cairo_t* cr = canvas.cr();
    // The values go in by the order of Lettering's fields: size, widest width, top, bottom,
    // outline, outline width. Swapping two colours would still compile. The width of 600 leaves 20
    // units on either side of the canvas.
    Lettering style{150, 600, rgb(0xfff27a), rgb(0xff9d1e), rgb(0x5a1f8a), 13};
    drawLettering(cr, typeface, "Vintaro", 320, 112, style);
    // The fruits sit at x = 145 to 495 in steps of 70, which centres the row on 320, as the word
    // is. The loop adds 1 because colours count from 1.
    for (int i = 0; i < 6; ++i) placePiece(cr, 145 + i * 70, 206, 56, fruit, i + 1);
    drawSparkle(cr, 560, 40, 22, {1, 1, 1, 1});
    drawSparkle(cr, 80, 60, 14, {1, 1, 1, 0.9});
    canvas.savePng(out, "games/images_out/loading1_t.png");
}

// Seven loading pictures: one piece, large, on a glowing disc with small pieces around it.
void makeLoadingPictures(Output& out) {
    for (int n = 1; n <= 7; ++n) {
        Canvas canvas(420, 420);
        cairo_t* cr = canvas.cr();
        drawGlow(cr, 210, 210, 200, {1, 1, 1, 0.55});
        sunburst(cr, 210, 210, 200, 14, {1, 1, 0.8, 0.35});
        for (int k = 0; k < 6; ++k) {
            // The six small pieces stand 60 degrees apart, and each picture turns the ring 0.4
            // radians, about 23 degrees, further than the one before.
            double angle = 2 * pi * k / 6 + n * 0.4;
            // The remainder gives each picture all six colours once, starting one further on each
            // time: picture 3 has 4, 5, 6, 1, 2, 3.
            placePiece(cr, 210 + std::cos(angle) * 150, 210 + std::sin(angle) * 150, 64, fruit,
                       (n + k) % 6 + 1);
        }
        // Fruit colours end at 6, so the seventh picture shows the colour bomb instead. The large
        // piece is drawn after the ring and lies on top.
        if (n == 7)
            placePiece(cr, 210, 210, 220, colourBomb, 0);
        else
            placePiece(cr, 210, 210, 220, fruit, n);
        canvas.savePng(out, "games/loading/loading_" + std::to_string(n) + ".png");
    }
}

// The twinkle over the next level's button on the map.
void makeStarParticle(Output& out) {
    Canvas canvas(32, 32);
    drawGlow(canvas.cr(), 16, 16, 16, {1, 1, 1, 0.6});
    drawSparkle(canvas.cr(), 16, 16, 15, {1, 1, 1, 1});
    canvas.savePng(out, "games/particles_out/play_effect_particle_star.png");

    // Emits around the middle of a level button: the map puts the batch node at (-60, -360).
    struct Entry {
        const char* key;
        double value;
        bool integer = false;
    };
    // With the batch node's offset the source lands at (98 - 60, 398 - 360) = (38, 38), the middle
    // of a 76-unit button such as makeLockedLevel's. The variance of 34 keeps the starting points
    // between 4 and 72, inside the button. A change of the node's position must be matched here.
    const Entry entries[] = {
        {"angle", 90},
        {"angleVariance", 180},
        {"blendFuncDestination", 1, true},
        {"blendFuncSource", 770, true},
        {"duration", -1},
        {"emitterType", 0, true},
        {"finishColorAlpha", 0},
        {"finishColorBlue", 0.6},
        {"finishColorGreen", 0.95},
        {"finishColorRed", 1},
        {"finishColorVarianceAlpha", 0},
        {"finishColorVarianceBlue", 0},
        {"finishColorVarianceGreen", 0},
        {"finishColorVarianceRed", 0},
        {"finishParticleSize", 6},
        {"finishParticleSizeVariance", 2},
        {"gravityx", 0},
        {"gravityy", 20},
        {"maxParticles", 24, true},
        {"particleLifespan", 1.2},
        {"particleLifespanVariance", 0.4},
        {"radialAccelVariance", 0},
        {"radialAcceleration", 0},
        {"rotationEnd", 180},
        {"rotationEndVariance", 90},
        {"rotationStart", 0},
        {"rotationStartVariance", 90},
        {"sourcePositionVariancex", 34},
        {"sourcePositionVariancey", 34},
        {"sourcePositionx", 98},
        {"sourcePositiony", 398},
        {"speed", 30},
        {"speedVariance", 15},
        {"startColorAlpha", 1},
        {"startColorBlue", 0.85},
        {"startColorGreen", 1},
        {"startColorRed", 1},
        {"startColorVarianceAlpha", 0.2},
        {"startColorVarianceBlue", 0.15},
        {"startColorVarianceGreen", 0},
        {"startColorVarianceRed", 0},
        {"startParticleSize", 22},
        {"startParticleSizeVariance", 8},
        {"tangentialAccelVariance", 0},
        {"tangentialAcceleration", 0},
    };
    std::string text =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple Computer//DTD PLIST 1.0//EN\" "
        "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n<dict>\n";
    for (const Entry& entry : entries) {
        const char* kind = entry.integer ? "integer" : "real";
        // %g writes whole numbers without a decimal point, as an integer element needs: 770 gives
        // <integer>770</integer>, and 0.95 stays 0.95. It keeps six significant digits. Keys go in
        // unescaped, so they must hold no markup characters.
        text +=
            engine::formatString("    <key>%s</key>\n    <%s>%g</%s>\n", entry.key, kind, entry.value, kind);
    }
    // The texture is text, which Entry cannot hold, so it is added by hand. The name must match
    // the PNG saved above.
    text += "    <key>textureFileName</key>\n    <string>play_effect_particle_star.png</string>\n";
    text += "</dict>\n</plist>\n";
    out.writeText("games/particles_out/play_effect_particle_star.plist", text);
}

}  // namespace

void makeUiImages(Output& out, const Typeface& typeface) {
    makePlayBackground(out);
    makeCellBackgrounds(out);
    makeSelectionRing(out);
    makeFocusRing(out);
    makeBackdrop(out);
    makeShootingStar(out);
    makeTargetMarks(out);
    makeMapStars(out);
    makeLockedLevel(out);
    makeLoadingBackground(out);
    makeTitle(out, typeface);
    makeLoadingPictures(out);
    makeStarParticle(out);
}

}  // namespace assetgen
