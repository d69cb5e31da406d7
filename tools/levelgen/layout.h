#pragma once

#include <vector>

#include "engine/base/random.h"
#include "tools/levelgen/level.h"

// Where things go on a board: its shape, the cells where new pieces enter, and obstacles
// placed in symmetric patterns.
namespace levelgen {

enum class Shape { Rect, CutCorners, Octagon, Diamond, Hourglass, Ring, Split, Notch, Arch };

// The order in which a pattern fills cells: lower keys first, mirrored cells together.
enum class Pattern { Centre, Bottom, Border, Cross, Checker, Band, Scatter };

struct Cell {
    int x = 0, y = 0;
};

// Rows of the map, y from the top, inclusive.
struct Band {
    int top = 0, bottom = 0;
};

class Layout {
public:
    // Sizes the level's layers and draws its shape into "bg".
    Layout(Level& level, Shape shape, engine::Random& random);

    Level& level() { return level_; }
    const Level& level() const { return level_; }
    engine::Random& random() { return random_; }

    bool isBoard(int x, int y) const { return level_.bg.get(x, y) != 0; }
    // A cell where a column's new pieces enter in some position of the shown window: it must
    // hold a piece that falls away, or the column below it is never refilled.
    bool isSpawnCell(int x, int y) const;
    // Rows of the shown window's successive positions; the first is the top of the map.
    std::vector<Band> windows() const;

    // Places up to `count` things on the cells of the band, in the pattern's order, that pass
    // `accept` at their turn; a mirrored pair is kept together (so one more when the last
    // cell's mirror passes too). Gives how many were placed.
    template <typename Accept, typename Place>
    int fill(int count, Pattern pattern, Band band, Accept accept, Place place);

    // How many of the cell's four neighbours are on the board. A cell with two (a corner)
    // is only ever matched along one of its edges: too rare for glass or a lock.
    int boardNeighbours(int x, int y) const;

    // Free for a preset piece: on the board, empty, and not where new pieces enter.
    bool isFreeForElement(int x, int y) const;
    // An obstacle that never moves keeps at least two other cells of its row open, so pieces
    // still reach the rows below it.
    bool rowStaysOpen(int y) const;

private:
    std::vector<Cell> ordered(Pattern pattern, Band band);

    Level& level_;
    engine::Random& random_;
};

template <typename Accept, typename Place>
int Layout::fill(int count, Pattern pattern, Band band, Accept accept, Place place) {
    std::vector<Cell> order = ordered(pattern, band);
    int placed = 0;
    for (size_t i = 0; i < order.size() && placed < count; ++i) {
        if (!accept(order[i])) continue;
        place(order[i]);
        ++placed;
        // The mirror follows at once in the order: it comes along even past the count.
        bool mirrorNext = i + 1 < order.size() && order[i + 1].y == order[i].y &&
                          order[i + 1].x == level_.width - 1 - order[i].x;
        if (placed == count && mirrorNext && accept(order[i + 1])) {
            place(order[++i]);
            ++placed;
        }
    }
    return placed;
}

}  // namespace levelgen
