/*
 * Draws one numbered picture tile for each gid and gives the whole sheet as the bytes of a PNG. A
 * shape is a function that says whether a point of the tile is covered; Canvas::fill samples it
 * and blends a colour into the shared pixels. drawTile picks the painter for a gid, and the
 * painters work from back to front, so the order of their fills decides what stays visible. When
 * all tiles are drawn, Canvas::png packs the pixels. Gid g is drawn in tile g - 1.
 */
#include "tools/levelgen/tiles_image.h"

#include <zlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <vector>

#include "tools/levelgen/level.h"
#include "tools/levelgen/tmx_writer.h"

namespace levelgen {

namespace {

// Channels run from 0 to 1, and the colour is not multiplied by its alpha.
struct Rgba {
    double r, g, b, a;
};

// Tile-local coordinates, 0 to 64, y down.
using Shape = std::function<bool(double x, double y)>;

class Canvas {
public:
    Canvas(int width, int height) : width_(width), height_(height), pixels_(width * height, {0, 0, 0, 0}) {}

    // Paints a shape over one tile with 4 x 4 samples per pixel, blending over what is there.
    void fill(int tile, const Shape& shape, Rgba colour) {
        // Tiles count from 0, left to right and then down: tile kTileColumns starts the second
        // row, at left 0 and top 64.
        int left = tile % kTileColumns * kTileSize, top = tile / kTileColumns * kTileSize;
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                int inside = 0;
                // The samples sit at 1/8, 3/8, 5/8 and 7/8 of the pixel both ways. Only this
                // tile's pixels are visited, so a shape may reach past the edge without marking
                // its neighbours.
                for (int s = 0; s < 16; ++s) inside += shape(x + (s % 4 + 0.5) / 4, y + (s / 4 + 0.5) / 4);
                // Coverage scales the alpha, which smooths edges: 8 of 16 samples with alpha 0.5
                // blend at 0.25.
                if (inside > 0) blend(pixels_[(top + y) * width_ + left + x], colour, colour.a * inside / 16);
            }
        }
    }

    std::string png() const;

private:
    // alpha already includes the coverage, so over.a is not read here. Over an empty pixel the
    // colour comes out unchanged instead of darkened, because the sum is divided by the new alpha.
    static void blend(Rgba& under, Rgba over, double alpha) {
        double a = alpha + under.a * (1 - alpha);
        // Two fully transparent layers would divide by zero below.
        if (a <= 0) return;
        under.r = (over.r * alpha + under.r * under.a * (1 - alpha)) / a;
        under.g = (over.g * alpha + under.g * under.a * (1 - alpha)) / a;
        under.b = (over.b * alpha + under.b * under.a * (1 - alpha)) / a;
        // Set last, as the three channels above need the old alpha.
        under.a = a;
    }

    int width_, height_;
    std::vector<Rgba> pixels_;
};

void appendBigEndian(std::string& out, uint32_t value) {
    // The highest byte goes first, as PNG stores its numbers: 64 becomes 00 00 00 40.
    for (int shift = 24; shift >= 0; shift -= 8) out += static_cast<char>(value >> shift & 0xff);
}

// The length counts the data alone, but the checksum covers the type and the data, so the two are
// joined before crc32 runs.
void appendChunk(std::string& out, const char* type, const std::string& data) {
    appendBigEndian(out, static_cast<uint32_t>(data.size()));
    std::string body = type + data;
    out += body;
    appendBigEndian(out, static_cast<uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(body.data()),
                                                     static_cast<uInt>(body.size()))));
}

// 8-bit RGBA, no filtering, compressed by zlib at its best level.
std::string Canvas::png() const {
    std::string raw;
    for (int y = 0; y < height_; ++y) {
        // PNG expects a filter byte before each row; 0 means the row is stored as it is.
        raw += '\0';
        for (int x = 0; x < width_; ++x) {
            const Rgba& p = pixels_[y * width_ + x];
            // Rounds to the nearest step, so 0.5 becomes 128. The clamp keeps a small rounding
            // error in blend from wrapping round to the other end of the byte.
            for (double channel : {p.r, p.g, p.b, p.a})
                raw += static_cast<char>(std::lround(std::clamp(channel, 0.0, 1.0) * 255));
        }
    }
    // compressBound gives the largest size the result can have. compress2 then sets size to the
    // real length, and the resize cuts off the unused rest.
    uLongf size = compressBound(static_cast<uLong>(raw.size()));
    std::string packed(size, '\0');
    compress2(reinterpret_cast<Bytef*>(packed.data()), &size, reinterpret_cast<const Bytef*>(raw.data()),
              static_cast<uLong>(raw.size()), Z_BEST_COMPRESSION);
    packed.resize(size);

    std::string header;
    appendBigEndian(header, static_cast<uint32_t>(width_));
    appendBigEndian(header, static_cast<uint32_t>(height_));
    // The length 5 is needed because the text contains zero bytes, at which a plain C string would
    // end.
    header += std::string("\x08\x06\x00\x00\x00", 5);  // 8 bits, RGBA, deflate, no filter, no interlace
    std::string out = "\x89PNG\r\n\x1a\n";
    appendChunk(out, "IHDR", header);
    appendChunk(out, "IDAT", packed);
    appendChunk(out, "IEND", "");
    return out;
}

