/*
 * Puts obstacles and preset pieces into a level's layers. Most placers hand Layout::fill a test
 * and a write; fill asks the test at each cell's turn, so it sees what the same call has placed so
 * far. placeAnima instead searches for free rectangles and draws one at random. The placers share
 * the element, glass and lock layers and refuse cells by what is already there, so the order in
 * which they are called changes the result: locks can prefer glass only once it is laid.
 */
#include "tools/levelgen/obstacles.h"

#include <algorithm>
#include <cstdlib>

namespace levelgen {

namespace {

// A value of 0 to span - 1 that is the same for a cell and its mirror.
int mirroredStep(const Level& level, Cell cell, int span) {
    // On a board 9 wide with span 3, x = 1 and its mirror x = 7 in row 3 both give (1 + 3) % 3 =
    // 1. span must be at least 1, or the remainder divides by zero.
    return (std::min(cell.x, level.width - 1 - cell.x) + cell.y) % span;
}

// Locks have a layer of their own, so an empty element cell may still be locked. Glass is left to
// the callers, because placeLocks wants cells that have it.
bool isPlainCell(const Layout& layout, Cell cell) {
    return layout.isFreeForElement(cell.x, cell.y) && layout.level().lock.get(cell.x, cell.y) == 0;
}

// Glass and locks need a cell that matches often.
bool isOpenCell(const Layout& layout, Cell cell) {
    return layout.isBoard(cell.x, cell.y) && layout.boardNeighbours(cell.x, cell.y) >= 3;
}

}  // namespace

int placeGlass(Layout& layout, int cells, int maxLayers, Pattern pattern, Band band) {
    Level& level = layout.level();
    return layout.fill(
        cells, pattern, band,
        [&](Cell c) {
            return isOpenCell(layout, c) && level.elements.get(c.x, c.y) == 0 && !level.glass.get(c.x, c.y);
        },
        [&](Cell c) { level.glass.at(c.x, c.y) = gid::glass(1 + mirroredStep(level, c, maxLayers)); });
}

int placeLocks(Layout& layout, int count, bool onGlassFirst, Pattern pattern, Band band) {
    Level& level = layout.level();
    auto lock = [&](Cell c) { level.lock.at(c.x, c.y) = gid::kLock; };
    int placed = 0;
    if (onGlassFirst) {
        placed = layout.fill(
            count, pattern, band,
            [&](Cell c) {
                return isPlainCell(layout, c) && isOpenCell(layout, c) && level.glass.get(c.x, c.y);
            },
            lock);
    }
    auto open = [&](Cell c) { return isPlainCell(layout, c) && isOpenCell(layout, c); };
    // Takes what the glass pass left over; isPlainCell keeps it off the cells just locked. If a
    // mirror took that pass to 4 of 3, the count here is -1 and fill places nothing.
    return placed + layout.fill(count - placed, pattern, band, open, lock);
}

int placeStones(Layout& layout, int count, int minLevel, int maxLevel, Pattern pattern, Band band) {
    Level& level = layout.level();
    return layout.fill(
        count, pattern, band,
        [&](Cell c) {
            // rowStaysOpen is asked again for each cell, because every stone placed in the row
            // changes the answer.
            return isPlainCell(layout, c) && !level.glass.get(c.x, c.y) && layout.rowStaysOpen(c.y);
        },
        [&](Cell c) {
            // Levels 2 to 4 give a span of 3, so the steps 0 to 2 become 2 to 4. maxLevel must not
            // be below minLevel.
            level.elements.at(c.x, c.y) =
                gid::stone(minLevel + mirroredStep(level, c, maxLevel - minLevel + 1));
        });
}

int placeClouds(Layout& layout, int diamonds, int heavyEvery, int empty, Pattern pattern, Band band) {
    Level& level = layout.level();
    auto accept = [&](Cell c) {
        return isPlainCell(layout, c) && !level.glass.get(c.x, c.y) && layout.rowStaysOpen(c.y);
    };
    int placed = 0;
    int withDiamond = layout.fill(diamonds, pattern, band, accept, [&](Cell c) {
        // With heavyEvery 3 the clouds counted 2, 5, 8 from zero are heavy. The test for 0 comes
        // first and keeps the remainder from dividing by zero.
        bool heavy = heavyEvery > 0 && placed++ % heavyEvery == heavyEvery - 1;
        level.elements.at(c.x, c.y) = heavy ? gid::kCloudTwiceWithDiamond : gid::kCloudWithDiamond;
    });
    layout.fill(empty, pattern, band, accept,
                [&](Cell c) { level.elements.at(c.x, c.y) = gid::kEmptyCloud; });
    // The empty clouds are not part of the result.
    return withDiamond;
}

int placeSpecialNormals(Layout& layout, int count, Pattern pattern, Band band) {
    Level& level = layout.level();
    return layout.fill(
        count, pattern, band, [&](Cell c) { return isPlainCell(layout, c) && !level.glass.get(c.x, c.y); },
        [&](Cell c) { level.elements.at(c.x, c.y) = gid::kSpecialNormal; });
}

int placeAnima(Layout& layout, int areas, int maxLayers, Band band) {
    static const Area kSizes[] = {{0, 0, 2, 1}, {0, 0, 1, 1}, {0, 0, 2, 2}, {0, 0, 1, 2}};
    Level& level = layout.level();
    auto fits = [&](const Area& a) {
        for (int y = a.y; y < a.y + a.height; ++y) {
            for (int x = a.x; x < a.x + a.width; ++x) {
                // Rows start at band.top, so only the bottom can be overrun. Refusing glass also
                // keeps areas apart, since cover lays glass on each one.
                if (y > band.bottom || !isOpenCell(layout, {x, y}) || level.elements.get(x, y) ||
                    level.glass.get(x, y))
                    return false;
            }
        }
        return true;
    };
    auto cover = [&](const Area& a) {
        for (int y = a.y; y < a.y + a.height; ++y)
            for (int x = a.x; x < a.x + a.width; ++x)
                level.glass.at(x, y) = gid::glass(1 + (x + y) % maxLayers);
        level.anima.push_back(a);
    };
    int placed = 0;
    // Goes round the four sizes at most `areas` times each, so the loop ends even when nothing
    // fits.
    for (int k = 0; placed < areas && k < areas * 4; ++k) {
        Area size = kSizes[k % 4];
        std::vector<Area> spots;
        for (int y = band.top; y <= band.bottom; ++y)
            for (int x = 0; x + size.width <= level.width; ++x)
                if (fits({x, y, size.width, size.height})) spots.push_back({x, y, size.width, size.height});
        if (spots.empty()) continue;
        // One of the spots nearest the band's centre, so the areas stand where the play is.
        auto distance = [&](const Area& a) {
            // Twice the distance between the centres, which avoids halves: on a width of 9, a
            // 2-wide area at x = 3 gives |6 + 2 - 9| = 1.
            return std::abs(2 * a.x + a.width - level.width) +
                   std::abs(2 * a.y + a.height - band.top - band.bottom - 1);
        };
        // A stable sort keeps ties in row order, so the same random draw picks the same spot with
        // any standard library.
        std::stable_sort(spots.begin(), spots.end(),
                         [&](const Area& a, const Area& b) { return distance(a) < distance(b); });
        int nearest = std::min(static_cast<int>(spots.size()), 6);
        Area area = spots[static_cast<size_t>(layout.random().below(nearest))];
        cover(area);
        ++placed;
        Area mirror{level.width - area.x - area.width, area.y, area.width, area.height};
        // The area must be covered before this test: one that is its own mirror, or overlaps it,
        // now finds glass and is not added twice. Unlike fill, this does not go past the count.
        if (placed < areas && fits(mirror)) {
            cover(mirror);
            ++placed;
        }
    }
    return placed;
}

int placeSpecialFruits(Layout& layout, const std::vector<int>& gids, Band band) {
    Level& level = layout.level();
    size_t next = 0;
    return layout.fill(
        static_cast<int>(gids.size()), Pattern::Centre, band,
        [&](Cell c) { return next < gids.size() && isPlainCell(layout, c) && !level.glass.get(c.x, c.y); },
        [&](Cell c) { level.elements.at(c.x, c.y) = gids[next++]; });
}

}  // namespace levelgen
