/*
 * Draws the whole set of levels as one PNG. writeReport makes a row for each level from its
 * recipe, the level built from it and, where there are games, its calibration, and the draw
 * functions paint these rows through one Painter. The three panels share xOf for the horizontal
 * place of a level, and each has its own Panel to turn a value into a height. Cairo paints each
 * call over the earlier ones, so the order of calls is the order of layers: chapter bands, then
 * grid lines, then data. No file is written until the save at the end.
 */
#include "tools/levelgen/report.h"

#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/base/string_format.h"
#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/curve.h"

namespace levelgen {

namespace {

// In pixels, y growing downwards. The margin left of kLeft holds the tick labels and panel titles.
constexpr int kWidth = 1900, kHeight = 1180;
constexpr double kLeft = 90, kRight = kWidth - 30;

struct Colour {
    double r, g, b, a = 1;
};

// The alpha of kTolerance lets the chapter bands and grid lines show through the tolerance boxes.
const Colour kInk{0.15, 0.16, 0.2}, kGrid{0.82, 0.83, 0.86}, kPlanner{0.13, 0.38, 0.78},
    kGreedy{0.55, 0.56, 0.6}, kOff{0.86, 0.16, 0.14}, kTolerance{0.2, 0.65, 0.35, 0.18},
    kTarget{0.12, 0.5, 0.25};
const Colour kStars[3] = {{0.72, 0.45, 0.2}, {0.55, 0.58, 0.64}, {0.9, 0.68, 0.05}};
// Indexed by the integer value of Beat, in the bars and in their legend alike, so a new beat needs
// a colour here and a higher count in writeReport's legend loop.
const Colour kBeats[5] = {
    {0.35, 0.7, 0.4}, {0.6, 0.82, 0.55}, {0.35, 0.55, 0.8}, {0.93, 0.55, 0.2}, {0.82, 0.2, 0.2}};

// A panel: a band of the picture with its own vertical scale.
struct Panel {
    double top, bottom;
    double low, high;  // the values at the bottom and the top
    bool logarithmic = false;

