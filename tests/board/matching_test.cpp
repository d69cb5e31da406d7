// Match detection and marking.
#include "game/level/level_gids.h"
#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"

namespace {

using fixture::Grid;

// Gids 1-6 are the fruits; 7 is a column remover of colour 1, 13 a row remover of colour 1.
constexpr int kBomb = gid::kColourBomb, kBlocker = gid::kSpecialNormal, kStone = gid::stone(5);

// Swaps rows and columns, so {{1, 1, 1, 2}} becomes four rows of one cell. The grid must have a
// first row, and no row may be longer than it, because that row's length sets the size of the
// result.
Grid transposed(const Grid& grid) {
    Grid out(grid[0].size(), std::vector<int>(grid.size()));
    for (size_t y = 0; y < grid.size(); ++y) {
        for (size_t x = 0; x < grid[y].size(); ++x) out[x][y] = grid[y][x];
    }
    return out;
}

// Used as the "row" property so that the window is as tall as the map. With a smaller value, part
// of a column would lie below the window and could not match.
std::string rowsOf(const Grid& grid) {
    return std::to_string(grid.size());
}

// Which cells of a line are marked, as a string of 0 and 1.
std::string marks(LayerBoard& board, int line, int direction, int length) {
    // Position p counts columns from the left for a row, and rows from the bottom for a column.
    // Pieces are fetched with the whole-board flag, so a mark set below the window by mistake
    // would show up, and an empty cell reads as 0.
    std::string out;
    for (int p = 0; p < length; ++p) {
        ElementsCell* piece = direction == LayerBoard::COMBO_ROW ? board.safeGetCell(line, p, true)
                                                                 : board.safeGetCell(p, line, true);
        out += piece && piece->isMarked ? '1' : '0';
    }
    return out;
}

// Both the gids and the expected marks are in the order in which the test reads the line: left to
// right for a row, bottom to top for a column.
struct LineCase {
    const char* name;
    std::vector<int> gids;
    bool match;
    const char* marked;
};

// A run needs three neighbours of one colour. A colour bomb joins no run, so 1, bomb, 1, 1 leaves
// runs of one and two, and neither is long enough. "two runs" makes sure the scan goes on after
// its first match, and "reaches the last cell" that a run is closed at the end of the line.
const LineCase kLines[] = {
    {"three", {1, 1, 1, 2}, true, "1110"},
    {"broken", {1, 1, 2, 1}, false, "0000"},
    {"five", {3, 3, 3, 3, 3}, true, "11111"},
    {"reaches the last cell", {2, 1, 1, 1}, true, "0111"},
    {"two runs", {1, 1, 1, 2, 2, 2}, true, "111111"},
    {"specials match by colour", {7, 1, 13}, true, "111"},
    {"stones", {kStone, kStone, kStone}, false, "000"},
    {"blockers", {kBlocker, kBlocker, kBlocker}, false, "000"},
    {"colour bomb cuts", {1, kBomb, 1, 1}, false, "0000"},
    {"colour bomb cuts late", {1, 1, kBomb, 1}, false, "0000"},
};

}  // namespace

// Each line is tried as a row of a one-row level and as a column of a one-column level.
TEST(Matching, RunsInRowsAndColumns) {
    for (const LineCase& c : kLines) {
        for (int direction : {LayerBoard::COMBO_ROW, LayerBoard::COMBO_COLUMN}) {
            SCOPED_TRACE(testing::Message()
                         << c.name << (direction == LayerBoard::COMBO_ROW ? " row" : " column"));
            // A column is listed top first in the file, so it is reversed to read upwards.
            std::vector<int> gids = c.gids;
            // Without this, "three" as a column would be read as 2, 1, 1, 1 and give the marks
            // 0111 where 1110 is expected.
            if (direction == LayerBoard::COMBO_COLUMN) std::reverse(gids.begin(), gids.end());
            Grid grid = direction == LayerBoard::COMBO_ROW ? Grid{gids} : transposed(Grid{gids});
            sim::Simulator simulator(
                fixture::options(fixture::write(fixture::presetLevel(grid, {{"row", rowsOf(grid)}}))));
            LayerBoard& board = simulator.board();
            EXPECT_EQ(BoardTestAccess::findComboInLine(board, 0, direction), c.match);
            // The board is one cell thick, so the crossing lines are too short to match and the
            // whole-board search must agree with the search of the single line.
            EXPECT_EQ(board.findCombo(), c.match);
            BoardTestAccess::setPlayerSwap(board);
            EXPECT_EQ(BoardTestAccess::markComboInLine(board, 0, direction), c.match);
            EXPECT_EQ(marks(board, 0, direction, static_cast<int>(gids.size())), c.marked);
        }
    }
}

