#include "tools/assetgen/dialog_images.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "tools/assetgen/canvas.h"
#include "tools/assetgen/icons.h"
#include "tools/assetgen/jpeg.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;

void roundedBox(cairo_t* cr, double w, double h, double radius) {
    roundedRectPath(cr, -w / 2, -h / 2, w, h, radius);
}

// A panel as five pictures: its opaque middle as a JPEG, which the software renderer copies
// instead of blending, and the four edges around it (kPanelEdge deep), which it blends.
void savePanel(Output& out, const std::string& name, int w, int h,
               const std::function<void(cairo_t*)>& draw) {
    // The five parts tile the panel without gaps or overlap, with the corners belonging to the top
    // and bottom strips. For 620 x 760 the strips are 620 x 40, the sides 40 x 680 and the middle
    // 540 x 680. A panel must be more than 80 units wide and high, or nothing is left for the
    // middle, and `draw` must cover the middle fully because a JPEG has no alpha.
    const int e = kPanelEdge;
    const struct {
        const char* part;
        int x, y, w, h;
    } edges[] = {{"top", 0, 0, w, e},
                 {"bottom", 0, h - e, w, e},
                 {"left", 0, e, e, h - 2 * e},
                 {"right", w - e, e, e, h - 2 * e}};
    auto drawPart = [&](Canvas& canvas, int x, int y) {
        // Puts the panel's centre where this part needs it. The right edge of a 620 wide panel
        // starts at x = 580, so the origin moves to 310 - 580 = -270 and the canvas shows the
        // drawing from x = 270 on. Since `draw` runs once for each part, it must give the same
        // picture every time, or the seams show.
        cairo_translate(canvas.cr(), w / 2.0 - x, h / 2.0 - y);
        draw(canvas.cr());
    };
    std::string base = "images_res/dialogs/" + name + "_";
    for (const auto& edge : edges) {
        Canvas canvas(edge.w, edge.h);
        drawPart(canvas, edge.x, edge.y);
        canvas.savePng(out, base + edge.part + ".png");
    }
    Canvas middle(w - 2 * e, h - 2 * e);
    drawPart(middle, e, e);
    saveJpeg(middle, out, base + "middle.jpg", 95);
}

void makePanels(Output& out) {
    const struct {
        const char* name;
        int w, h;
    } panels[] = {{"panel_offer", 620, 760}, {"panel_notice", 560, 520}, {"panel_pause", 560, 640}};
    for (const auto& panel : panels) {
        savePanel(out, panel.name, panel.w, panel.h, [&](cairo_t* cr) { drawPanel(cr, panel.w, panel.h); });
    }
}

// The store's panel with a band behind each of its six packs: the bands' centres lie 240 units
// below the top and 130 apart, and the panel ends as far below the last band as beside it.
void makeStorePanel(Output& out) {
    savePanel(out, "panel_store", 640, 980, [](cairo_t* cr) {
        drawPanel(cr, 640, 980);
        for (int i = 0; i < 6; ++i) {
            cairo_save(cr);
            cairo_translate(cr, 0, -490 + 240 + i * 130);
            roundedBox(cr, 572, 108, 26);
            cairo_pattern_t* band = linearGradient(0, -54, 0, 54, {{0, rgb(0xe9dcff)}, {1, rgb(0xcdb6f5)}});
            fillWith(cr, band, true);
            strokeWith(cr, rgb(0x5b3aa8, 0.45), 3);
            cairo_restore(cr);
        }
    });
}

// Coins stacked in columns: one picture per pack, growing with the pack.
void coinStack(cairo_t* cr, double x, double y, int height) {
    for (int i = 0; i < height; ++i) {
        cairo_save(cr);
        // Negative y is up, so the coins are drawn from the bottom one upwards and each covers
        // part of the one below. Translating before scaling keeps the step at 12 full units.
        cairo_translate(cr, x, y - i * 12);
        cairo_scale(cr, 0.62, 0.62);
        drawCoin(cr);
        cairo_restore(cr);
    }
}

