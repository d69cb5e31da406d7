/*
 * Draws the level map's pictures with cairo: ground tiles saved as JPEG, and clouds, path,
 * buttons, frame and dialog parts saved through saveDrawing. A ground is drawn from its top left
 * corner in layers, a full base fill first and details over it, and its top and bottom edges must
 * join. The other pictures are drawn around (0, 0) as their centre, with y pointing down.
 * Scattered detail comes from a Scatter with a fixed seed of its own, so changing one layer leaves
 * the random numbers of the others alone.
 */
#include "tools/assetgen/map_images.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/jpeg.h"
#include "tools/assetgen/map_decorations.h"
#include "tools/assetgen/map_themes.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
// A land's ground is a tile half a page high that repeats up the column.
constexpr double kW = kPageWidth, kH = kGroundHeight;

// ---------------------------------------------------------------- the lands' grounds

// Draws at y and again a tile up or down when it reaches over an edge, so the ground tiles.
void wrapped(double y, double reach, const std::function<void(double)>& draw) {
    // reach must cover the shape's extent above and below y, or the part over the edge is cut off
    // at the seam. With a tile 640 high, a shape at y 5 with reach 12 is drawn at 5 and at 645.
    // Since draw can run more than once, it must not take new random numbers. Nothing wraps
    // sideways.
    draw(y);
    if (y - reach < 0) draw(y + kH);
    if (y + reach > kH) draw(y - kH);
}

// Has to come before the other layers, as it covers the whole tile. JPEG has no alpha, so no part
// of a ground may stay unpainted.
void fillGround(cairo_t* cr, Colour colour) {
    cairo_rectangle(cr, 0, 0, kW, kH);
    setColour(cr, colour);
    cairo_fill(cr);
}

// Big soft patches of lighter and darker ground.
void patches(cairo_t* cr, uint32_t seed, int count, Colour light, Colour dark, double alpha) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        // The order of these calls decides the picture. Declarators are evaluated left to right;
        // as arguments of one function the same calls could run in any order.
        double x = scatter.range(0, kW), y = scatter.range(0, kH);
        double rx = scatter.range(60, 190), ry = rx * scatter.range(0.45, 0.8),
               turn = scatter.range(-0.3, 0.3);
        Colour colour = withAlpha(i % 2 ? light : dark, alpha);
        // ry is at most 0.8 of rx, so rx bounds the ellipse at any turn.
        wrapped(y, rx, [&](double at) {
            ellipsePath(cr, x, at, rx, ry, turn);
            setColour(cr, colour);
            cairo_fill(cr);
        });
    }
}

// A tuft is one zigzag of five points, tip, foot, tip, foot, tip, standing on the height `at`; at
// size 9 the middle blade rises 9 * 1.3 = 11.7. The round cap stays set on the context after the
// function returns.
void tufts(cairo_t* cr, uint32_t seed, int count, Colour colour) {
    Scatter scatter(seed);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    for (int i = 0; i < count; ++i) {
        double x = scatter.range(0, kW), y = scatter.range(0, kH), size = scatter.range(5, 9);
        wrapped(y, 12, [&](double at) {
            cairo_move_to(cr, x - size, at - size);
            cairo_line_to(cr, x - size * 0.3, at);
            cairo_line_to(cr, x, at - size * 1.3);
            cairo_line_to(cr, x + size * 0.3, at);
            cairo_line_to(cr, x + size, at - size);
            strokeWith(cr, colour, 2.2);
        });
    }
}

void specks(cairo_t* cr, uint32_t seed, int count, std::initializer_list<Colour> colours, double low,
            double high) {
    Scatter scatter(seed);
    // Copied because an initializer_list has no index operator. Colours go round by i, so with
    // three of them speck 4 gets the second. The list must not be empty, as i % 0 is undefined.
    std::vector<Colour> palette(colours);
    for (int i = 0; i < count; ++i) {
        double x = scatter.range(0, kW), y = scatter.range(0, kH), r = scatter.range(low, high);
        Colour colour = palette[i % palette.size()];
        wrapped(y, r, [&](double at) {
            circlePath(cr, x, at, r);
            setColour(cr, colour);
            cairo_fill(cr);
        });
    }
}

void twinkles(cairo_t* cr, uint32_t seed, int count, Colour colour) {
    Scatter scatter(seed);
    for (int i = 0; i < count; ++i) {
        double x = scatter.range(0, kW), y = scatter.range(0, kH), size = scatter.range(3, 8);
        wrapped(y, size, [&](double at) { drawSparkle(cr, x, at, size, colour); });
    }
}

