#pragma once

// Preset levels for the targets, obstacles and bonus scenarios: fillers of colours 4 to 6 that
// never line up three while the columns fall evenly, refills of colours 2 and 3 only (which a
// spawn point never stacks three of, and which never match a filler: a cascade stays among the
// new pieces at the top and never counts a red fruit), and the pieces of a scenario placed by
// board coordinates (row 0 at the bottom).

#include <map>
#include <string>
#include <vector>

#include "tests/board/play/play.h"

namespace targets {

constexpr int kRed = 1;

struct Piece {
    int row, column, gid;
};

inline int filler(int row, int column) {
    return 4 + (column + 2 * row) % 3;
}

// A layer of the level as the file holds it (top row first), from pieces in board coordinates.
inline fixture::Grid layer(int rows, int columns, const std::vector<Piece>& pieces) {
    fixture::Grid grid(rows, std::vector<int>(columns));
    for (const Piece& piece : pieces) grid[rows - 1 - piece.row][piece.column] = piece.gid;
    return grid;
}

// `properties` add to (or replace) moves 20, the whole map shown and the refill colours.
inline fixture::Level level(int rows, int columns, const std::vector<Piece>& pieces,
                            std::map<std::string, std::string> properties = {}) {
    std::vector<Piece> all;
    for (int row = 0; row < rows; ++row) {
        for (int column = 0; column < columns; ++column) all.push_back({row, column, filler(row, column)});
    }
    all.insert(all.end(), pieces.begin(), pieces.end());
    properties.emplace("moves", "20");
    properties.emplace("row", std::to_string(rows));
    properties.emplace("element_prob", "(2,50)(3,50)");
    return fixture::presetLevel(layer(rows, columns, all), properties);
}

// Options for a level file named as a numbered level, played as that level.
inline sim::Options numberedLevel(const fixture::Level& level, int number) {
    sim::Options options = fixture::options(fixture::write(level, "level" + std::to_string(number) + ".tmx"));
    options.level = number;
    return options;
}

inline int targetCount(LayerBoard& board, int kind) {
    return board.getItemNum(kind);
}

// Taps the cell with the hammer and lets the board settle.
inline void hammer(play::Board& b, int row, int column) {
    b.sim.prop(1001);
    ASSERT_TRUE(b.sim.touch(row, column));
    ASSERT_TRUE(b.board().isClearing()) << "the hammer did not act at " << row << "," << column;
    ASSERT_TRUE(b.sim.settle());
}

}  // namespace targets
