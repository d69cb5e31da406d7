// Stars: when the refill makes them, and where they are collected.
#include "tests/board/board_test_access.h"
#include "tests/board/targets/targets.h"
#include "tests/support/log_capture.h"

namespace {

// A star in place of the piece at the cell.
void placeStar(play::Board& b, int row, int column) {
    if (ElementsCell* old = b.at(row, column)) old->removeFromParent();
    ASSERT_NE(BoardTestAccess::createSpecilBlock(b.board(), row, column, SPE_STAR), nullptr);
}

TEST(Stars, TheRefillMakesAStarWhenNoneIsOnTheBoardOrTheLastMovesNeedMore) {
    struct Case {
        int needed, onBoard, movesLeft, made;
    } cases[] = {
        {0, 0, 10, 0}, {2, 0, 10, 1}, {2, 1, 10, 0}, {2, 1, 6, 0}, {2, 1, 5, 0}, {2, 1, 4, 1},
        {2, 1, 3, 1},  {2, 1, 2, 0},  {3, 1, 3, 2},  {3, 1, 5, 1}, {2, 2, 4, 0},
    };
    for (const Case& c : cases) {
        play::Board b(targets::level(5, 4, {}, {{"num7", std::to_string(c.needed)}, {"num1", "9"}}));
        for (int i = 0; i < c.onBoard; ++i) placeStar(b, 4, i);
        b.board().movesLeft = c.movesLeft;
        EXPECT_EQ(BoardTestAccess::shouldCreateStar(b.board()), c.made)
            << c.needed << " needed, " << c.onBoard << " on the board, " << c.movesLeft << " moves left";
    }
}

// The bottom of each column collects; a column whose bottom cell is a hole collects one higher.
TEST(Stars, AStarIsCollectedAtTheBottomOfItsColumn) {
    fixture::Level level = targets::level(5, 4, {}, {{"num7", "5"}, {"num1", "9"}});
    level.layers["bg"] = fixture::Grid(5, std::vector<int>(4, 1));
    level.layers["bg"][4][2] = 0;  // row 0, column 2
    level.layers["elements"][4][2] = 0;
    play::Board b(level);
    BoardTestAccess::setStarCollectPositions(b.board());
    LayerBoard& board = b.board();
    EXPECT_EQ(board.starCollectPositions(),
              (std::vector<int>{board.index(0, 0), board.index(0, 1), board.index(1, 2), board.index(0, 3)}));

    placeStar(b, 1, 0);
    placeStar(b, 2, 2);
    placeStar(b, 3, 3);
    LogCapture log;
    ASSERT_NO_FATAL_FAILURE(targets::hammer(b, 0, 0));
    EXPECT_FALSE(log.contains("collect star")) << "a collected star is no news for the log";
    EXPECT_EQ(targets::targetCount(board, COL_STAR), 4) << "the star that fell to row 0 is collected";
    // The pieces above it fall on while they still land from the first fall, and end in place.
    ASSERT_TRUE(b.stepUntil([&] { return b.piecesInAction() == 0; }, 1));
    for (int row = 0; row < 5; ++row) {
        EXPECT_EQ(b.at(row, 0)->position(), board.getNcellPosition(row, 0)) << "row " << row;
        EXPECT_EQ(b.at(row, 0)->scaleY(), b.at(row, 0)->pieceScale) << "row " << row;
    }
    ASSERT_NO_FATAL_FAILURE(targets::hammer(b, 1, 2));
    EXPECT_EQ(targets::targetCount(board, COL_STAR), 3) << "the star above the hole is collected at row 1";
    EXPECT_EQ(b.type(3, 3), ELE_STAR) << "a star above the bottom stays";
    EXPECT_EQ(BoardTestAccess::getStarNumOnBoard(board), 1);
}

TEST(Stars, TheCollectionCellsFollowTheWindowDownATallMap) {
    play::Board b(targets::level(12, 3, {}, {{"row", "9"}, {"num7", "5"}, {"num1", "9"}}));
    LayerBoard& board = b.board();
    ASSERT_EQ(board.windowBottom(), 3);
    BoardTestAccess::setStarCollectPositions(board);
    EXPECT_EQ(board.starCollectPositions(),
              (std::vector<int>{board.index(3, 0), board.index(3, 1), board.index(3, 2)}));

    BoardTestAccess::removeAll(board);  // a settle with no diamond in view moves the window to the bottom
    ASSERT_TRUE(b.stepUntil([&] { return board.windowBottom() == 0 && !board.isMapMoving(); }));
    BoardTestAccess::setStarCollectPositions(board);
    EXPECT_EQ(board.starCollectPositions(), (std::vector<int>{0, 1, 2}));
}

}  // namespace