void meadowGround(cairo_t* cr) {
    fillGround(cr, rgb(0x84cf5c));
    patches(cr, 11, 23, rgb(0xb4ea86), rgb(0x5fb447), 0.35);
    tufts(cr, 12, 160, rgb(0x4f9e3a, 0.7));
    specks(cr, 13, 70, {rgb(0xffffff), rgb(0xffe14d), rgb(0xff8fc4)}, 2.5, 4);
}

void forestGround(cairo_t* cr) {
    fillGround(cr, rgb(0x58a24a));
    patches(cr, 21, 25, rgb(0x7cc264), rgb(0x3a7d37), 0.4);
    tufts(cr, 22, 150, rgb(0x2f6a2c, 0.7));
    specks(cr, 23, 45, {rgb(0xe88a2a), rgb(0xc9502a), rgb(0xf2c14e)}, 2.5, 4.5);
}

// The sea along the right edge: the shore waves with a period that divides the tile.
double shoreX(double y) {
    // Over 640 units the first wave runs once and the second twice, so shoreX(0) and shoreX(640)
    // are both about 610.1. The result stays between 600 - 38 = 562 and 638.
    return 600 + 26 * std::sin(2 * pi * y / 640) + 12 * std::sin(2 * pi * y / 320 + 1);
}

void beachGround(cairo_t* cr) {
    fillGround(cr, rgb(0xf5dca2));
    patches(cr, 31, 18, rgb(0xfff0c8), rgb(0xe2c07e), 0.45);
    specks(cr, 32, 110, {rgb(0xd9b47a), rgb(0xfff6dc)}, 1.5, 2.5);
    // Leaves a closed path from the shore line, moved by offset, to the right edge, for the caller
    // to fill. The step of 8 divides 640, so the last shore point falls on the tile's bottom edge.
    auto shore = [cr](double offset) {
        cairo_move_to(cr, kW, 0);
        for (int y = 0; y <= kH; y += 8) cairo_line_to(cr, shoreX(y) + offset, y);
        cairo_line_to(cr, kW, kH);
        cairo_close_path(cr);
    };
    // The darker sand goes first, from 18 left of the shore; the water then covers all but that
    // strip.
    shore(-18);
    setColour(cr, rgb(0xd8b678, 0.6));
    cairo_fill(cr);
    shore(0);
    fillWith(cr, linearGradient(560, 0, kW, 0, {{0, rgb(0x5fd6d8)}, {1, rgb(0x2a86c8)}}));
    for (int y = 0; y <= kH; y += 8) {
        (y == 0 ? cairo_move_to : cairo_line_to)(cr, shoreX(y), y);
    }
    strokeWith(cr, rgb(0xffffff, 0.85), 7);
    Scatter scatter(33);
    for (int i = 0; i < 13; ++i) {
        // y comes first because the range for x depends on the shore at that height. A copy one
        // tile away meets the same shore, so it stays in the water too.
        double y = scatter.range(0, kH), x = scatter.range(shoreX(y) + 24, kW - 10);
        wrapped(y, 10, [&](double at) {
            // Without a fresh sub-path, cairo_arc would draw a line from any current point to the
            // arc's start. With y down, the angles pass over the top, which makes a small crest.
            cairo_new_sub_path(cr);
            cairo_arc(cr, x, at, 9, pi * 1.15, pi * 1.85);
            strokeWith(cr, rgb(0xffffff, 0.55), 2.5);
        });
    }
}

void desertGround(cairo_t* cr) {
    fillGround(cr, rgb(0xefbd72));
    // Dune ridges every 160 units, four to a tile.
    for (int k = 0; k < 4; ++k) {
        // The bases are 40, 200, 360 and 520. The upper edge swings by 22 and the lower one, 70
        // below, by 10, so all the bands lie between 18 and 600. None crosses the tile's edge, so
        // they need no wrapped.
        double base = k * 160 + 40;
        cairo_move_to(cr, 0, base);
        for (int x = 0; x <= kW; x += 10) cairo_line_to(cr, x, base + 22 * std::sin(x / 110.0 + k * 1.7));
        cairo_line_to(cr, kW, base + 70);
        for (int x = kW; x >= 0; x -= 10) cairo_line_to(cr, x, base + 70 + 10 * std::sin(x / 90.0 + k));
        cairo_close_path(cr);
        setColour(cr, rgb(0xd99a55, 0.35));
        cairo_fill(cr);
    }
    specks(cr, 42, 80, {rgb(0xc98a4a), rgb(0xfbe0b0)}, 1.5, 3);
}

