// The grid: coordinates, the shown window and registering pieces.
#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"

namespace {

// Six rows, of which the top three are shown.
fixture::Level tallLevel() {
    return fixture::presetLevel({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {35, 32, 2}},
                                {{"moves", "20"}, {"row", "3"}});
}

}  // namespace

// The six rows are numbered from the bottom, so the last listed row, {35, 32, 2}, is row 0. The
// window is half-open: with "row" at 3 it runs from windowBottom 3 up to, but not including,
// windowTop 6, which leaves rows 3, 4 and 5.
TEST(Grid, ShownWindowStartsAtTheTopOfTheMap) {
    sim::Simulator simulator(fixture::options(fixture::write(tallLevel())));
    ASSERT_TRUE(simulator.ok());
    LayerBoard& board = simulator.board();
    EXPECT_EQ(board.rows(), 6);
    EXPECT_EQ(board.columns(), 3);
    EXPECT_EQ(board.windowTop(), 6);
    EXPECT_EQ(board.windowBottom(), 3);
    // Cells are stored row by row from the bottom: 2 * 3 columns + 1 = 7.
    EXPECT_EQ(board.index(2, 1), 7);
    EXPECT_TRUE(board.cellInCurShowBoard(3, 0));
    EXPECT_FALSE(board.cellInCurShowBoard(2, 0));
    EXPECT_FALSE(board.cellInCurShowBoard(3, 3));
    // A row below the window holds pieces that only whole-board queries see.
    EXPECT_EQ(board.safeGetCell(2, 0, false), nullptr);
    ASSERT_NE(board.safeGetCell(2, 0, true), nullptr);
    // Row 2 is the fourth row in the list, {1, 2, 3}, so column 0 holds type 1.
    EXPECT_EQ(board.safeGetCell(2, 0, true)->eleType, 1);
    EXPECT_EQ(BoardTestAccess::safeGetCellType(board, 0, 0), ELE_STONE);
    // Coordinates off the board must give ELE_NONE before an index is formed. Column 3 of row 0
    // would compute to index 3, which is a real cell, (1, 0), so row and column need their own
    // range checks.
    EXPECT_EQ(BoardTestAccess::safeGetCellType(board, -1, 0), ELE_NONE);
    EXPECT_EQ(BoardTestAccess::safeGetCellType(board, 0, 3), ELE_NONE);
    // The position is the centre of a 64-pixel cell, x first: column 1 gives 64 + 32 = 96 and row
    // 2 gives 128 + 32 = 160.
    EXPECT_EQ(board.getNcellPosition(2, 1), (engine::Vec2{96, 160}));
}