void makeCoinPiles(Output& out) {
    // Columns of each pile: {x offset, coins high}.
    const std::vector<std::vector<Point>> piles = {
        {{0, 1}},
        {{-14, 1}, {14, 2}},
        {{-22, 2}, {0, 3}, {22, 2}},
        {{-30, 2}, {-10, 4}, {10, 3}, {30, 2}},
        {{-36, 3}, {-18, 4}, {0, 5}, {18, 4}, {36, 3}},
        {{-40, 4}, {-24, 5}, {-8, 6}, {8, 6}, {24, 5}, {40, 4}},
    };
    for (size_t n = 0; n < piles.size(); ++n) {
        saveDrawing(out, "images_res/dialogs/coins_" + std::to_string(n + 1) + ".png", 128, 112,
                    [&](cairo_t* cr) {
                        drawGlow(cr, 0, 0, 56, rgb(0xfff1a0, 0.35 + 0.08 * n));
                        // A stack of n coins spans (n - 1) * 12 units between its lowest and
                        // highest centres, and the base is half of that below the origin. With a
                        // tallest column of 6 the base is 30 and the coins run from 30 to -30.
                        // Shorter columns share that base.
                        double tallest = 0;
                        for (Point column : piles[n]) tallest = std::max(tallest, column.y);
                        // The base sits so that the tallest column is centred.
                        double base = (tallest - 1) * 6;
                        for (Point column : piles[n])
                            coinStack(cr, column.x, base, static_cast<int>(column.y));
                        if (n >= 3) drawSparkle(cr, 34, -34, 10, {1, 1, 1, 1});
                    });
    }
}

// The dark pill behind a coin count.
void makeCounter(Output& out) {
    saveDrawing(out, "images_res/dialogs/counter.png", 240, 64, [](cairo_t* cr) {
        // The radius is half the height, which makes the ends full half circles. The 3 unit
        // outline reaches 1.5 beyond the box and stays inside the 240 x 64 picture.
        roundedBox(cr, 232, 52, 26);
        setColour(cr, rgb(0x24184f, 0.82));
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1}, 3);
    });
}

void plus(cairo_t* cr, double arm, double width) {
    cairo_move_to(cr, -arm, 0);
    cairo_line_to(cr, arm, 0);
    cairo_move_to(cr, 0, -arm);
    cairo_line_to(cr, 0, arm);
    // Round caps add half the line width to each end: an arm of 11 with a width of 7 reaches 14.5
    // from the centre.
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, {1, 1, 1}, width);
}

// The small "more coins" button beside a coin count.
void makeAddButton(Output& out) {
    saveDrawing(out, "images_res/dialogs/btn_add.png", 64, 64, [](cairo_t* cr) {
        drawBadge(cr, 27, rgb(0x3fb94a));
        plus(cr, 11, 7);
    });
}

// A cloud with the wifi arcs crossed out.
void makeNoConnection(Output& out) {
    saveDrawing(out, "images_res/dialogs/no_connection.png", 200, 160, [](cairo_t* cr) {
        // Kept as a function because the outline is needed twice, once by dropShadow and once for
        // the fill. Cairo joins the three arcs with straight lines, and the last arc, whose end
        // angle is below its start, runs on past a full turn to the bottom.
        ShapePath cloud = [](cairo_t* c) {
            cairo_new_sub_path(c);
            cairo_arc(c, -44, 22, 34, pi / 2, 3 * pi / 2);
            cairo_arc(c, -10, -16, 42, pi, 1.85 * pi);
            cairo_arc(c, 40, 0, 36, 1.4 * pi, pi / 2);
            cairo_close_path(c);
        };
        dropShadow(cr, cloud, 0.3);
        cloud(cr);
        fillWith(cr, linearGradient(0, -60, 0, 56, {{0, rgb(0xffffff)}, {1, rgb(0xc9d6f2)}}), true);
        strokeWith(cr, rgb(0x5b3aa8), 4);
        for (int i = 1; i <= 3; ++i) {
            cairo_new_sub_path(cr);
            // Angles grow clockwise on screen, so 1.25 pi to 1.75 pi is the quarter circle above
            // the dot, at radii 14, 28 and 42.
            cairo_arc(cr, 0, 34, i * 14.0, 1.25 * pi, 1.75 * pi);
            cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
            strokeWith(cr, rgb(0x3a8ef0), 7);
        }
        circlePath(cr, 0, 34, 5);
        setColour(cr, rgb(0x3a8ef0));
        cairo_fill(cr);
        cairo_move_to(cr, -40, 40);
        cairo_line_to(cr, 40, -36);
        cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
        // The slash is stroked twice: the white line of 14 under the red one of 8 leaves a border
        // of 3 on each side. The first stroke consumes the path, so it has to be traced again.
        strokeWith(cr, {1, 1, 1}, 14);
        cairo_move_to(cr, -40, 40);
        cairo_line_to(cr, 40, -36);
        strokeWith(cr, rgb(0xe5484d), 8);
    });
}

