#pragma once

#include <cstddef>
#include <map>
#include <vector>

#include "game/board/board_types.h"
#include "game/level/level_gids.h"

// One level as the generator builds it, before it is written as a TMX file.
namespace levelgen {

constexpr int kLevelCount = 215;
constexpr int kTileSize = 64;
constexpr int kShownRows = 9;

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