TEST(Grid, RowTallerThanTheMapShowsEveryRow) {
    fixture::Level level = fixture::presetLevel({{1, 2, 3}, {2, 3, 1}}, {{"row", "5"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    ASSERT_TRUE(simulator.ok());
    LayerBoard& board = simulator.board();
    // The bottom is not clamped to the map: 2 rows less 5 shown gives -3. Code that walks the
    // window must therefore cope with negative rows.
    EXPECT_EQ(board.windowBottom(), -3);
    EXPECT_TRUE(board.cellInCurShowBoard(0, 0));
    // Rows under the map are in the window but hold nothing, and are never read.
    EXPECT_FALSE(board.cellInCurShowBoard(-1, 0));
    EXPECT_EQ(board.safeGetCell(-1, 0, false), nullptr);
    EXPECT_FALSE(board.findCombo());
}

TEST(Grid, GlassLivesUnderThePiece) {
    sim::Simulator simulator(fixture::options(fixture::write(tallLevel())));
    LayerBoard& board = simulator.board();
    ElementsCell* fruit = board.safeGetCell(4, 1, true);
    ElementsCell* glass = BoardTestAccess::createSpecilBlock(board, 4, 1, SPE_GLASS);
    ASSERT_NE(glass, nullptr);
    EXPECT_EQ(board.safeGetCell(4, 1, true), fruit);
    EXPECT_EQ(board.safeGetGlass(4, 1), glass);
    EXPECT_EQ(board.safeGetGlass(5, 1), nullptr);
    // Clearing a slot clears the piece, never the glass.
    BoardTestAccess::setCell(board, 4, 1, nullptr);
    EXPECT_EQ(board.safeGetCell(4, 1, true), nullptr);
    EXPECT_EQ(board.safeGetGlass(4, 1), glass);
    // Writes outside the board or with `skip` are ignored.
    BoardTestAccess::setCell(board, 9, 9, fruit);
    // Cell (5, 0) exists, so only the last argument holds this write back, whereas (9, 9) fails on
    // range. The fruit must still report the row it was fetched from.
    BoardTestAccess::setCell(board, 5, 0, fruit, true);
    EXPECT_EQ(fruit->row, 4);
}

TEST(Grid, SwapExchangesMovablePiecesOnly) {
    sim::Simulator simulator(fixture::options(fixture::write(tallLevel())));
    LayerBoard& board = simulator.board();
    ElementsCell* a = board.safeGetCell(5, 0, true);
    ElementsCell* b = board.safeGetCell(5, 1, true);
    // A swap has to update two things together: the slots, and the coordinates each piece keeps of
    // itself. Both pieces are in row 5, so only their columns change.
    BoardTestAccess::swapNcell(board, a, b);
    EXPECT_EQ(board.safeGetCell(5, 0, true), b);
    EXPECT_EQ(board.safeGetCell(5, 1, true), a);
    EXPECT_EQ(a->col, 1);
    EXPECT_EQ(b->col, 0);

    ElementsCell* stone = board.safeGetCell(0, 0, true);
    ElementsCell* cloud = board.safeGetCell(0, 1, true);
    ElementsCell* fruit = board.safeGetCell(1, 0, true);
    // The stone is passed first here and the cloud second in the next call, each paired with a
    // movable fruit. One immovable piece on either side is enough to refuse the swap.
    BoardTestAccess::swapNcell(board, stone, fruit);
    BoardTestAccess::swapNcell(board, fruit, cloud);
    EXPECT_EQ(board.safeGetCell(0, 0, true), stone);
    EXPECT_EQ(board.safeGetCell(0, 1, true), cloud);
    EXPECT_EQ(board.safeGetCell(1, 0, true), fruit);
}

TEST(Grid, ColourHelpers) {
    // Colour numbers count from 0 while the types start at colour 1, so 0 to 5 are valid and the
    // values just outside, -1 and 6, give ELE_NONE.
    EXPECT_EQ(BoardTestAccess::getEleTypeOfNum(0), ELE_COLOR_1);
    EXPECT_EQ(BoardTestAccess::getEleTypeOfNum(5), ELE_COLOR_6);
    EXPECT_EQ(BoardTestAccess::getEleTypeOfNum(6), ELE_NONE);
    EXPECT_EQ(BoardTestAccess::getEleTypeOfNum(-1), ELE_NONE);
    // Colour 1 and a non-colour give the same index: callers test the type first.
    EXPECT_EQ(BoardTestAccess::getNumberOfElement(ELE_COLOR_1), 0);
    EXPECT_EQ(BoardTestAccess::getNumberOfElement(ELE_STONE), 0);
    EXPECT_EQ(BoardTestAccess::getNumberOfElement(ELE_COLOR_6), 5);
}

TEST(Grid, CollectKindsOfTypes) {
    // Types that cannot be collected map to 0, so 0 must stay free of any real collect kind.
    const std::pair<int, int> kinds[] = {{ELE_COLOR_1, COL_COLOR_1},
                                         {ELE_COLOR_6, COL_COLOR_6},
                                         {ELE_STAR, COL_STAR},
                                         {ELE_SPECIAL_NORMAL, COL_SPECIAL_NORMAL},
                                         {ELE_GLASS, COL_GLASS},
                                         {ELE_CLOUD, COL_CLOUD},
                                         {ELE_STONE, COL_STONE},
                                         {ELE_LOCK, COL_LOCK},
                                         {ELE_HYPERCUBE, 0},
                                         {ELE_GAP, 0},
                                         {ELE_GAP2, 0},
                                         {7, 0}};
    for (auto [type, kind] : kinds) EXPECT_EQ(collectKindOfType(type), kind) << type;
    EXPECT_STREQ(collectKindFrame(COL_COLOR_3), "game_normal_3.png");
    EXPECT_STREQ(collectKindFrame(COL_ANIMA), "special_glass_1.png");
    EXPECT_STREQ(collectKindFrame(COL_LOCK), "special_cell_lock.png");
    // EXPECT_STREQ tells a null pointer from an empty string, so an unknown kind has to return ""
    // and not null.
    EXPECT_STREQ(collectKindFrame(14), "");
}