void snowGround(cairo_t* cr) {
    fillGround(cr, rgb(0xeaf4fb));
    patches(cr, 51, 22, rgb(0xffffff), rgb(0xc4dcef), 0.6);
    twinkles(cr, 52, 30, rgb(0xffffff));
    specks(cr, 53, 45, {rgb(0xb5d3ea)}, 1.5, 3);
}

void candyGround(cairo_t* cr) {
    fillGround(cr, rgb(0xf9c4de));
    // Stripes at 45 degrees every 80 units, which a tile's height repeats.
    for (double c = -kH; c < kW + kH; c += 80) {
        cairo_move_to(cr, c, 0);
        cairo_line_to(cr, c + 30, 0);
        cairo_line_to(cr, c + 30 - kH, kH);
        cairo_line_to(cr, c - kH, kH);
        cairo_close_path(cr);
    }
    setColour(cr, rgb(0xffffff, 0.18));
    cairo_fill(cr);
    specks(cr, 62, 35, {rgb(0xffffff, 0.55), rgb(0xff8fc4, 0.55), rgb(0x9ad8ff, 0.55)}, 6, 12);
}

void skyGround(cairo_t* cr) {
    fillGround(cr, rgb(0x252c68));
    patches(cr, 71, 15, rgb(0x5a4aa8), rgb(0x1a1f4f), 0.45);
    specks(cr, 72, 130, {rgb(0xffffff, 0.8), rgb(0xfff2b0, 0.7)}, 0.8, 2);
    twinkles(cr, 73, 15, rgb(0xfff6d0));
}

void makeGrounds(Output& out) {
    const struct {
        const char* theme;
        void (*draw)(cairo_t*);
    } grounds[] = {{"meadow", meadowGround}, {"forest", forestGround}, {"beach", beachGround},
                   {"desert", desertGround}, {"snow", snowGround},     {"candy", candyGround},
                   {"sky", skyGround}};
    for (const auto& ground : grounds) {
        // A fresh canvas for each land keeps drawing state, such as the line cap set by tufts,
        // from passing to the next.
        Canvas canvas(kPageWidth, kGroundHeight);
        ground.draw(canvas.cr());
        saveJpeg(canvas, out, std::string("images_res/map/") + ground.theme + "_bg.jpg", 88);
    }
}

// The band of clouds that hides the seam where one land meets the next.
void makeCloudBand(Output& out) {
    saveDrawing(out, mapPicture("cloud_band"), kPageWidth, 220, [](cairo_t* cr) {
        Scatter scatter(81);
        for (int layer = 0; layer < 2; ++layer) {
            for (double x = -400; x <= 400; x += scatter.range(50, 80)) {
                // The second layer lies 10 lower with circles 12 smaller, so the bluer first layer
                // shows behind it. In the first layer even the widest step, 80, is less than two
                // of the smallest radii, 46 + 46 = 92, so neighbours overlap sideways.
                double y = scatter.range(-26, 26) + layer * 10, r = scatter.range(46, 76) - layer * 12;
                circlePath(cr, x, y, r);
            }
            Colour top = layer ? rgb(0xffffff) : rgb(0xe9efff),
                   bottom = layer ? rgb(0xdfe7fb) : rgb(0xb9c6ea);
            // One fill for the whole layer spreads the gradient over the band instead of shading
            // each circle.
            fillWith(cr, linearGradient(0, -100, 0, 100, {{0, top}, {1, bottom}}));
        }
    });
}

// ---------------------------------------------------------------- the path and the buttons

void makePath(Output& out) {
    saveDrawing(out, mapPicture("path_dot"), 28, 28, [](cairo_t* cr) {
        circlePath(cr, 0, 2, 10);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.22);
        cairo_fill(cr);
        circlePath(cr, 0, 0, 10);
        // The last argument keeps the path, which the stroke after it needs.
        fillWith(cr, linearGradient(0, -10, 0, 10, {{0, rgb(0xffffff)}, {1, rgb(0xf3e6c4)}}), true);
        strokeWith(cr, rgb(0x9a8a6a, 0.7), 2);
    });
}

