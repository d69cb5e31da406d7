/*
 * Draws the game pieces and their covers with cairo and gathers them as 128-unit frames of one
 * atlas. Each drawing works around the origin and layers its parts from back to front, so the
 * order of the calls decides what stays visible. makePieces only stores callbacks with their names
 * and passes the whole list to writeAtlas at the end. Colours, stone levels and glass layers count
 * from 1, and the table lookups subtract one. The padlock parts, the special fruits, the colour
 * bomb and the star are also callable from outside.
 */
#include "tools/assetgen/pieces.h"

#include <cmath>
#include <numbers>
#include <string>

#include "tools/assetgen/atlas.h"
#include "tools/assetgen/output.h"
#include "tools/assetgen/shapes.h"

namespace assetgen {

namespace {

constexpr double pi = std::numbers::pi;
// Both sides of every frame; the drawings keep to about -64 to 64 around the origin.
constexpr int pieceSize = 128;

// Row and column removers: the fruit with stripes and two arrows along the blast.
void drawRemover(cairo_t* cr, int colour, bool vertical) {
    // Colours run from 1, so colour 1 reads entry 0; a colour of 0 would index before the start.
    Colour base = fruitColours()[colour - 1];
    drawFruit(cr, colour);
    ShapePath shape = fruitShape(colour);
    cairo_save(cr);
    shape(cr);
    // The clip is set before the rotation, so the stripes turn for a column remover while the
    // fruit's outline stays upright. Clipping also clears the path, leaving only the stripes for
    // the fill below.
    cairo_clip(cr);
    if (vertical) cairo_rotate(cr, pi / 2);
    for (double y : {-22.0, 0.0, 22.0}) {
        cairo_rectangle(cr, -70, y - 5, 140, 10);
    }
    cairo_set_source_rgba(cr, 1, 1, 1, 0.62);
    cairo_fill(cr);
    // Restoring drops the clip; the arrows reach out to 63 units and would otherwise be cut off at
    // the fruit's edge.
    cairo_restore(cr);

    cairo_save(cr);
    if (vertical) cairo_rotate(cr, pi / 2);
    for (double side : {-1.0, 1.0}) {
        // The tip lies at 63 and the base at 43, mirrored by side, so the two arrows point away
        // from each other: left and right, or up and down once rotated.
        cairo_move_to(cr, side * 63, 0);
        cairo_line_to(cr, side * 43, -15);
        cairo_line_to(cr, side * 43, 15);
        cairo_close_path(cr);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    // The dark outline is stroked first, so the white fill that follows covers its inner half and
    // leaves a thin rim.
    strokeWith(cr, darker(base, 0.55), 5, true);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_fill(cr);
    cairo_restore(cr);
}

// Area bomb: a smaller fruit inside a bright wrapper ring, with a burst in its heart.
void drawAreaBomb(cairo_t* cr, int colour) {
    Colour base = fruitColours()[colour - 1];
    ShapePath shape = fruitOutline(colour);
    drawGlow(cr, 0, 0, 66, withAlpha(lighter(base, 0.6), 0.9));
    cairo_save(cr);
    cairo_scale(cr, 0.8, 0.8);
    drawFruit(cr, colour);
    cairo_restore(cr);

    cairo_save(cr);
    // Only the path is built under this scale. A path survives cairo_restore, so the ring is
    // stroked in the unscaled frame and its line widths stay exact.
    cairo_scale(cr, 1.04, 1.04);
    shape(cr);
    cairo_restore(cr);
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, darker(base, 0.5), 9, true);
    cairo_set_source_rgb(cr, 1, 1, 1);
    // Half the width of the dark stroke below it: 9 against 4.5 leaves a dark border of 2.25 units
    // on either side of the white ring.
    cairo_set_line_width(cr, 4.5);
    // Zero dashes means a solid line.
    cairo_set_dash(cr, nullptr, 0, 0);
    cairo_stroke(cr);

    drawGlow(cr, 0, 2, 22, {1, 1, 0.85, 0.9});
    drawSparkle(cr, 0, 2, 20, {1, 1, 1, 1});
    drawSparkle(cr, 0, 2, 11, withAlpha(lighter(base, 0.3), 1));
}

// A chocolate ball with sprinkles of every fruit colour.
void drawColourBombShape(cairo_t* cr) {
    ShapePath ball = [](cairo_t* c) { circlePath(c, 0, 0, 52); };
    drawCandy(cr, ball, rgb(0x6a3b2a), {-24, -28});
    struct Sprinkle {
        double x, y, angle;
    };
    // Centre and direction in radians of each sprinkle. They are spread by hand, so the picture is
    // the same on every run.
    static const Sprinkle sprinkles[] = {
        {-30, -14, 0.4}, {-8, -32, 2.1}, {18, -26, 1.0}, {34, -4, 2.6}, {-34, 12, 1.6},  {-14, 4, 0.1},
        {10, -6, 1.9},   {28, 20, 0.7},  {-20, 30, 2.4}, {4, 22, 1.2},  {16, 40, 2.9},   {-4, -16, 0.9},
        {38, -22, 1.5},  {-38, -4, 2.8}, {-6, 42, 0.3},  {22, 4, 0.5},  {-26, -30, 1.3}, {8, 36, 2.0},
    };
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    int i = 0;
    for (const Sprinkle& s : sprinkles) {
        // The colours are dealt in turn: 18 sprinkles over 6 colours give each colour three. The
        // fruit colour table must hold at least six entries.
        Colour c = fruitColours()[i++ % 6];
        // Half the sprinkle's length along its angle, so the line is 10 units long and centred on
        // its point; the round caps add to that.
        double dx = std::cos(s.angle) * 5, dy = std::sin(s.angle) * 5;
        cairo_move_to(cr, s.x - dx, s.y - dy);
        cairo_line_to(cr, s.x + dx, s.y + dy);
        strokeWith(cr, darker(c, 0.35), 7.5, true);
        // The narrower light stroke repeats the same line over the wider dark one, which leaves a
        // dark edge of 1.25 units around the sprinkle.
        strokeWith(cr, lighter(c, 0.15), 5);
    }
    // The gloss again above the sprinkles.
    ellipsePath(cr, -10, -26, 30, 15, -0.35);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
}

// Builds the block outwards from its body: the plate's frame, the diagonal brace, then the rivets,
// which are drawn last because they overlap the plate's corners.
void drawIronBlock(cairo_t* cr) {
    auto block = [](cairo_t* c) { roundedRectPath(c, -52, -52, 104, 104, 14); };
    dropShadow(cr, block, 0.25);

    cairo_pattern_t* steel = linearGradient(
        -52, -52, 52, 52,
        {{0.0, rgb(0xe4e9ef)}, {0.45, rgb(0x98a3b0)}, {0.55, rgb(0x808b98)}, {1.0, rgb(0xb9c2cc)}});
    block(cr);
    fillWith(cr, steel, true);
    strokeWith(cr, rgb(0x434b55), 4.5);

    // A raised inner plate with a cross brace.
    roundedRectPath(cr, -38, -38, 76, 76, 8);
    strokeWith(cr, rgb(0x5d6672, 0.55), 3);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    cairo_move_to(cr, -30, -30);
    cairo_line_to(cr, 30, 30);
    cairo_move_to(cr, 30, -30);
    cairo_line_to(cr, -30, 30);
    // Both diagonals are in one path, so the dark edge of the whole cross is laid before its light
    // core; stroked one by one, the second bar's edge would cut across the first.
    strokeWith(cr, rgb(0x5d6672), 11, true);
    strokeWith(cr, rgb(0xc7cfd8), 6);
    for (double x : {-41.0, 41.0}) {
        for (double y : {-41.0, 41.0}) {
            circlePath(cr, x, y, 6);
            // The gradient starts 2 units up and left of the rivet's centre, to match the block's
            // own light from the upper left.
            cairo_pattern_t* rivet =
                radialGradient(x - 2, y - 2, 0, x, y, 6, {{0, rgb(0xffffff)}, {1, rgb(0x6b7581)}});
            fillWith(cr, rivet);
        }
    }
    drawSparkle(cr, -34, -40, 8, {1, 1, 1, 0.9});
}

// Glass lies under a fruit: only its edge shows around the piece, so the layer count is told
// by the edge (one, two or three frames) as well as by how frosted it is.
void drawGlass(cairo_t* cr, int layers) {
    // Opacity rises with the layers: 0.42, 0.56 and 0.70 for one, two and three.
    Colour ice = rgb(0x9fe3ff, 0.28 + 0.14 * layers);
    roundedRectPath(cr, -61, -61, 122, 122, 12);
    cairo_pattern_t* body = linearGradient(-61, -61, 61, 61, {{0.0, lighter(ice, 0.5)}, {1.0, ice}});
    fillWith(cr, body);

    // Shine streaks.
    cairo_save(cr);
    roundedRectPath(cr, -61, -61, 122, 122, 12);
    // The rounded square is clipped before the rotation, so the slanted streaks, which are longer
    // than the glass, end at its upright edges.
    cairo_clip(cr);
    cairo_rotate(cr, -pi / 4);
    cairo_rectangle(cr, -90, -40, 180, 12);
    cairo_rectangle(cr, -90, -22, 180, 5);
    cairo_set_source_rgba(cr, 1, 1, 1, 0.35);
    cairo_fill(cr);
    cairo_restore(cr);

    for (int i = 0; i < layers; ++i) {
        // Insets are 3, 10.5 and 18, with corner radii of 12, 10 and 8, so up to three frames nest
        // without touching.
        double inset = 3 + i * 7.5;
        roundedRectPath(cr, -61 + inset, -61 + inset, 122 - 2 * inset, 122 - 2 * inset, 12 - i * 2);
        strokeWith(cr, {1, 1, 1, 0.95}, 4);
    }
    roundedRectPath(cr, -61, -61, 122, 122, 12);
    strokeWith(cr, rgb(0x3d8fb8, 0.9), 2.5);
}

// Stones: a rock that lightens and cracks as it loses levels; the pips along its top
// count the hits it still takes.
void drawStone(cairo_t* cr, int level) {
    static const uint32_t tones[] = {0xb3a895, 0x9d958b, 0x878e97, 0x717a86, 0x5d6571};
    // The level must be 1 to 5, as it indexes the tones here and sets the number of cracks below.
    Colour tone = rgb(tones[level - 1]);
    std::vector<Point> outline = {{-50, -46}, {-12, -56}, {30, -52}, {54, -30}, {56, 16},
                                  {40, 52},   {-8, 56},   {-46, 48}, {-58, 8}};
    auto rock = [&](cairo_t* c) { roundedPolygonPath(c, outline, 12); };
    dropShadow(cr, rock, 0.28);

    cairo_pattern_t* body = radialGradient(
        -20, -26, 6, 0, 0, 80, {{0.0, lighter(tone, 0.35)}, {0.6, tone}, {1.0, darker(tone, 0.35)}});
    rock(cr);
    fillWith(cr, body);

    // Facets.
    cairo_move_to(cr, -12, -56);
    cairo_line_to(cr, -4, -20);
    cairo_line_to(cr, 54, -30);
    cairo_move_to(cr, -4, -20);
    cairo_line_to(cr, -58, 8);
    cairo_move_to(cr, -4, -20);
    cairo_line_to(cr, 10, 56);
    strokeWith(cr, withAlpha(lighter(tone, 0.4), 0.5), 2);

    static const Point cracks[][4] = {
        {{-36, -40}, {-22, -18}, {-30, 4}, {-18, 22}},
        {{42, 30}, {22, 18}, {20, -4}, {4, -10}},
        {{-44, 34}, {-20, 30}, {-6, 40}, {6, 54}},
        {{34, -44}, {24, -26}, {36, -10}, {30, 4}},
    };
    // One more crack for each level lost: none at level 5, two at level 3 and all four at level 1.
    // A level below 1 would read past the table.
    for (int i = 0; i < 5 - level; ++i) {
        cairo_move_to(cr, cracks[i][0].x, cracks[i][0].y);
        for (int k = 1; k < 4; ++k) cairo_line_to(cr, cracks[i][k].x, cracks[i][k].y);
    }
    cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
    strokeWith(cr, darker(tone, 0.6), 3.5);

    // The rock's path is built again because the cracks replaced it. Outlining last also covers
    // the crack ends that run up to the edge.
    rock(cr);
    strokeWith(cr, darker(tone, 0.6), 4.5);

    double spacing = 15;
    // Centres the row on x = 0: level 3 puts pips at -15, 0 and 15, level 4 starts at -22.5.
    double x0 = -spacing * (level - 1) / 2;
    for (int i = 0; i < level; ++i) {
        circlePath(cr, x0 + i * spacing, 30, 5.5);
        setColour(cr, darker(tone, 0.55));
        cairo_fill_preserve(cr);
        strokeWith(cr, {1, 1, 1, 0.85}, 2);
    }
}

void cloudPath(cairo_t* cr, double scale) {
    // Each puff pairs with the radius at the same index, so both tables must keep the same length.
    // The overlapping circles form one path, which suits filling; stroking it would show the
    // circles' edges inside the cloud.
    static const Point puffs[] = {{-34, 10}, {-14, -14}, {16, -18}, {36, 6}, {20, 28}, {-12, 30}, {0, 4}};
    static const double radii[] = {26, 30, 28, 26, 26, 26, 34};
    for (size_t i = 0; i < std::size(puffs); ++i)
        circlePath(cr, puffs[i].x * scale, puffs[i].y * scale, radii[i] * scale);
}

void drawDiamondGem(cairo_t* cr, double size) {
    // The size is half the gem's width. At 22 it is 44 wide, with its flat top at -17.6 and its
    // tip at 22.
    std::vector<Point> gem = {{-size, -size * 0.35},
                              {-size * 0.55, -size * 0.8},
                              {size * 0.55, -size * 0.8},
                              {size, -size * 0.35},
                              {0, size}};
    roundedPolygonPath(cr, gem, 3);
    cairo_pattern_t* body =
        linearGradient(0, -size, 0, size, {{0, rgb(0xe8fbff)}, {0.5, rgb(0x58c8f5)}, {1, rgb(0x1a6fc1)}});
    fillWith(cr, body, true);
    strokeWith(cr, rgb(0x0f4a88), 3);
    cairo_move_to(cr, -size, -size * 0.35);
    cairo_line_to(cr, size, -size * 0.35);
    cairo_move_to(cr, -size * 0.3, -size * 0.35);
    cairo_line_to(cr, 0, size);
    cairo_line_to(cr, size * 0.3, -size * 0.35);
    strokeWith(cr, {1, 1, 1, 0.7}, 1.8);
}

// Clouds: level 1 is a light puff (with a diamond showing through when it hides one);
// level 2 is a heavier, darker cloud.
void drawCloud(cairo_t* cr, bool heavy, bool diamond) {
    Colour light = heavy ? rgb(0xc9cfe0) : rgb(0xffffff);
    Colour shade = heavy ? rgb(0x7d86a3) : rgb(0xb8c6e6);
    dropShadow(
        cr, [](cairo_t* c) { cloudPath(c, 1.0); }, 0.22);

    cairo_pattern_t* body = linearGradient(0, -48, 0, 58, {{0, light}, {1, shade}});
    cloudPath(cr, 1.0);
    fillWith(cr, body);
    if (heavy) {
        cairo_save(cr);
        // The shift applies to the core's path alone. It is undone before the fill, so the
        // gradient's -30 to 40 is measured in the cloud's own frame.
        cairo_translate(cr, 0, 6);
        cloudPath(cr, 0.72);
        cairo_restore(cr);
        cairo_pattern_t* core = linearGradient(0, -30, 0, 40, {{0, rgb(0xaab2c8)}, {1, rgb(0x626b88)}});
        fillWith(cr, core);
    }
    if (diamond) {
        drawGlow(cr, 0, 4, 34, {1, 1, 1, 0.9});
        cairo_save(cr);
        cairo_translate(cr, 0, 4);
        drawDiamondGem(cr, 22);
        cairo_restore(cr);
    }
    // Highlights on the upper puffs.
    ellipsePath(cr, -6, -22, 26, 10, 0);
    cairo_set_source_rgba(cr, 1, 1, 1, heavy ? 0.35 : 0.8);
    cairo_fill(cr);
}

// The lock lies over a fruit: two chains crossing the piece and a padlock at the bottom,
// leaving the fruit's colour and shape in view.
void drawChain(cairo_t* cr, Point from, Point to) {
    double angle = std::atan2(to.y - from.y, to.x - from.x);
    double length = std::hypot(to.x - from.x, to.y - from.y);
    constexpr double linkStep = 17;
    // Rounds down, and the loop then draws one link more than this. The lock's diagonals are about
    // 152.7 long, giving 8 here and 9 links, the last centred 136 units along.
    int links = static_cast<int>(length / linkStep);
    for (int i = 0; i <= links; ++i) {
        double t = i * linkStep;
        cairo_save(cr);
        cairo_translate(cr, from.x + std::cos(angle) * t, from.y + std::sin(angle) * t);
        cairo_rotate(cr, angle);
        // Links alternate between a wide oval and a narrow one, as if every second link were seen
        // edge-on. Each is 22 long at a step of 17, so neighbours overlap.
        if (i % 2 == 0) {
            cairo_scale(cr, 1.0, 0.55);
        } else {
            cairo_scale(cr, 1.0, 0.22);
        }
        circlePath(cr, 0, 0, 11);
        // The squash must be undone before stroking, or the line would be thinner across the chain
        // than along it.
        cairo_restore(cr);
        strokeWith(cr, rgb(0x3c4350), 7, true);
        strokeWith(cr, i % 2 == 0 ? rgb(0xd5dce5) : rgb(0xaab4c0), 3.5);
    }
}

void drawLock(cairo_t* cr) {
    drawChain(cr, {-54, -54}, {54, 54});
    drawChain(cr, {54, -54}, {-54, 54});

    cairo_save(cr);
    cairo_translate(cr, 0, 39);
    // The shackle comes first so that the body hides the lower ends of its legs, which reach to
    // -15 while the body's top is at -19.
    drawLockShackle(cr);
    drawLockBody(cr);
    cairo_restore(cr);
}

std::string numbered(const char* stem, int n) {
    return stem + std::to_string(n) + ".png";
}

}  // namespace

void drawSpecialPiece(cairo_t* cr, int colour, int modifier) {
    // Every modifier other than 1 and 3 draws the row remover.
    if (modifier == 1)
        drawAreaBomb(cr, colour);
    else
        drawRemover(cr, colour, modifier == 3);
}

void drawColourBomb(cairo_t* cr) {
    drawColourBombShape(cr);
}

void drawLockShackle(cairo_t* cr) {
    // Starts afresh, so that cairo does not join an earlier current point to the arc's start with
    // a line.
    cairo_new_sub_path(cr);
    // Cairo raises an end angle that is below the start by full turns, so this runs from pi to 2
    // pi: over the top, from left to right with y pointing down.
    cairo_arc(cr, 0, -27, 14, pi, 0);
    cairo_line_to(cr, 14, -15);
    // The left leg is a separate piece of the path that ends where the arc began; the round caps
    // hide the joint.
    cairo_move_to(cr, -14, -15);
    cairo_line_to(cr, -14, -27);
    cairo_set_line_cap(cr, CAIRO_LINE_CAP_ROUND);
    strokeWith(cr, rgb(0x3c4350), 11, true);
    strokeWith(cr, rgb(0xc6ced8), 5.5);
}

void drawLockBody(cairo_t* cr) {
    roundedRectPath(cr, -24, -19, 48, 38, 8);
    cairo_pattern_t* gold =
        linearGradient(0, -19, 0, 19, {{0, rgb(0xffe58a)}, {0.5, rgb(0xf2b72c)}, {1, rgb(0xb9781a)}});
    fillWith(cr, gold, true);
    strokeWith(cr, rgb(0x6b4208), 4);
    // Keyhole.
    circlePath(cr, 0, -4, 5);
    cairo_move_to(cr, -3, -2);
    cairo_line_to(cr, 3, -2);
    cairo_line_to(cr, 4, 9);
    cairo_line_to(cr, -4, 9);
    cairo_close_path(cr);
    setColour(cr, rgb(0x4a2c05));
    cairo_fill(cr);
}

void drawStarPiece(cairo_t* cr) {
    drawGlow(cr, 0, 0, 64, rgb(0xfff3b0, 0.85));
    cairo_save(cr);
    // Only the star moves down; the glow remains centred on the frame.
    cairo_translate(cr, 0, 4);
    ShapePath star = [](cairo_t* c) { roundedPolygonPath(c, starPolygon(5, 62, 28), 7); };
    drawCandy(cr, star, rgb(0xffc21a), {-12, -14});
    cairo_restore(cr);
}

void makePieces(Output& out) {
    std::vector<AtlasFrame> frames;
    auto add = [&](std::string name, std::function<void(cairo_t*)> draw) {
        frames.push_back({std::move(name), pieceSize, pieceSize, std::move(draw)});
    };
    // The callbacks outlive the loop variable, so it is captured by value; by reference it would
    // dangle when the frame is drawn.
    for (int c = 1; c <= 6; ++c) add(numbered("game_normal_", c), [c](cairo_t* cr) { drawFruit(cr, c); });
    const struct {
        const char* stem;
        int modifier;
    } specials[] = {{"game_special_hor", 2}, {"game_special_vec", 3}, {"game_special_range", 1}};
    for (const auto& special : specials) {
        for (int c = 1; c <= 6; ++c) {
            // Copied to a local int so that the callback holds the number itself and nothing of
            // the local table.
            int modifier = special.modifier;
            add(numbered(special.stem, c), [c, modifier](cairo_t* cr) { drawSpecialPiece(cr, c, modifier); });
        }
    }
    add("special_cell_color.png", drawColourBomb);
    add("special_cell_fall.png", drawStarPiece);
    add("special_cell_normall.png", drawIronBlock);
    add("special_cell_lock.png", drawLock);
    for (int layers = 1; layers <= 3; ++layers)
        add(numbered("special_glass_", layers), [layers](cairo_t* cr) { drawGlass(cr, layers); });
    for (int level = 1; level <= 5; ++level)
        add(numbered("special_stone_", level), [level](cairo_t* cr) { drawStone(cr, level); });
    // The arguments are heavy and diamond: frames 1 and 2 are the light cloud without and with a
    // gem, and frame 3 is the heavy one.
    add("special_hide_top1.png", [](cairo_t* cr) { drawCloud(cr, false, false); });
    add("special_hide_top2.png", [](cairo_t* cr) { drawCloud(cr, false, true); });
    add("special_hide_top3.png", [](cairo_t* cr) { drawCloud(cr, true, false); });
    writeAtlas(out, "map/elements/game_elements.plist", frames);
}

}  // namespace assetgen