    // Values outside low to high are drawn at the nearer edge. With the wins panel (110 to 500,
    // values 0 to 1), 0.25 gives 500 - 0.25 * 390 = 402.5. On a logarithmic panel equal ratios
    // take equal heights, so low must be above 0: with 1000 to 200000 over 840 to 1110, 10000 has
    // t = log 10 / log 200 = 0.43 and lands near 993.
    double y(double value) const {
        double t = logarithmic ? std::log(value / low) / std::log(high / low) : (value - low) / (high - low);
        return bottom - std::clamp(t, 0.0, 1.0) * (bottom - top);
    }
};

// One level as the report shows it.
struct Row {
    Recipe recipe;
    Level level;
    // Points into the calibration table of the Inputs, not into the row, so rows may be copied,
    // but the table must outlive them.
    const Calibration* measured = nullptr;  // none when the table has no games for it
};

// Each level has a slot of equal width and this is its centre. Half levels give the edges:
// xOf(0.5) is kLeft and xOf(kLevelCount + 0.5) is kRight.
double xOf(double level) {
    return kLeft + (level - 0.5) / kLevelCount * (kRight - kLeft);
}

double levelWidth() {
    return (kRight - kLeft) / kLevelCount;
}

class Painter {
public:
    Painter()
        : surface_(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, kWidth, kHeight)),
          cr_(cairo_create(surface_)) {
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
        fill(0, 0, kWidth, kHeight, {1, 1, 1});
    }
    // The toy text calls load fonts through fontconfig, whose caches outlive cairo's: both are
    // emptied, so that a process that draws a report leaks nothing.
    ~Painter() {
        // The context goes before the surface it draws on, and both before the static data is
        // reset: cairo demands that no cairo object is alive at that call. For the same reason two
        // Painters must not live at once.
        cairo_destroy(cr_);
        cairo_surface_destroy(surface_);
        cairo_debug_reset_static_data();
        FcFini();
    }
    // The destructor frees both handles, so a copy would free them twice.
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void colour(Colour c) { cairo_set_source_rgba(cr_, c.r, c.g, c.b, c.a); }
    void fill(double x, double y, double w, double h, Colour c) {
        colour(c);
        cairo_rectangle(cr_, x, y, w, h);
        cairo_fill(cr_);
    }
    void line(double x0, double y0, double x1, double y1, Colour c, double width = 1) {
        colour(c);
        cairo_set_line_width(cr_, width);
        cairo_move_to(cr_, x0, y0);
        cairo_line_to(cr_, x1, y1);
        cairo_stroke(cr_);
    }
    // After text cairo keeps a current point, and the arc is joined to it by a line. That line
    // encloses no area, so the fill does not show it.
    void dot(double x, double y, double radius, Colour c) {
        colour(c);
        cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
        cairo_fill(cr_);
    }
    // Here a line from a leftover current point would be stroked and seen, so the path must be
    // empty. The dot drawn just before a ring sees to that, as cairo_fill clears the path.
    void ring(double x, double y, double radius, Colour c) {
        colour(c);
        cairo_set_line_width(cr_, 1.5);
        cairo_arc(cr_, x, y, radius, 0, 2 * M_PI);
        cairo_stroke(cr_);
    }
    // Text with its left end at x (or its right end, or its centre), its baseline at y.
    enum Align { Left, Right, Centre };
    void text(double x, double y, const std::string& s, double size, Colour c = kInk, Align align = Left,
              bool bold = false) {
        // The face is set on each call, so bold does not carry over to the next text. Face and
        // size must both be set before the extents are measured, as the shift for right and
        // centred text comes from them.
        cairo_select_font_face(cr_, "DejaVu Sans", CAIRO_FONT_SLANT_NORMAL,
                               bold ? CAIRO_FONT_WEIGHT_BOLD : CAIRO_FONT_WEIGHT_NORMAL);
        cairo_set_font_size(cr_, size);
        cairo_text_extents_t extents;
        cairo_text_extents(cr_, s.c_str(), &extents);
        double shift = align == Left ? 0 : align == Right ? extents.x_advance : extents.x_advance / 2;
        colour(c);
        cairo_move_to(cr_, x - shift, y);
        cairo_show_text(cr_, s.c_str());
    }
    bool save(const std::string& file) {
        return cairo_surface_write_to_png(surface_, file.c_str()) == CAIRO_STATUS_SUCCESS;
    }

private:
    cairo_surface_t* surface_;
    cairo_t* cr_;
};

std::string percent(double share) {
    return std::to_string(static_cast<int>(std::lround(100 * share))) + " %";
}

// From 1000 up, points are rounded to whole thousands: 20000 gives "20k", but 1500 would give
// "2k". The ticks of the star panel are whole thousands, so their labels are exact.
std::string points(double value) {
    return value >= 1000 ? std::to_string(static_cast<int>(std::lround(value / 1000))) + "k"
                         : std::to_string(static_cast<int>(value));
}

// The chapters as bands behind every panel, named above the first.
void drawChapters(Painter& p, double top, double bottom) {
    bool shaded = false;
    for (const Chapter& c : chapters()) {
        // Half a level beyond each end, so that a band covers its levels' whole slots and meets
        // the next chapter's band without a gap.
        double x0 = xOf(c.first - 0.5), x1 = xOf(c.last + 0.5);
        if (shaded) p.fill(x0, top, x1 - x0, bottom - top, {0.93, 0.94, 0.97});
        p.text((x0 + x1) / 2, top + 14, familyName(c.family), 12, kInk, Painter::Centre, true);
        p.text((x0 + x1) / 2, top + 28, std::to_string(c.first) + "-" + std::to_string(c.last), 10, kGreedy,
               Painter::Centre);
        shaded = !shaded;
    }
}

void drawLevelAxis(Painter& p, double y) {
    for (int level = 10; level <= kLevelCount; level += 10) {
        p.line(xOf(level), y, xOf(level), y + 4, kInk);
        p.text(xOf(level), y + 16, std::to_string(level), 10, kInk, Painter::Centre);
    }
    p.text(kRight, y + 30, "level", 11, kInk, Painter::Right);
}

// The label is a plain function pointer, so a lambda passed here cannot capture anything. The
// ticks go through panel.y, which spaces them rightly on a logarithmic panel too.
void drawScale(Painter& p, const Panel& panel, const std::vector<double>& ticks, const std::string& title,
               std::string (*label)(double)) {
    for (double tick : ticks) {
        p.line(kLeft, panel.y(tick), kRight, panel.y(tick), kGrid);
        p.text(kLeft - 6, panel.y(tick) + 4, label(tick), 10, kInk, Painter::Right);
    }
    p.text(kLeft - 80, panel.top - 8, title, 13, kInk, Painter::Left, true);
}

void drawWins(Painter& p, const Panel& panel, const std::vector<Row>& rows) {
    drawScale(p, panel, {0, 0.25, 0.5, 0.75, 1}, "Wins", percent);
    double w = levelWidth();
    // Starts at the second row, as each step joins a level's target to the one before it.
    for (size_t i = 1; i < rows.size(); ++i) {
        p.line(xOf(rows[i - 1].recipe.number), panel.y(rows[i - 1].recipe.targetWins),
               xOf(rows[i].recipe.number), panel.y(rows[i].recipe.targetWins),
               {kTarget.r, kTarget.g, kTarget.b, 0.35});
    }
    for (const Row& r : rows) {
        double x = xOf(r.recipe.number);
        double target = r.recipe.targetWins;
        // Cut to 0 and 1, as no share of wins lies beyond them; near the ends the box is therefore
        // lower on one side of the target.
        double top = panel.y(std::min(1.0, target + kWinTolerance)),
               low = panel.y(std::max(0.0, target - kWinTolerance));
        p.fill(x - w / 2, top, w, low - top, kTolerance);
        p.line(x - w / 2, panel.y(target), x + w / 2, panel.y(target), kTarget, 2);
    }
    for (const Row& r : rows) {
        if (!r.measured) continue;
        double x = xOf(r.recipe.number);
        // The division is safe from zero because writeReport sets measured only when games is
        // above 0. The cast keeps it from being a whole-number division.
        double planner = r.measured->plannerWins / double(r.measured->games);
        double greedy = r.measured->greedyWins / double(r.measured->games);
        p.dot(x, panel.y(greedy), 1.8, kGreedy);
        // Must stay the opposite of the test in summaryOf, so that the number of levels within
        // tolerance in the heading equals the number of dots in the planner's colour.
        bool off = std::abs(planner - r.recipe.targetWins) > kWinTolerance;
        p.dot(x, panel.y(planner), 2.6, off ? kOff : kPlanner);
        if (off) p.ring(x, panel.y(planner), 5, kOff);
    }
}

void drawMoves(Painter& p, const Panel& panel, const std::vector<Row>& rows) {
    drawScale(p, panel, {0, 10, 20, 30, 40, 50, 60}, "Moves",
              [](double v) { return std::to_string(static_cast<int>(v)); });
    double w = levelWidth();
    for (const Row& r : rows) {
        double x = xOf(r.recipe.number);
        // The bar takes 0.8 of the slot, which leaves a gap between neighbours. 30 moves start at
        // y 670 and reach down 90 pixels to the panel's bottom; above 60 moves the bar stops at
        // the panel's top.
        p.fill(x - w * 0.4, panel.y(r.level.moves), w * 0.8, panel.y(0) - panel.y(r.level.moves),
               kBeats[static_cast<int>(r.recipe.beat)]);
    }
}

void drawStars(Painter& p, const Panel& panel, const std::vector<Row>& rows) {
    drawScale(p, panel, {1000, 2000, 5000, 10000, 20000, 50000, 100000, 200000}, "Stars (points)", points);
    for (const Row& r : rows) {
        double x = xOf(r.recipe.number);
        const Scores& s = r.level.scores;
        // The bar runs from the one-star score to the maximum, and the star dots are painted after
        // it so that they lie on top.
        p.line(x, panel.y(s.one), x, panel.y(s.max), kGrid, 2);
        p.line(x - 2, panel.y(s.max), x + 2, panel.y(s.max), kInk);
        int marks[3] = {s.one, s.two, s.three};
        for (int i = 0; i < 3; ++i) p.dot(x, panel.y(marks[i]), 2.2, kStars[i]);
    }
}

struct LegendItem {
    Colour colour;
    std::string text;
};

void drawLegend(Painter& p, double x, double y, const std::vector<LegendItem>& items) {
    for (const LegendItem& item : items) {
        p.dot(x + 5, y - 4, 4, item.colour);
        p.text(x + 14, y, item.text, 11);
        // The text's width is estimated at 7 pixels a byte rather than measured: "target" moves
        // the next item on by 24 + 42 = 66.
        x += 24 + 7 * item.text.size();
    }
}

std::string summaryOf(const std::vector<Row>& rows) {
    int levels = 0, within = 0, games = 0;
    double planner = 0, greedy = 0;
    for (const Row& r : rows) {
        if (!r.measured) continue;
        double share = r.measured->plannerWins / double(r.measured->games);
        ++levels;
        within += std::abs(share - r.recipe.targetWins) <= kWinTolerance;
        // Shares are summed, not games, so each level weighs the same: 50 wins of 100 and 30 of
        // 200 average 32.5 %, not 80 of 300.
        planner += share;
        greedy += r.measured->greedyWins / double(r.measured->games);
        games = std::max(games, r.measured->games);
    }
    // Also keeps the averages below from dividing by zero.
    if (levels == 0) return "no level of the table has games: run vintaro-levelgen --calibrate";
    return engine::formatString(
        "%d of %d calibrated levels within %.0f points of their target; %d games a level; the planner wins "
        "%.0f %% of its games on average, the greedy player %.0f %% of the same games",
        within, levels, 100 * kWinTolerance, games, 100 * planner / levels, 100 * greedy / levels);
}

}  // namespace