void makeLevelButtons(Output& out) {
    // The same seven names as in makeGrounds, again used in the file names; a new land needs an
    // entry in both tables.
    const struct {
        const char* theme;
        uint32_t colour;
    } buttons[] = {{"meadow", 0xff8a1c}, {"forest", 0xffc21a}, {"beach", 0xff5c7a}, {"desert", 0x20b3a2},
                   {"snow", 0x8e5cf0},   {"candy", 0x2f80ed},  {"sky", 0xffb31a}};
    for (const auto& button : buttons) {
        Colour colour = rgb(button.colour);
        saveDrawing(out, mapPicture(std::string(button.theme) + "_level"), kLevelButtonSize, kLevelButtonSize,
                    [colour](cairo_t* cr) {
                        drawBadge(cr, 33, colour);
                        circlePath(cr, 0, 0, 25);
                        strokeWith(cr, withAlpha(darker(colour, 0.3), 0.5), 2.5);
                    });
    }
}

void makeStartFlag(Output& out) {
    saveDrawing(out, mapPicture("start_flag"), 90, 130, [](cairo_t* cr) {
        ellipsePath(cr, -20, 56, 20, 5, 0);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.2);
        cairo_fill(cr);
        roundedRectPath(cr, -24, -58, 7, 116, 3);
        paintShape(cr, -58, 58, 0x8a8f99, 2);
        // The cloth starts at x -18, one unit inside the pole's right edge at -24 + 7 = -17, so no
        // gap shows between them.
        cairo_move_to(cr, -18, -56);
        cairo_curve_to(cr, 4, -66, 18, -44, 40, -52);
        cairo_line_to(cr, 40, -10);
        cairo_curve_to(cr, 18, -2, 4, -24, -18, -14);
        cairo_close_path(cr);
        paintShape(cr, -60, -8, 0xe5484d);
        drawSparkle(cr, 10, -34, 10, {1, 1, 1, 1});
    });
}

// ---------------------------------------------------------------- the frame

void gear(cairo_t* cr) {
    // cairo_restore undoes the rotation but keeps the path, so eight teeth gather, 45 degrees
    // apart, and are filled together with the disc below. A tooth runs from 25 in to 11, inside
    // the disc's radius of 17, so they join. The hub is blue paint over the white, not a hole.
    for (int i = 0; i < 8; ++i) {
        cairo_save(cr);
        cairo_rotate(cr, i * pi / 4);
        roundedRectPath(cr, -5, -25, 10, 14, 2);
        cairo_restore(cr);
    }
    circlePath(cr, 0, 0, 17);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    circlePath(cr, 0, 0, 7);
    setColour(cr, rgb(0x2f6fd0));
    cairo_fill(cr);
}

void makeFrame(Output& out) {
    // A strip that the frame stretches across the screen.
    saveDrawing(out, mapPicture("top_shade"), 8, 170, [](cairo_t* cr) {
        cairo_rectangle(cr, -4, -85, 8, 170);
        fillWith(cr, linearGradient(0, -85, 0, 85, {{0, {0, 0, 0.45}}, {1, {0, 0, 0, 0}}}));
    });
    saveDrawing(out, mapPicture("coin_counter"), 250, 76, [](cairo_t* cr) {
        // The corner radius of 28 is half the height of 56, which makes the ends full half
        // circles.
        roundedRectPath(cr, -118, -28, 236, 56, 28);
        setColour(cr, rgb(0x24184f, 0.85));
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1}, 3);
    });
    saveDrawing(out, mapPicture("btn_settings"), 96, 96, [](cairo_t* cr) {
        drawBadge(cr, 40, rgb(0x3a8ef0));
        gear(cr);
    });
    saveDrawing(out, mapPicture("btn_video"), 116, 116, [](cairo_t* cr) {
        drawBadge(cr, 48, rgb(0xff9424));
        roundedRectPath(cr, -26, -20, 52, 36, 8);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
        // The triangle's tip is at y -2, the middle of the screen shape, which runs from -20 to
        // 16.
        cairo_move_to(cr, -8, -11);
        cairo_line_to(cr, 12, -2);
        cairo_line_to(cr, -8, 7);
        cairo_close_path(cr);
        setColour(cr, rgb(0xff7a1c));
        cairo_fill(cr);
        roundedRectPath(cr, -14, 20, 28, 5, 2.5);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
    saveDrawing(out, mapPicture("video_glow"), 200, 200, [](cairo_t* cr) {
        for (int i = 0; i < 12; ++i) {
            // Twelve wedges of 15 degrees, one every 30, leave gaps as wide as the rays. The
            // gradient below reaches zero alpha at radius 100, so their cut ends don't show.
            double a0 = 2 * pi * i / 12, a1 = a0 + pi / 12;
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, std::cos(a0) * 100, std::sin(a0) * 100);
            cairo_line_to(cr, std::cos(a1) * 100, std::sin(a1) * 100);
            cairo_close_path(cr);
        }
        fillWith(cr, radialGradient(0, 0, 30, 0, 0, 100, {{0, rgb(0xfff1a0, 0.9)}, {1, rgb(0xfff1a0, 0)}}));
        drawGlow(cr, 0, 0, 70, rgb(0xffe680, 0.7));
    });
}