// The round badge the offers put their "+5" on.
void makeMovesBadge(Output& out) {
    saveDrawing(out, "images_res/dialogs/moves_badge.png", 180, 180, [](cairo_t* cr) {
        drawGlow(cr, 0, 0, 90, rgb(0xfff3b0, 0.7));
        drawBadge(cr, 66, rgb(0x3a8ef0));
        drawSparkle(cr, 46, -50, 12, {1, 1, 1, 1});
    });
}

// A screen with a play triangle: the video offer.
void makeVideo(Output& out) {
    saveDrawing(out, "images_res/dialogs/video.png", 180, 140, [](cairo_t* cr) {
        ShapePath screen = [](cairo_t* c) { roundedBox(c, 150, 104, 18); };
        dropShadow(cr, screen, 0.3);
        screen(cr);
        fillWith(cr, linearGradient(0, -52, 0, 52, {{0, rgb(0xff8cc8)}, {1, rgb(0xd63f8f)}}), true);
        strokeWith(cr, {1, 1, 1}, 5);
        // The corners average to x = (-16 + 28 - 16) / 3, about -1.3, so the triangle's weight
        // sits near the centre although its tip reaches further right.
        cairo_move_to(cr, -16, -26);
        cairo_line_to(cr, 28, 0);
        cairo_line_to(cr, -16, 26);
        cairo_close_path(cr);
        cairo_set_source_rgb(cr, 1, 1, 1);
        cairo_fill(cr);
    });
}

// The glow behind a prop's picture in the purchase dialog.
void makeItemGlow(Output& out) {
    saveDrawing(out, "images_res/dialogs/item_glow.png", 220, 220, [](cairo_t* cr) {
        drawGlow(cr, 0, 0, 110, rgb(0xfff3b0, 0.9));
        for (int i = 0; i < 12; ++i) {
            cairo_save(cr);
            cairo_rotate(cr, i * pi / 6);
            cairo_move_to(cr, 0, 0);
            cairo_line_to(cr, -12, -104);
            cairo_line_to(cr, 12, -104);
            cairo_close_path(cr);
            // Restoring undoes the rotation but keeps the path, so the twelve wedges, 30 degrees
            // apart, gather in one path. The single fill below then uses an unrotated gradient and
            // does not add up alpha where the wedges meet.
            cairo_restore(cr);
        }
        fillWith(cr, radialGradient(0, 0, 0, 0, 0, 104, {{0, rgb(0xffd24a, 0.5)}, {1, rgb(0xffd24a, 0)}}));
    });
}

}  // namespace

void makeDialogImages(Output& out) {
    makePanels(out);
    makeStorePanel(out);
    makeCoinPiles(out);
    makeCounter(out);
    makeAddButton(out);
    makeNoConnection(out);
    makeMovesBadge(out);
    makeVideo(out);
    makeItemGlow(out);
}

}  // namespace assetgen
