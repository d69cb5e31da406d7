// The board frame on small level shapes: which corners and strips each cell gets, and where.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "engine/render/texture.h"
#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"

namespace {

// A copy of what one frame sprite shows, so tests can compare tiles without holding on to nodes.
// Tiles 2 to 5 are the top, bottom, left and right strips; 6 to 9 are the outer corners top left,
// top right, bottom left and bottom right; 10 to 13 are the inner corners of holes.
struct Tile {
    int tile;  // the "mapframe/N.png" number
    int tag;
    int z;
    engine::Vec2 position;
    float scaleX, scaleY;
};

// A level drawn as rows of text, the top row first: '#' a cell of the board, '.' a hole.
class FramedBoard {
public:
    // The text runs from the top down, but the board counts rows from the bottom: in a shape of
    // three lines, the first line is row 2. A shownRows of 0 shows the full height.
    explicit FramedBoard(const std::vector<std::string>& shape, int shownRows = 0) {
        fixture::Grid elements, bg;
        for (size_t y = 0; y < shape.size(); ++y) {
            std::vector<int> pieces, cells;
            for (size_t x = 0; x < shape[y].size(); ++x) {
                bool solid = shape[y][x] == '#';
                // Gives pieces 4 to 6 so that no two side neighbours are equal and no match stands
                // at the start: the top line begins 4, 5, 6 and the next 6, 4, 5.
                pieces.push_back(solid ? 4 + static_cast<int>(x + 2 * y) % 3 : 0);
                cells.push_back(solid ? 1 : 0);
            }
            elements.push_back(pieces);
            bg.push_back(cells);
        }
        fixture::Level level = fixture::presetLevel(elements);
        level.layers["bg"] = bg;
        // Fewer shown rows than lines make a level taller than its window.
        level.properties["row"] = std::to_string(shownRows > 0 ? shownRows : static_cast<int>(shape.size()));
        simulator_ = std::make_unique<sim::Simulator>(fixture::options(fixture::write(level)));
    }

    LayerBoard& board() { return simulator_->board(); }

    std::vector<Tile> tiles() {
        std::vector<Tile> found;
        // Frame tiles are told from the map's other children by their texture path alone. The
        // result keeps the order of the children, which the strip test relies on.
        for (const engine::RefPtr<engine::Node>& child : board().tiledMap()->children()) {
            auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
            if (!sprite || !sprite->texture()) continue;
            const std::string& path = sprite->texture()->path();
            size_t at = path.rfind("mapframe/");
            if (at == std::string::npos) continue;
            // Skips the 9 characters of "mapframe/"; stoi then stops at the dot, so
            // "mapframe/12.png" gives 12.
            found.push_back({std::stoi(path.substr(at + 9)), child->tag(), child->localZOrder(),
                             child->position(), child->scaleX(), child->scaleY()});
        }
        return found;
    }

    std::vector<Tile> corners() { return select(true); }
    std::vector<Tile> strips() { return select(false); }

    // How many tiles of this number carry the tag of the cell.
    int cornersAt(int tile, int row, int column) {
        int count = 0;
        for (const Tile& t : corners()) {
            // The tag is worked out from both the tile number and the cell, so the expected tag
            // has to be built anew for each tile asked about.
            count +=
                t.tile == tile && t.tag == BoardTestAccess::frameCornerTag(tile, board().index(row, column));
        }
        return count;
    }

private:
    std::vector<Tile> select(bool corners) {
        std::vector<Tile> chosen;
        for (const Tile& t : tiles()) {
            // Numbers from 6 up are corners, inner ones included; lower ones are strips.
            if ((t.tile >= 6) == corners) chosen.push_back(t);
        }
        return chosen;
    }