// ---------------------------------------------------------------- the dialogs

void makeLevelStartParts(Output& out) {
    saveDrawing(out, mapPicture("panel_level"), 620, 880, [](cairo_t* cr) { drawPanel(cr, 620, 880); });
    saveDrawing(out, mapPicture("panel_settings"), 560, 640, [](cairo_t* cr) { drawPanel(cr, 560, 640); });
    saveDrawing(out, mapPicture("targets_inset"), 540, 150, [](cairo_t* cr) {
        roundedRectPath(cr, -266, -71, 532, 142, 24);
        setColour(cr, rgb(0x5b3aa8, 0.14));
        cairo_fill_preserve(cr);
        strokeWith(cr, rgb(0x5b3aa8, 0.35), 3);
    });
    for (int booster = 1; booster <= 3; ++booster) {
        saveDrawing(out, mapPicture("booster_" + std::to_string(booster)), 150, 150, [booster](cairo_t* cr) {
            // Takes its context as a parameter, so dropShadow can trace the shape itself; the path
            // is then traced again for the slot's own fill and stroke.
            ShapePath slot = [](cairo_t* c) { roundedRectPath(c, -66, -66, 132, 132, 30); };
            dropShadow(cr, slot, 0.3);
            slot(cr);
            fillWith(cr, linearGradient(0, -66, 0, 66, {{0, rgb(0xffffff)}, {1, rgb(0xe4d6ff)}}), true);
            strokeWith(cr, rgb(0x5b3aa8), 4);
            // Comes after the slot is stroked, so only the icon shrinks.
            cairo_scale(cr, 0.8, 0.8);
            drawBoosterIcon(cr, booster);
        });
    }
    saveDrawing(out, mapPicture("count_badge"), 64, 44, [](cairo_t* cr) {
        roundedRectPath(cr, -29, -18, 58, 36, 18);
        setColour(cr, rgb(0x5b3aa8));
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1}, 3);
    });
    saveDrawing(out, mapPicture("booster_check"), 150, 150, [](cairo_t* cr) {
        // The same rectangle and picture size as the booster slot's, so the frame fits over it
        // when both share a centre.
        roundedRectPath(cr, -66, -66, 132, 132, 30);
        strokeWith(cr, rgb(0x3fb94a), 7);
        // Moves the origin to the upper right corner, so the badge and the tick are both drawn
        // around (0, 0) there.
        cairo_translate(cr, 44, -44);
        drawBadge(cr, 22, rgb(0x3fb94a));
        cairo_move_to(cr, -10, 0);
        cairo_line_to(cr, -3, 8);
        cairo_line_to(cr, 11, -8);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        strokeWith(cr, {1, 1, 1}, 6);
    });
    // Behind a chosen booster: a warm glow around its slot.
    saveDrawing(out, mapPicture("booster_glow"), 190, 190, [](cairo_t* cr) {
        drawGlow(cr, 0, 0, 94, rgb(0xffd54a, 0.95));
        // Lies 6 outside the slot on each side. Its stroke begins at 72 - 3 = 69 from the centre
        // and the slot's ends at 66 + 2 = 68, so the two outlines stay apart.
        roundedRectPath(cr, -72, -72, 144, 144, 34);
        strokeWith(cr, rgb(0xffc21a), 6);
    });
    saveDrawing(out, mapPicture("button_play"), 300, 110,
                [](cairo_t* cr) { drawButton(cr, 300, 110, rgb(0x3fb94a)); });
}

}  // namespace

// The steps pass nothing to each other but out, so a new picture can join any of them.
void makeMapImages(Output& out) {
    makeGrounds(out);
    makeCloudBand(out);
    makePath(out);
    makeLevelButtons(out);
    makeStartFlag(out);
    makeFrame(out);
    makeLevelStartParts(out);
    makeMapDecorations(out);
}

}  // namespace assetgen