// ---------------------------------------------------------------- shapes

constexpr double kPi = 3.14159265358979323846;
constexpr double kCentre = kTileSize / 2.0;

// The returned functions capture by value, so a shape stays valid after the call that made it.
Shape circle(double cx, double cy, double radius) {
    return [=](double x, double y) { return (x - cx) * (x - cx) + (y - cy) * (y - cy) <= radius * radius; };
}

// Left and top belong to the shape, right and bottom do not, so rectangles that share an edge do
// not overlap.
Shape rect(double left, double top, double right, double bottom) {
    return [=](double x, double y) { return x >= left && x < right && y >= top && y < bottom; };
}

// radius is the outer edge and the width goes inwards: ring(13, 4) covers distances 9 to 13 from
// the centre.
Shape ring(double radius, double width) {
    return [=](double x, double y) {
        double d = std::hypot(x - kCentre, y - kCentre);
        return d <= radius && d >= radius - width;
    };
}

// Even-odd rule, so a star's points are filled and its centre too.
Shape polygon(std::vector<std::pair<double, double>> points) {
    return [points = std::move(points)](double x, double y) {
        bool inside = false;
        for (size_t i = 0, j = points.size() - 1; i < points.size(); j = i++) {
            auto [xi, yi] = points[i];
            auto [xj, yj] = points[j];
            // Counts the edges crossed on the way right from the point; an odd number means
            // inside. A level edge fails the first test, so yj - yi is not zero in the division.
            if ((yi > y) != (yj > y) && x < (xj - xi) * (y - yi) / (yj - yi) + xi) inside = !inside;
        }
        return inside;
    };
}

// A regular polygon (or, with an inner radius, a star) around the tile's centre.
Shape regular(int corners, double radius, double innerRadius = 0, double turn = -kPi / 2) {
    std::vector<std::pair<double, double>> points;
    // A star takes two steps per corner, with odd steps on the inner radius: regular(5, 26, 12)
    // makes 10 points, 36 degrees apart.
    int steps = innerRadius > 0 ? corners * 2 : corners;
    for (int i = 0; i < steps; ++i) {
        double r = innerRadius > 0 && i % 2 ? innerRadius : radius;
        double angle = turn + 2 * kPi * i / steps;
        // The default turn puts the first corner at the top, since y runs down. The 2 lowers the
        // figure a little: the triangle of radius 26 has its tip at y = 32 - 26 + 2 = 8.
        points.emplace_back(kCentre + r * std::cos(angle), kCentre + r * std::sin(angle) + 2);
    }
    return polygon(std::move(points));
}

Shape both(Shape a, Shape b) {
    return [=](double x, double y) { return a(x, y) && b(x, y); };
}

// ---------------------------------------------------------------- pieces

const Rgba kWhite{1, 1, 1, 1}, kShadow{0, 0, 0, 0.45};
const Rgba kFruitColours[6] = {{0.86, 0.2, 0.2, 1},  {0.96, 0.55, 0.12, 1}, {0.27, 0.7, 0.24, 1},
                               {0.2, 0.43, 0.86, 1}, {0.94, 0.82, 0.16, 1}, {0.92, 0.4, 0.75, 1}};

// The six colours differ in shape too, as they do in the game.
Shape fruitShape(int colour) {
    switch (colour) {
        case 1:
            return circle(kCentre, kCentre, 22);
        case 2:
            return rect(12, 12, 52, 52);
        case 3:
            return regular(3, 26);
        case 4:
            return regular(4, 25);
        case 5:
            return regular(6, 23);
        default:
            return regular(5, 26, 12);
    }
}