    std::unique_ptr<sim::Simulator> simulator_;
};

int countTile(const std::vector<Tile>& tiles, int tile) {
    int count = 0;
    for (const Tile& t : tiles) count += t.tile == tile;
    return count;
}

TEST(BoardFrame, ARectangleHasFourCornersAndOneStripPerBorderCell) {
    // Three rows of four cells, so the top corners are in row 2 and the bottom ones in row 0.
    FramedBoard framed({"####", "####", "####"});
    ASSERT_EQ(framed.corners().size(), 4u);
    EXPECT_EQ(framed.cornersAt(8, 0, 0), 1);
    EXPECT_EQ(framed.cornersAt(9, 0, 3), 1);
    EXPECT_EQ(framed.cornersAt(6, 2, 0), 1);
    EXPECT_EQ(framed.cornersAt(7, 2, 3), 1);
    for (const Tile& corner : framed.corners()) EXPECT_EQ(corner.z, 201);

    std::vector<Tile> strips = framed.strips();
    // Top and bottom give one strip per column, left and right one per row.
    EXPECT_EQ(strips.size(), 4u + 4u + 3u + 3u);
    EXPECT_EQ(countTile(strips, 2), 4);
    EXPECT_EQ(countTile(strips, 3), 4);
    EXPECT_EQ(countTile(strips, 4), 3);
    EXPECT_EQ(countTile(strips, 5), 3);
    for (const Tile& strip : strips) {
        // Only corners can be looked up by cell; strips have to be found by tile number and
        // position.
        EXPECT_EQ(strip.tag, engine::Node::kNoTag);
        EXPECT_EQ(strip.z, 201);
    }
}

// The top strips of the top row: the first starts after the top-left corner, the last stops
// before the top-right one, the middle ones run the whole side; pictures are 8 units long.
TEST(BoardFrame, BorderStripsStopAtTheCornersOfTheirLine) {
    FramedBoard framed({"###", "###"});
    struct Expected {
        // Each x is the start plus 0.35 of the length, and each scale is the length over 8. The
        // length is the end minus the start plus 16: 64 - 9 + 16 = 71 for the first strip, 128 -
        // 65 + 16 = 79 for the middle one.
        float x, scaleX;
    } expected[] = {
        {9 + 0.35f * 71, 71 / 8.f},    // start 9, end 64, length 71
        {65 + 0.35f * 79, 79 / 8.f},   // start 65, end 128, length 79
        {129 + 0.35f * 71, 71 / 8.f},  // start 129, end 184, length 71
    };
    std::vector<Tile> top;
    for (const Tile& strip : framed.strips()) {
        if (strip.tile == 2) top.push_back(strip);
    }
    ASSERT_EQ(top.size(), 3u);
    // Compares by index, so the strips must come from left to right.
    for (size_t i = 0; i < top.size(); ++i) {
        EXPECT_NEAR(top[i].position.x, expected[i].x, 1e-3) << i;
        // Cells are 64 units wide and high, so the upper of two rows has its centre at y = 96.
        EXPECT_NEAR(top[i].position.y, 96 + 22.4 + 1.5, 1e-3) << i;
        EXPECT_NEAR(top[i].scaleX, expected[i].scaleX, 1e-4) << i;
        EXPECT_NEAR(top[i].scaleY, 0.3, 1e-6) << i;
    }
}

TEST(BoardFrame, AHoleInTheMiddleGetsFourInnerCornersAndFourStrips) {
    FramedBoard framed({"###", "#.#", "###"});
    for (int tile = 10; tile <= 13; ++tile) EXPECT_EQ(framed.cornersAt(tile, 1, 1), 1) << tile;
    EXPECT_EQ(framed.corners().size(), 4u + 4u);
    // Inner corners lie one level below the outer corners and the strips.
    for (const Tile& corner : framed.corners()) EXPECT_EQ(corner.z, corner.tile >= 10 ? 200 : 201);

    std::vector<Tile> strips = framed.strips();
    // Three strips on each outer side, and one on each side of the hole, belonging to the solid
    // cell next to it.
    EXPECT_EQ(strips.size(), 12u + 4u);
    // Below the hole's neighbour above, trimmed at both ends by the hole's inner corners.
    int found = 0;
    for (const Tile& strip : strips) {
        // The top row's centre is at y = 160. Its outer cells have solid cells below them, so only
        // the middle one has a bottom strip at this height.
        if (strip.tile != 3 || strip.position.y > 160 - 23.9 + 0.01 || strip.position.y < 160 - 23.9 - 0.01)
            continue;
        ++found;
        EXPECT_NEAR(strip.position.x, 73 + 0.35 * 61 + 3, 1e-3);  // start 64 + 9, end 128 - 8, length 61
        EXPECT_NEAR(strip.scaleX, 61 / 8.f, 1e-4);
    }
    EXPECT_EQ(found, 1);
    // Beside the hole, to its left: runs along y and is a little shorter than its length.
    found = 0;
    for (const Tile& strip : strips) {
        // Column 0 has its centre at x = 32, and this is the right strip of its middle cell, the
        // only one there that borders the hole.
        if (strip.tile != 5 || std::abs(strip.position.x - (32 + 23.9)) > 0.01) continue;
        if (std::abs(strip.position.y - (72 + 0.35 * 60)) > 0.01) continue;  // start 72, end 120, length 60
        ++found;
        EXPECT_NEAR(strip.scaleY, 60 / 8.f - 0.5f, 1e-4);
        EXPECT_NEAR(strip.scaleX, 0.3, 1e-6);
    }
    EXPECT_EQ(found, 1);
}

TEST(BoardFrame, ALoneCellAmongHolesGetsEachOuterCornerOnce) {
    FramedBoard framed({"...", ".#.", "..."});
    for (int tile = 6; tile <= 9; ++tile) EXPECT_EQ(framed.cornersAt(tile, 1, 1), 1) << tile;
    // The holes around the cell add no inner corners: none of them has more than one solid side
    // neighbour.
    EXPECT_EQ(framed.corners().size(), 4u);
    std::vector<Tile> strips = framed.strips();
    ASSERT_EQ(strips.size(), 4u);
    for (int tile = 2; tile <= 5; ++tile) EXPECT_EQ(countTile(strips, tile), 1) << tile;
}

TEST(BoardFrame, AHoleAtABoardCornerClosesTheOutlineOnItsNeighbours) {
    FramedBoard framed({".##", "###", "###"});
    // The hole is at row 2, column 0, so the top left corner that would sit there moves to the
    // cell on its right and the cell below it.
    EXPECT_EQ(framed.cornersAt(6, 2, 0), 0);
    EXPECT_EQ(framed.cornersAt(6, 2, 1), 1);
    EXPECT_EQ(framed.cornersAt(6, 1, 0), 1);
    EXPECT_EQ(framed.cornersAt(13, 2, 0), 1) << "the hole's inner corner towards the board";
    // Three corners at the solid ends of the board, two on the hole's neighbours and one inner
    // corner.
    EXPECT_EQ(framed.corners().size(), 3u + 2u + 1u);
}

TEST(BoardFrame, ATallLevelIsFramedAlongTheWholeMap) {
    FramedBoard framed(std::vector<std::string>(12, "###"), 9);
    // Twelve rows with nine shown leave rows 0 to 2 below the window.
    ASSERT_EQ(framed.board().windowBottom(), 3);
    EXPECT_EQ(framed.cornersAt(8, 0, 0), 1);
    EXPECT_EQ(framed.cornersAt(6, 11, 0), 1);
    int bottom = 0;
    for (const Tile& strip : framed.strips()) {
        if (strip.tile == 3) {
            ++bottom;
            // The bottom strips hang under row 0, whose centre is at y = 32, and not under the
            // window's lowest row.
            EXPECT_NEAR(strip.position.y, 32 - 23.4, 1e-3);
        }
    }
    EXPECT_EQ(bottom, 3);
    // One left strip for each of the twelve rows, shown or not.
    EXPECT_EQ(countTile(framed.strips(), 4), 12);
}

}  // namespace