bool writeReport(const std::string& file, const Inputs& inputs) {
    std::vector<Row> rows;
    for (int number = 1; number <= kLevelCount; ++number) {
        Row r{recipeOf(number), buildLevel(number, inputs.calibration)};
        auto found = inputs.calibration.find(number);
        // A handmade level shows no results even when the table has games for it. An entry with 0
        // games counts as none, which the shares of wins rely on.
        if (found != inputs.calibration.end() && found->second.games > 0 && !inputs.handmade.count(number))
            r.measured = &found->second;
        rows.push_back(r);
    }
    Painter p;
    p.text(kLeft - 80, 30, "The levels' curve", 20, kInk, Painter::Left, true);
    p.text(kLeft + 150, 30, summaryOf(rows), 12);
    Panel wins{110, 500, 0, 1}, moves{580, 760, 0, 60}, stars{840, 1110, 1000, 200000, true};
    // Must come before the panels, or the shaded bands would cover them.
    drawChapters(p, 50, 1120);
    drawWins(p, wins, rows);
    drawLegend(p, kLeft, wins.bottom + 40,
               {{kTarget, "target"},
                {kTolerance, "tolerance"},
                {kPlanner, "planner (calibrated)"},
                {kOff, "planner off target"},
                {kGreedy, "greedy, same games"}});
    drawMoves(p, moves, rows);
    std::vector<LegendItem> beats;
    for (int b = 0; b < 5; ++b) beats.push_back({kBeats[b], beatName(static_cast<Beat>(b))});
    drawLegend(p, kLeft, moves.bottom + 40, beats);
    drawStars(p, stars, rows);
    // On the same line as the beats' legend, which has 700 pixels before this one starts: five
    // items take 120 + 7 per character, so the beat names together may have 82 characters.
    drawLegend(p, kLeft + 700, moves.bottom + 40,
               {{kStars[0], "one star (lowest win)"},
                {kStars[1], "two stars"},
                {kStars[2], "three stars"},
                {kInk, "bar's end"}});
    drawLevelAxis(p, stars.bottom);
    return p.save(file);
}

}  // namespace levelgen
