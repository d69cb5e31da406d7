// Two special pieces swapped together, checked right after the explosion step.
#include <set>

#include "tests/board/board_test_access.h"
#include "tests/board/specials/board_scenario.h"

namespace {

using scenario::Board;
using scenario::Piece;

// Counted from the return of swap(), which has already waited 0.2 s itself. The fall must not have
// begun, because an emptied cell is recognised by its null piece.
constexpr double kAfterExplosionStep = 0.25;

// The cleared cells of a 9 x 9 board: whole rows, whole columns and blocks of cells.
struct Cleared {
    std::set<int> rows, columns;
    // The end of -1 lies below the start of 0, so a case that lists only rows or columns has an
    // empty block.
    int blockRowFrom = 0, blockRowTo = -1, blockColumnFrom = 0, blockColumnTo = -1;

    bool contains(int row, int column) const {
        // Both ends are inclusive: 2 to 6 by 1 to 6 is five rows by six columns.
        bool inBlock =
            row >= blockRowFrom && row <= blockRowTo && column >= blockColumnFrom && column <= blockColumnTo;
        return rows.count(row) || columns.count(column) || inBlock;
    }
};

struct CombinationCase {
    const char* name;
    std::vector<Piece> pieces;
    int row, column, direction;  // the swap
    Cleared cleared;
    // Points for the combination itself, without those for the pieces it clears.
    int bonus;
};

class Combination : public testing::TestWithParam<CombinationCase> {};

TEST_P(Combination, ClearsItsArea) {
    const CombinationCase& c = GetParam();
    Board fixture(9, 9, c.pieces);
    fixture.swap(c.row, c.column, c.direction);
    // Read before the wait, since the explosion step adds the points of the cleared pieces to the
    // same score.
    int scoreAtOnce = fixture.board().score();
    fixture.wait(kAfterExplosionStep);
    for (int r = 0; r < 9; ++r) {
        for (int col = 0; col < 9; ++col) {
            // Comparing both ways also catches a cell emptied outside the expected area.
            EXPECT_EQ(fixture.at(r, col) == nullptr, c.cleared.contains(r, col))
                << "cell " << r << "," << col;
        }
    }
    EXPECT_EQ(scoreAtOnce, c.bonus);
    EXPECT_EQ(fixture.board().movesLeft, 19);
}

// Areas follow from where the two pieces stand after the swap, as the union of what each position
// contributes. Area bombs in columns 3 and 4 of row 4 reach two cells each way, giving rows 2 to 6
// and columns 1 to 6. A bomb with a row remover widens each row to three, so rows 4 and 5 together
// give 3 to 6. In the cross, the column remover has moved to column 3, so that column goes and not
// column 4.
const CombinationCase kCombinationCases[] = {
    {"TwoAreaBombsSideBySideClearFiveBySix",
     {{4, 3, gid::areaBomb(1)}, {4, 4, gid::areaBomb(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{}, {}, 2, 6, 1, 6},
     1100},
    {"AreaAndRowSwappedSidewaysClearThreeRows",
     {{4, 3, gid::areaBomb(1)}, {4, 4, gid::rowRemover(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{3, 4, 5}, {}},
     1000},
    {"AreaAndRowSwappedVerticallyClearFourRows",
     {{4, 3, gid::areaBomb(1)}, {5, 3, gid::rowRemover(2)}},
     4,
     3,
     DRAG_UP,
     {{3, 4, 5, 6}, {}},
     1000},
    {"AreaAndColumnSwappedSidewaysClearFourColumns",
     {{4, 3, gid::columnRemover(1)}, {4, 4, gid::areaBomb(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{}, {2, 3, 4, 5}},
     1000},
    {"AreaAndColumnSwappedVerticallyClearThreeColumns",
     {{4, 3, gid::columnRemover(1)}, {5, 3, gid::areaBomb(2)}},
     4,
     3,
     DRAG_UP,
     {{}, {2, 3, 4}},
     1000},
    {"TwoRowRemoversSidewaysClearTheirRow",
     {{4, 3, gid::rowRemover(1)}, {4, 4, gid::rowRemover(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{4}, {}},
     500},
    {"TwoRowRemoversSwappedVerticallyClearBothRows",
     {{4, 3, gid::rowRemover(1)}, {5, 3, gid::rowRemover(2)}},
     4,
     3,
     DRAG_UP,
     {{4, 5}, {}},
     500},
    {"TwoColumnRemoversSidewaysClearBothColumns",
     {{4, 3, gid::columnRemover(1)}, {4, 4, gid::columnRemover(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{}, {3, 4}},
     500},
    {"RowAndColumnRemoversClearACross",
     {{4, 3, gid::rowRemover(1)}, {4, 4, gid::columnRemover(2)}},
     4,
     3,
     DRAG_RIGHT,
     {{4}, {3}},
     500},
    {"TwoColourBombsClearTheWholeBoard",
     {{4, 3, gid::kColourBomb}, {4, 4, gid::kColourBomb}},
     4,
     3,
     DRAG_RIGHT,
     {{0, 1, 2, 3, 4, 5, 6, 7, 8}, {}},
     5000},
};

INSTANTIATE_TEST_SUITE_P(Specials, Combination, testing::ValuesIn(kCombinationCases),
                         [](const testing::TestParamInfo<CombinationCase>& info) { return info.param.name; });

// Every piece goes as a matched piece, so no special on the board fires; rows below the shown
// window stay.
TEST(Combination, TwoColourBombsClearOnlyTheWindowAsMatchedPieces) {
    // Six shown rows of nine make row 3 the lowest in the window, so the remover in row 7 is
    // inside it.
    Board fixture(9, 9, {{4, 3, gid::kColourBomb}, {4, 4, gid::kColourBomb}, {7, 0, gid::rowRemover(1)}},
                  {{"row", "6"}});
    fixture.swap(4, 3, DRAG_RIGHT);
    fixture.wait(kAfterExplosionStep);
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c)
            EXPECT_EQ(fixture.at(r, c) == nullptr, r >= 3) << "cell " << r << "," << c;
    }
    // The 54 shown cells, both bombs included, score 10 each, and the remover adds no points for
    // firing.
    EXPECT_EQ(fixture.board().score(), 5000 + 6 * 9 * 10);
}

TEST(Combination, WidenedLineOutsideTheWindowDoesNothing) {
    Board fixture(9, 9, {}, {{"row", "6"}});
    // Row 2 is just below the window, whose lowest row is 3. Marks are set before pieces are
    // removed, so they are checked without a wait.
    BoardTestAccess::desertRowOrColCrush(fixture.board(), 2, 4, LayerBoard::COMBO_ROW);
    for (int c = 0; c < 9; ++c) EXPECT_FALSE(fixture.at(2, c)->isMarked);
}

}  // namespace