void drawFruit(Canvas& canvas, int tile, int colour) {
    // colour must be 1 to 6, as it indexes the table directly; fruitShape alone would answer other
    // values with the star.
    canvas.fill(tile, fruitShape(colour), kFruitColours[colour - 1]);
}

void drawStripes(Canvas& canvas, int tile, int colour, bool vertical) {
    drawFruit(canvas, tile, colour);
    for (double offset : {-8.0, 0.0, 8.0}) {
        // The stripes are 4 wide around 24, 32 and 40, so they cover 22 to 26, 30 to 34 and 38 to
        // 42. both() cuts them to the fruit's outline.
        double a = kCentre + offset - 2, b = a + 4;
        Shape stripe = vertical ? rect(a, 0, b, kTileSize) : rect(0, a, kTileSize, b);
        canvas.fill(tile, both(fruitShape(colour), stripe), kWhite);
    }
}

void drawAreaBomb(Canvas& canvas, int tile, int colour) {
    drawFruit(canvas, tile, colour);
    canvas.fill(tile, ring(13, 4), kWhite);
}

void drawColourBomb(Canvas& canvas, int tile) {
    canvas.fill(tile, circle(kCentre, kCentre, 24), {0.22, 0.2, 0.3, 1});
    for (int colour = 1; colour <= 6; ++colour) {
        double angle = 2 * kPi * colour / 6;
        canvas.fill(tile, circle(kCentre + 13 * std::cos(angle), kCentre + 13 * std::sin(angle), 5),
                    kFruitColours[colour - 1]);
    }
}

void drawLock(Canvas& canvas, int tile) {
    Rgba steel{0.75, 0.75, 0.8, 1};
    // Fills everything outside the inner square, which leaves a frame 5 wide and an open middle.
    canvas.fill(
        tile, [](double x, double y) { return !rect(5, 5, 59, 59)(x, y); }, steel);
    canvas.fill(tile, both(ring(9, 4), rect(0, 0, kTileSize, 44)), steel);
    canvas.fill(tile, rect(22, 42, 42, 58), steel);
}

void drawSpecialNormal(Canvas& canvas, int tile) {
    canvas.fill(tile, rect(8, 8, 56, 56), {0.5, 0.52, 0.56, 1});
    for (double x : {15.0, 49.0})
        for (double y : {15.0, 49.0}) canvas.fill(tile, circle(x, y, 3), {0.82, 0.84, 0.88, 1});
}

void drawGlass(Canvas& canvas, int tile, int layers) {
    canvas.fill(tile, rect(2, 2, 62, 62), {0.5, 0.78, 0.95, 0.5});
    for (int i = 0; i < layers; ++i) {
        // Each layer adds one diagonal where x + y is 64 + shift: one layer draws 48, three draw
        // 48, 64 and 80.
        double shift = 16.0 * i - 16;
        canvas.fill(
            tile, [=](double x, double y) { return std::abs(x + y - kTileSize - shift) < 3.5; }, kWhite);
    }
}

void drawCloud(Canvas& canvas, int tile, bool heavy, bool diamond) {
    Rgba puff = heavy ? Rgba{0.45, 0.47, 0.55, 1} : Rgba{0.88, 0.9, 0.95, 1};
    for (auto [x, y, r] : {std::tuple{20.0, 36.0, 13.0}, {44.0, 36.0, 13.0}, {32.0, 26.0, 16.0}})
        canvas.fill(tile, circle(x, y, r), puff);
    // Squares off the bottom under the round puffs. The colour is opaque, so the overlaps do not
    // show.
    canvas.fill(tile, rect(12, 36, 52, 49), puff);
    if (diamond) canvas.fill(tile, regular(4, 9, 0, 0), {0.2, 0.85, 0.95, 1});
}

void drawStone(Canvas& canvas, int tile, int level) {
    // Higher levels are darker: level 1 has tone 0.54, level 5 has 0.3.
    double tone = 0.3 + 0.06 * (5 - level);
    canvas.fill(tile, regular(8, 27, 0, kPi / 8), {tone + 0.1, tone, tone - 0.08, 1});
    // Centres the row of dots, one for each level: level 3 starts at 22 and puts them at 22, 32
    // and 42.
    double left = kCentre - 5.0 * (level - 1);
    for (int i = 0; i < level; ++i) canvas.fill(tile, circle(left + 10 * i, 44, 3), kWhite);
}

