#pragma once

#include <cstddef>
#include <map>
#include <vector>

// One level as the generator builds it, before it is written as a TMX file.
namespace levelgen {

constexpr int kLevelCount = 215;
constexpr int kTileSize = 64;
constexpr int kShownRows = 9;

// Gids of the level format. "bg" takes any tile; ours is the board-cell picture.
namespace gid {
constexpr int kColumnRemover = 6;  // + colour
constexpr int kRowRemover = 12;    // + colour
constexpr int kAreaBomb = 18;      // + colour
constexpr int kColourBomb = 25;
constexpr int kBoardCell = 26;
constexpr int kLock = 27;
constexpr int kSpecialNormal = 28;
constexpr int kCloudTwiceWithDiamond = 32;
constexpr int kCloudWithDiamond = 33;
constexpr int kEmptyCloud = 34;
constexpr int glass(int layers) {
    return 32 - layers;
}  // 1 -> 31, 2 -> 30, 3 -> 29
constexpr int stone(int level) {
    return 40 - level;
}  // 1 -> 39 ... 5 -> 35
}  // namespace gid

// Collect target kinds, the "num%d" suffixes.
namespace target {
constexpr int kStar = 7;
constexpr int kGlass = 8;
constexpr int kCloud = 9;
constexpr int kAnima = 10;
constexpr int kStone = 11;
constexpr int kSpecialNormal = 12;
}  // namespace target

// A layer's gids in the file's order: x from the left, y from the top of the map.
struct Grid {
    int width = 0, height = 0;
    std::vector<int> gids;

    Grid() = default;
    Grid(int w, int h) : width(w), height(h), gids(static_cast<size_t>(w * h), 0) {}
    bool inside(int x, int y) const { return x >= 0 && y >= 0 && x < width && y < height; }
    // The gid at a cell; 0 outside the grid.
    int get(int x, int y) const { return inside(x, y) ? gids[static_cast<size_t>(y * width + x)] : 0; }
    // The cell itself, which must be inside.
    int& at(int x, int y) { return gids[static_cast<size_t>(y * width + x)]; }
};

// An anima area, in cells, y from the top.
struct Area {
    int x = 0, y = 0, width = 1, height = 1;
};

struct Scores {
    int one = 0, two = 0, three = 0, max = 0;
};

struct Level {
    int number = 0;
    int width = 9, height = 9;
    int shownRows = kShownRows;  // "row"
    int colors = 5;              // "color_num"
    int moves = 0;
    Scores scores;
    std::map<int, int> targets;  // kind -> count
    Grid bg, elements, glass, lock;
    std::vector<Area> anima;
};

}  // namespace levelgen
