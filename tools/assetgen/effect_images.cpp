/*
 * Draws the pictures that the effect timelines move, tint and fade, and saves them under
 * "effects_res/img/". Small functions draw one shape each around the picture's centre, and
 * makeEffectImages pairs them with a name and a size. The praise words take another path: each row
 * of a table is lettered on its own canvas. The timelines in effects.cpp find the pictures by
 * these names and rely on how some of them are placed, so names, sizes and centres must change on
 * both sides together.
 */
#include "tools/assetgen/effect_images.h"

#include <cmath>
#include <functional>
#include <numbers>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/pieces.h"
#include "tools/assetgen/shapes.h"
#include "tools/assetgen/typeface.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
const Colour white{1, 1, 1, 1};

void save(Output& out, const std::string& name, int width, int height,
          const std::function<void(cairo_t*)>& draw) {
    // Timeline::sprite builds the same path from a picture's name, so the folder and extension
    // must stay equal in both places.
    saveDrawing(out, "effects_res/img/" + name + ".png", width, height, draw);
}

void ring(cairo_t* cr) {
    // Faint strokes from 4 to 15 wide pile up into a soft halo: near the line all six overlap to
    // about 0.54 alpha, while only the widest reaches the rim at 0.12. It ends at 56 + 7.5 = 63.5,
    // just inside the picture's 64.
    for (int i = 0; i < 6; ++i) {
        circlePath(cr, 0, 0, 56);
        strokeWith(cr, {1, 1, 1, 0.12}, 4 + i * 2.2);
    }
    circlePath(cr, 0, 0, 56);
    strokeWith(cr, {1, 1, 1}, 4);
}

void flash(cairo_t* cr) {
    drawGlow(cr, 0, 0, 64, {1, 1, 1, 0.9});
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * pi / 4);
        // Applied after the rotation, so every second sparkle is narrowed along its own x axis.
        cairo_scale(cr, i % 2 == 0 ? 1.0 : 0.6, 1.0);
        drawSparkle(cr, 0, 0, 62, {1, 1, 1, 0.8});
        cairo_restore(cr);
    }
    drawGlow(cr, 0, 0, 24, white);
}

// A horizontal beam: a hot core fading towards its far end and its edges.
void beam(cairo_t* cr) {
    // Three fills share this pattern, so it is released by hand after the loop instead of going
    // through fillWith. The bright end is at the left edge, where rowBoom anchors the beam so that
    // it grows out of the centre.
    cairo_pattern_t* along =
        linearGradient(-128, 0, 128, 0, {{0.0, {1, 1, 1, 1}}, {0.7, {1, 1, 1, 0.85}}, {1.0, {1, 1, 1, 0}}});
    for (double h : {30.0, 18.0, 8.0}) {
        cairo_rectangle(cr, -128, -h, 256, 2 * h);
        cairo_set_source(cr, along);
        cairo_save(cr);
        cairo_clip(cr);
        // cairo_fill takes no extra alpha, hence the clip and paint. The layers add up to 0.3 at
        // the edges, 0.51 further in and full strength within 8 units of the axis, each multiplied
        // by the gradient.
        cairo_paint_with_alpha(cr, h < 10 ? 1.0 : 0.3);
        cairo_restore(cr);
    }
    cairo_pattern_destroy(along);
}

void shard(cairo_t* cr) {
    cairo_move_to(cr, -18, 16);
    cairo_line_to(cr, 4, -22);
    cairo_line_to(cr, 20, 12);
    cairo_close_path(cr);
    cairo_set_source_rgba(cr, 0.78, 0.95, 1, 0.85);
    cairo_fill_preserve(cr);
    cairo_set_source_rgba(cr, 1, 1, 1, 1);
    cairo_set_line_width(cr, 3);
    // A mitred corner at the top would reach about 3.2 beyond its point and leave the picture,
    // which ends at -24. The line width set above also serves the glint stroked last.
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    cairo_stroke(cr);
    cairo_move_to(cr, -4, 6);
    cairo_line_to(cr, 4, -10);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.9);
    cairo_stroke(cr);
}

// A chip of rock; light grey so that a tint gives stone or steel.
void chip(cairo_t* cr) {
    std::vector<Point> outline = {{-16, -8}, {-4, -17}, {14, -10}, {17, 7}, {2, 16}, {-14, 10}};
    roundedPolygonPath(cr, outline, 3);
    cairo_pattern_t* fill = linearGradient(-16, -16, 16, 16, {{0, rgb(0xf2f2f2)}, {1, rgb(0x9a9a9a)}});
    fillWith(cr, fill, true);
    strokeWith(cr, {0.35, 0.35, 0.35}, 2.5);
}