TEST(Matching, EmptyCellsAndHolesNeverMatch) {
    fixture::Level level = fixture::presetLevel({{1, 2, 3, 4}, {1, 2, 3, 4}, {1, 2, 3, 4}}, {{"row", "3"}});
    // A 0 in "bg" turns the cell into a hole even though "elements" gives it a fruit, so column 3
    // becomes three ELE_GAP cells in a line.
    level.layers["bg"] = {{1, 1, 1, 0}, {1, 1, 1, 0}, {1, 1, 1, 0}};
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_EQ(BoardTestAccess::safeGetCellType(board, 0, 3), ELE_GAP);
    // Emptying the other columns leaves rows of three empty cells beside a column of three equal
    // holes. Comparing types alone would take either for a run, so both need to be excluded
    // explicitly.
    for (int column : {0, 1, 2}) {
        for (int row : {0, 1, 2}) BoardTestAccess::setCell(board, row, column, nullptr);
    }
    EXPECT_FALSE(board.findCombo());
    EXPECT_FALSE(board.markCombo());
}

TEST(Matching, MarkingKeepsTheRemoveTypeOfACascade) {
    sim::Simulator simulator(
        fixture::options(fixture::write(fixture::presetLevel({{2, 2, 2, 1}}, {{"row", "1"}}))));
    LayerBoard& board = simulator.board();
    // No player swap is set yet, so this call marks the run but leaves its remove type untouched.
    // After setPlayerSwap the same run is marked again, this time with REMOVE_BY_MATCH. The piece
    // at column 3 is outside the run and keeps REMOVE_NONE both times.
    EXPECT_TRUE(board.markCombo());
    EXPECT_TRUE(board.safeGetCell(0, 0, true)->isMarked);
    EXPECT_EQ(board.safeGetCell(0, 0, true)->removeType, REMOVE_NONE);
    BoardTestAccess::setPlayerSwap(board);
    EXPECT_TRUE(board.markCombo());
    EXPECT_EQ(board.safeGetCell(0, 2, true)->removeType, REMOVE_BY_MATCH);
    EXPECT_EQ(board.safeGetCell(0, 3, true)->removeType, REMOVE_NONE);
}

TEST(Matching, LockedPiecesTakePart) {
    fixture::Level level = fixture::presetLevel({{4, 4, 4}}, {{"row", "1"}});
    // Only the middle piece is locked, so the run of three exists only if a locked piece still
    // counts by its colour.
    level.layers["lock"] = {{0, gid::kLock, 0}};
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_TRUE(board.safeGetCell(0, 1, true)->isLocked);
    EXPECT_TRUE(board.markCombo());
    EXPECT_TRUE(board.safeGetCell(0, 1, true)->isMarked);
}