void drawBoardCell(Canvas& canvas, int tile) {
    canvas.fill(tile, rect(1, 1, 63, 63), {0.16, 0.22, 0.4, 0.85});
}

// A 3 x 5 pixel font for the digits, bit 2 the left column.
void drawNumber(Canvas& canvas, int tile, int value) {
    // Each digit is five rows from the top: 7 lights all three columns, 5 the outer two, so {7, 5,
    // 5, 5, 7} is a 0.
    static const int kDigits[10][5] = {{7, 5, 5, 5, 7}, {2, 6, 2, 2, 7}, {7, 1, 7, 4, 7}, {7, 1, 7, 1, 7},
                                       {5, 5, 7, 1, 1}, {7, 4, 7, 1, 7}, {7, 4, 7, 5, 7}, {7, 1, 1, 1, 1},
                                       {7, 5, 7, 5, 7}, {7, 5, 7, 1, 7}};
    std::string text = std::to_string(value);
    constexpr double kPixel = 2;
    for (size_t i = 0; i < text.size(); ++i) {
        const int* glyph = kDigits[text[i] - '0'];
        // A digit takes 3 font pixels and a gap of 1, so the second starts at 3 + 8 = 11.
        double left = 3 + i * 4 * kPixel;
        auto lit = [=](double x, double y, double shift) {
            int column = static_cast<int>((x - left - shift) / kPixel),
                row = static_cast<int>((y - 3 - shift) / kPixel);
            // The casts round towards zero and would put a point just left of the digit into
            // column 0, hence the tests on the sign. They and the limits come before glyph[row],
            // which must not be read outside its five rows.
            return x - left - shift >= 0 && y - 3 - shift >= 0 && column < 3 && row < 5 &&
                   (glyph[row] >> (2 - column) & 1);
        };
        // The shadow, one pixel right and down, goes first so that the white digit lies on top.
        canvas.fill(
            tile, [=](double x, double y) { return lit(x, y, 1); }, kShadow);
        canvas.fill(
            tile, [=](double x, double y) { return lit(x, y, 0); }, kWhite);
    }
}

// The first branches test only an upper limit and rely on the ones before them, so their order
// matters. A gid that no branch knows gets just its number.
void drawTile(Canvas& canvas, int gidNumber) {
    int tile = gidNumber - 1;
    if (gidNumber <= 6) {
        drawFruit(canvas, tile, gidNumber);
    } else if (gidNumber <= gid::kRowRemover + 6) {
        bool vertical = gidNumber <= gid::kRowRemover;
        // Colours repeat every six gids: 7 gives 1, 12 gives 6 and 13 gives 1 again.
        drawStripes(canvas, tile, (gidNumber - 1) % 6 + 1, vertical);
    } else if (gidNumber <= gid::kAreaBomb + 6) {
        drawAreaBomb(canvas, tile, gidNumber - gid::kAreaBomb);
    } else if (gidNumber == gid::kColourBomb) {
        drawColourBomb(canvas, tile);
    } else if (gidNumber == gid::kBoardCell) {
        drawBoardCell(canvas, tile);
    } else if (gidNumber == gid::kLock) {
        drawLock(canvas, tile);
    } else if (gidNumber == gid::kSpecialNormal) {
        drawSpecialNormal(canvas, tile);
    } else if (gidNumber >= gid::glass(3) && gidNumber <= gid::glass(1)) {
        // Must stay the inverse of gid::glass: gid 31 gives 1 layer and gid 29 gives 3. The 40 for
        // stones below is bound to gid::stone in the same way.
        drawGlass(canvas, tile, 32 - gidNumber);
    } else if (gidNumber >= gid::kCloudTwiceWithDiamond && gidNumber <= gid::kEmptyCloud) {
        drawCloud(canvas, tile, gidNumber == gid::kCloudTwiceWithDiamond, gidNumber != gid::kEmptyCloud);
    } else if (gidNumber >= gid::stone(5) && gidNumber <= gid::stone(1)) {
        drawStone(canvas, tile, 40 - gidNumber);
    }
    drawNumber(canvas, tile, gidNumber);
}

}  // namespace

// kTileCount has to be a multiple of kTileColumns: the division drops a remainder, and the last
// tiles would then lie outside the canvas.
std::string drawTilesImage() {
    Canvas canvas(kTileColumns * kTileSize, gid::kTileCount / kTileColumns * kTileSize);
    for (int g = 1; g <= gid::kTileCount; ++g) drawTile(canvas, g);
    return canvas.png();
}

}  // namespace levelgen