void puff(cairo_t* cr) {
    const Point lobes[] = {{-16, 6}, {0, -10}, {16, 4}, {2, 12}};
    for (Point p : lobes) drawGlow(cr, p.x, p.y, 30, {1, 1, 1, 0.75});
}

void rainbow(cairo_t* cr) {
    for (int i = 0; i < 6; ++i) {
        cairo_new_sub_path(cr);
        // Each arc runs 0.02 radians, about 1.3 units, into the next, which hides the hairline
        // that antialiasing would leave between two colours.
        cairo_arc(cr, 0, 0, 66, i * pi / 3, (i + 1) * pi / 3 + 0.02);
        strokeWith(cr, lighter(fruitColours()[i], 0.2), 14);
    }
    circlePath(cr, 0, 0, 66);
    strokeWith(cr, {1, 1, 1, 0.5}, 4);
}

void rays(cairo_t* cr) {
    constexpr int count = 16;
    for (int i = 0; i < count; ++i) {
        // A wedge covers 6.75 of every 22.5 degrees. All sixteen go into one path, so the fade is
        // applied once, even where they meet at the centre.
        double a0 = 2 * pi * i / count, a1 = a0 + pi / count * 0.6;
        cairo_move_to(cr, 0, 0);
        cairo_arc(cr, 0, 0, 128, a0, a1);
        cairo_close_path(cr);
    }
    cairo_pattern_t* fade = radialGradient(0, 0, 0, 0, 0, 128, {{0, {1, 1, 1, 0.9}}, {1, {1, 1, 1, 0}}});
    fillWith(cr, fade);
}

struct Word {
    const char* stem;
    const char* text;
    uint32_t top, bottom, outline;
};

// The stem names the file, and praise in effects.cpp passes the same stems to wordImage, so a stem
// changed here must change there too.
const Word words[] = {
    {"good", "Good!", 0xd8ff8a, 0x3fbf3a, 0x1d5a12},
    {"great", "Great!", 0xa8f4ff, 0x2f9bf0, 0x12306e},
    {"perfect", "Perfect!", 0xffd0ee, 0xff4fae, 0x6e0f4a},
    {"excellent", "Excellent!", 0xfff3a0, 0xff8a1c, 0x6e2a00},
    {"amazing", "Amazing!", 0xf0d8ff, 0xa45cf0, 0x3a126e},
    {"unbelievable", "Unbelievable!", 0xffe7a0, 0xff4848, 0x6e0a0a},
    {"bonustime", "Bonus Time!", 0xfffbd0, 0xffc21a, 0x7a3a00},
    {"no_more_match", "No more match", 0xffffff, 0xbfd8ff, 0x24307a},
};

}  // namespace

std::string wordImage(const std::string& stem) {
    return "effects_res/img/words/" + stem + ".png";
}

void makeEffectImages(Output& out, const Typeface& typeface) {
    save(out, "glow", 128, 128, [](cairo_t* cr) { drawGlow(cr, 0, 0, 64, white); });
    save(out, "ring", 128, 128, ring);
    save(out, "flash", 128, 128, flash);
    save(out, "spark", 48, 48, [](cairo_t* cr) {
        drawGlow(cr, 0, 0, 24, {1, 1, 1, 0.6});
        drawSparkle(cr, 0, 0, 23, white);
    });
    save(out, "beam", 256, 64, beam);
    save(out, "shard", 48, 48, shard);
    save(out, "chip", 40, 40, chip);
    save(out, "puff", 96, 96, puff);
    save(out, "rainbow", 160, 160, rainbow);
    save(out, "rays", 256, 256, rays);
    // The two halves of the lock, flying apart when it opens.
    save(out, "lock_shackle", 44, 40, [](cairo_t* cr) {
        // Moves the origin to 48 below the picture's top, so the part of the drawing between y =
        // -48 and -8 shows. lockOpen starts the shackle and the body 28 units apart to match this
        // shift.
        cairo_translate(cr, 0, 28);
        drawLockShackle(cr);
    });
    save(out, "lock_body", 56, 44, drawLockBody);
    for (const Word& word : words) {
        Canvas canvas(640, 160);
        Lettering style{120, 620, rgb(word.top), rgb(word.bottom), rgb(word.outline), 11};
        // This canvas is not centred as in saveDrawing: coordinates count from the top left
        // corner, and 320 is half the width.
        drawLettering(canvas.cr(), typeface, word.text, 320, 78, style);
        canvas.savePng(out, wordImage(word.stem));
    }
}

}  // namespace assetgen