// Six rows, the top three shown. Column 0 has a run of three across the window's edge, column 1
// a run of four with one piece below the window, and row 1 a run outside the window.
TEST(Matching, OnlyTheShownWindowMatches) {
    fixture::Level level = fixture::presetLevel(
        {{2, 1, 4}, {1, 1, 6}, {1, 1, 5}, {1, 1, 2}, {3, 3, 3}, {4, 5, 6}}, {{"row", "3"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    ASSERT_EQ(board.windowBottom(), 3);
    // Column 0 has ones in rows 2, 3 and 4, but row 2 is below the window, which leaves only two
    // that count.
    EXPECT_FALSE(BoardTestAccess::findComboInLine(board, 0, LayerBoard::COMBO_COLUMN));
    EXPECT_TRUE(BoardTestAccess::findComboInLine(board, 1, LayerBoard::COMBO_COLUMN));
    EXPECT_TRUE(board.markCombo());
    EXPECT_EQ(marks(board, 0, LayerBoard::COMBO_COLUMN, 6), "000000");
    // Column 1 has ones in rows 2 to 5. The three in the window are enough for a match, and the
    // one in row 2 stays unmarked: a run is cut at the window's edge, not followed past it.
    EXPECT_EQ(marks(board, 1, LayerBoard::COMBO_COLUMN, 6), "000111");
    EXPECT_EQ(marks(board, 1, LayerBoard::COMBO_ROW, 3), "000");
}

TEST(Matching, CrossingBecomesAnAreaBomb) {
    // An L of colour 2 with its corner at the bottom left, and a column of colour 3 headed by a
    // row remover of that colour (gid 15).
    fixture::Level level =
        fixture::presetLevel({{2, 1, 4, 15, 4}, {2, 4, 1, 3, 1}, {2, 2, 2, 3, 1}}, {{"row", "3"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_TRUE(board.markCombo());
    // Must come after markCombo, since crossings are found among the runs that call has marked.
    board.markIntersections();

    // The corner belongs to both the row run and the column run. As a plain fruit it takes the
    // area bomb at once, and it stays marked with its creation pending.
    ElementsCell* corner = board.safeGetCell(0, 0, true);
    EXPECT_TRUE(corner->isIntersection);
    EXPECT_EQ(corner->modifier, MODIFIER_EXPLOSIVE);
    EXPECT_TRUE(corner->isNewSpecial);
    EXPECT_TRUE(corner->creationPending);
    EXPECT_TRUE(corner->isMarked);
    for (auto [row, column] : {std::pair{1, 0}, {2, 0}, {0, 1}, {0, 2}}) {
        ElementsCell* piece = board.safeGetCell(row, column, true);
        EXPECT_TRUE(piece->isMarked);
        EXPECT_FALSE(piece->isIntersection);
        EXPECT_EQ(piece->modifier, MODIFIER_NONE);
    }
    // This piece is already special but lies in the column run only, as row 2 has no run. Being
    // special and marked does not make it a crossing.
    ElementsCell* remover = board.safeGetCell(2, 3, true);
    EXPECT_TRUE(remover->isMarked);
    EXPECT_FALSE(remover->isIntersection);
}

TEST(Matching, SpecialAtACrossingQueuesTheAreaBomb) {
    // A plus of colour 5 whose centre is a column remover of colour 5 (gid 11).
    fixture::Level level = fixture::presetLevel({{1, 5, 2}, {5, 11, 5}, {3, 5, 4}}, {{"row", "3"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_TRUE(board.markCombo());
    board.markIntersections();
    // The centre already has a modifier, which must survive so that it can still act. The area
    // bomb therefore waits in pendingModifier, and the flags for a newly made special stay false,
    // unlike at a plain crossing.
    ElementsCell* centre = board.safeGetCell(1, 1, true);
    EXPECT_TRUE(centre->isIntersection);
    EXPECT_EQ(centre->modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_EQ(centre->pendingModifier, MODIFIER_EXPLOSIVE);
    EXPECT_FALSE(centre->isNewSpecial);
    EXPECT_FALSE(centre->creationPending);
}

TEST(Matching, TrialSwapLeavesTheBoardAsItWas) {
    // Swapping (0, 2) with (1, 2) lines up three ones in row 0; swapping (0, 0) with (1, 0) does not.
    fixture::Level level = fixture::presetLevel({{2, 3, 1}, {1, 1, 4}}, {{"row", "2"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    // Raw pointers record which piece stood in which slot. Comparing types would miss two pieces
    // of one colour that had changed places.
    std::vector<ElementsCell*> before;
    for (const auto& piece : board.cells()) before.push_back(piece.get());

    ElementsCell* a = board.safeGetCell(0, 2, true);
    ElementsCell* b = board.safeGetCell(1, 2, true);
    // The trial turns row 0 from 1, 1, 4 into 1, 1, 1. It has to undo the swap on success as well
    // as on failure, which is why both outcomes are tried before the board is compared.
    EXPECT_TRUE(BoardTestAccess::findCombosIfSwitchNcell(board, a, b));
    EXPECT_FALSE(BoardTestAccess::findCombosIfSwitchNcell(board, board.safeGetCell(0, 0, true),
                                                          board.safeGetCell(1, 0, true)));
    EXPECT_FALSE(BoardTestAccess::findCombosIfSwitchNcell(board, a, nullptr));
    EXPECT_FALSE(board.findCombo());
    for (size_t i = 0; i < before.size(); ++i) {
        EXPECT_EQ(board.cells()[i].get(), before[i]);
        // A half-undone trial could restore the slots yet leave a piece with its neighbour's
        // coordinates, so each piece's own row and column must lead back to its slot.
        EXPECT_EQ(board.index(before[i]->row, before[i]->col), static_cast<int>(i));
    }
}

TEST(Matching, TrialSwapOutsideTheWindowFindsNothing) {
    // The swap would line up three ones in row 0, which lies below the shown window.
    fixture::Level level = fixture::presetLevel({{4, 5, 6}, {2, 3, 1}, {1, 1, 4}}, {{"row", "1"}});
    // Three rows with one shown put the window at row 2 alone, so both swapped cells, in rows 0
    // and 1, are outside it.
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_FALSE(BoardTestAccess::findCombosIfSwitchNcell(board, board.safeGetCell(0, 2, true),
                                                          board.safeGetCell(1, 2, true)));
}

TEST(Matching, NeighbourTestsLeaveTheLastPairInTheHint) {
    fixture::Level level =
        fixture::presetLevel({{6, 2, 6, 3, 6}, {1, 1, 1, 1, 1}, {6, 3, 6, 2, 6}}, {{"row", "3"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    // -1 means that no hint is set, so the positions checked below can only come from the calls
    // that follow.
    ASSERT_EQ(board.hintPositionA(), -1);
    // Column 2 can form a triple with columns 0 and 1, 1 and 3, or 3 and 4. The hint ends on the
    // last pair, indices 8 and 9, and does not include the tested cell itself.
    EXPECT_TRUE(BoardTestAccess::hasRowCombo(board, 1, 2));
    EXPECT_EQ(board.hintPositionA(), board.index(1, 3));
    EXPECT_EQ(board.hintPositionB(), board.index(1, 4));
    // At the left edge only the pair to the right exists, columns 1 and 2, and it overwrites the
    // earlier hint.
    EXPECT_TRUE(BoardTestAccess::hasRowCombo(board, 1, 0));
    EXPECT_EQ(board.hintPositionA(), board.index(1, 1));
    EXPECT_EQ(board.hintPositionB(), board.index(1, 2));
    // Column 2 reads 6, 1, 6: no triple, and the hint stays.
    EXPECT_FALSE(BoardTestAccess::hasColumnCombo(board, 1, 2));
    EXPECT_FALSE(BoardTestAccess::hasColumnCombo(board, 2, 0));
    EXPECT_EQ(board.hintPositionA(), board.index(1, 1));
    // Row 5 does not exist in this three-row board, and the test must answer false without reading
    // a cell.
    EXPECT_FALSE(BoardTestAccess::hasRowCombo(board, 5, 0));
}

TEST(Matching, ColourBombsMakeNoTriple) {
    sim::Simulator simulator(
        fixture::options(fixture::write(fixture::presetLevel({{kBomb, kBomb, kBomb}}, {{"row", "1"}}))));
    // The three bombs share one type, so equality alone would make a triple. The neighbour test
    // and the run search are checked separately, as each has to leave bombs out.
    EXPECT_FALSE(BoardTestAccess::hasRowCombo(simulator.board(), 0, 1));
    EXPECT_FALSE(simulator.board().findCombo());
}
