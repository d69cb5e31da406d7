/*
 * Gives a level its board cells and tells the placing code where pieces may go. The constructor
 * sizes the grids and cuts the shape's holes; windows() lists the rows shown at each stop of a
 * tall level, and the spawn cell test is built on it. ordered() ranks the cells of a band for a
 * pattern, so a caller can take them from the front until it has enough.
 */
#include "tools/levelgen/layout.h"

#include <algorithm>
#include <cstdlib>
#include <tuple>

namespace levelgen {

namespace {

// Whether a cell (dx, dy from the centre, distances from the edges) is a hole of the shape.
bool isHole(Shape shape, int dx, int dy, int fromSide, int fromTop, int fromBottom, int halfWidth) {
    int fromEdgeY = std::min(fromTop, fromBottom);
    switch (shape) {
        case Shape::Rect:
            return false;
        case Shape::CutCorners:
            // Takes three cells from each corner; the Octagon's limit of 3 takes six.
            return fromSide + fromEdgeY < 2;
        case Shape::Octagon:
            return fromSide + fromEdgeY < 3;
        case Shape::Diamond:
            // On a board 9 wide halfWidth is 4, so a cell 4 across and 3 down from the centre
            // gives 7 > 6 and is a hole.
            return dx + std::abs(dy) > halfWidth + 2;
        case Shape::Hourglass:
            return dx > 2 + std::abs(dy);
        case Shape::Ring:
            return dx <= 1 && std::abs(dy) <= 1;
        case Shape::Split:
            return dx == 0 && std::abs(dy) <= 2;
        case Shape::Notch:
            return dx <= 1 && fromTop < 2;
        case Shape::Arch:
            return dx <= 1 && fromBottom < 3;
    }
    return false;
}

bool isImmovable(int gidNumber) {
    return (gidNumber >= gid::kCloudTwiceWithDiamond && gidNumber <= gid::kEmptyCloud) ||
           (gidNumber >= gid::stone(5) && gidNumber <= gid::stone(1));
}

}  // namespace

Layout::Layout(Level& level, Shape shape, engine::Random& random) : level_(level), random_(random) {
    // Replaces all four grids, so the level's size must be set before and anything already placed
    // is lost.
    for (Grid* grid : {&level.bg, &level.elements, &level.glass, &level.lock})
        *grid = Grid(level.width, level.height);
    // The shape applies to the first window; the rows below it in a tall level are whole.
    int shown = std::min(level.shownRows, level.height);
    for (int y = 0; y < level.height; ++y) {
        for (int x = 0; x < level.width; ++x) {
            int fromSide = std::min(x, level.width - 1 - x);
            // Halving the doubled distance gives both middle columns of an even width dx 0: at
            // width 8, x = 3 and x = 4. Shapes stay mirrored, and Split cuts two columns there
            // instead of one.
            bool hole = y < shown && isHole(shape, std::abs(2 * x - (level.width - 1)) / 2,
                                            y - (shown - 1) / 2, fromSide, y, shown - 1 - y, level.width / 2);
            level.bg.at(x, y) = hole ? 0 : gid::kBoardCell;
        }
    }
}

std::vector<Band> Layout::windows() const {
    // The window starts at the top of the map and moves down four rows at a time.
    std::vector<Band> result;
    int shown = std::min(level_.shownRows, level_.height);
    // The last step is shortened to end on the bottom row: 9 shown rows of 15 give tops 0, 4 and
    // 6.
    for (int top = 0;; top = std::min(top + 4, level_.height - shown)) {
        result.push_back({top, top + shown - 1});
        if (top + shown >= level_.height) break;
    }
    return result;
}

// True for the first board cell of the column in any window position, below any holes. A cell in
// the middle of the first window can therefore be a spawn cell of a later one.
bool Layout::isSpawnCell(int x, int y) const {
    for (const Band& window : windows()) {
        int top = window.top;
        while (top <= window.bottom && !isBoard(x, top)) ++top;
        if (top == y) return true;
    }
    return false;
}

int Layout::boardNeighbours(int x, int y) const {
    return isBoard(x - 1, y) + isBoard(x + 1, y) + isBoard(x, y - 1) + isBoard(x, y + 1);
}

bool Layout::isFreeForElement(int x, int y) const {
    return isBoard(x, y) && level_.elements.get(x, y) == 0 && !isSpawnCell(x, y);
}

bool Layout::rowStaysOpen(int y) const {
    int open = 0;
    for (int x = 0; x < level_.width; ++x) open += isBoard(x, y) && !isImmovable(level_.elements.get(x, y));
    // At least three columns must remain where pieces can move; holes count as closed.
    return open > 2;
}

// Returns every cell of the band, holes and occupied cells included, so the caller must test each
// one.
std::vector<Cell> Layout::ordered(Pattern pattern, Band band) {
    int w = level_.width;
    int centreY2 = band.top + band.bottom;  // twice the band's centre row
    // Scatter: one random key per mirrored pair.
    std::vector<int> scatter(static_cast<size_t>((w + 1) / 2 * level_.height));
    // Drawn for every pattern, not just Scatter, so the choice of pattern does not shift the
    // random numbers that later steps receive.
    for (int& key : scatter) key = random_.below(1000);

    using Key = std::tuple<int, int, int, int>;
    std::vector<std::pair<Key, Cell>> keyed;
    for (int y = band.top; y <= band.bottom; ++y) {
        for (int x = 0; x < w; ++x) {
            int mx = std::min(x, w - 1 - x);
            int dx = std::abs(2 * x - (w - 1)), dy = std::abs(2 * y - centreY2);  // doubled distances
            int key = 0;
            switch (pattern) {
                case Pattern::Centre:
                    key = dx * dx + dy * dy;
                    break;
                case Pattern::Bottom:
                    // The factor 64 lets the row decide first and dx only within a row; at width
                    // 9, dx is at most 8.
                    key = (band.bottom - y) * 64 + dx;
                    break;
                case Pattern::Border:
                    key = std::min({mx, y - band.top, band.bottom - y}) * 64 + dx;
                    break;
                case Pattern::Cross:
                    key = std::abs(dx - dy) * 64 + dx;
                    break;
                case Pattern::Checker:
                    // Cells with an even sum all come before the odd ones, each group from the
                    // centre outwards. Using mx instead of x keeps the checks mirrored.
                    key = (mx + y) % 2 * 4096 + dx * dx + dy * dy;
                    break;
                case Pattern::Band:
                    key = dy * 64 + dx;
                    break;
                case Pattern::Scatter:
                    key = scatter[static_cast<size_t>(y * ((w + 1) / 2) + mx)];
                    break;
            }
            // Ties fall to row, then mirrored column, then x, which puts the two cells of a
            // mirrored pair side by side. No two keys are equal, so the unstable sort still gives
            // one fixed order.
            keyed.push_back({{key, y, mx, x}, {x, y}});
        }
    }
    std::sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    std::vector<Cell> cells;
    for (const auto& entry : keyed) cells.push_back(entry.second);
    return cells;
}

}  // namespace levelgen
