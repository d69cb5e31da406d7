// Long runs of random input on randomly filled boards: the board always settles, and at every
// settle each cell of the window holds a piece registered where it stands.
#include <random>

#include "tests/board/play/play.h"

namespace {

// A board of `height` rows of nine cells, randomly filled but for a few stones, holes and locks.
fixture::Level randomLevel(int height, int shown, int moveType) {
    fixture::Level level;
    level.properties = {
        {"moves", "30"}, {"row", std::to_string(shown)}, {"move_type", std::to_string(moveType)}};
    fixture::Grid elements(height, std::vector<int>(9, 0)), bg(height, std::vector<int>(9, 1));
    fixture::Grid locks(height, std::vector<int>(9, 0));
    for (int y = 2; y < height; y += 4) {
        elements[y][2] = gid::stone(5);
        elements[y][6] = gid::stone(5);
        bg[y][4] = 0;
        locks[y - 1][7] = gid::kLock;
    }
    elements[height - 2][1] = gid::kCloudWithDiamond;
    level.layers = {{"elements", elements}, {"bg", bg}, {"lock", locks}};
    return level;
}

void expectSettledBoard(play::Board& b, int move) {
    LayerBoard& board = b.board();
    // A game over is reported while the last landings still bounce.
    ASSERT_TRUE(b.stepUntil([&] { return b.piecesInAction() == 0; }, 1)) << "move " << move;
    EXPECT_FALSE(board.isClearing() || board.isRefreshing() || board.isSwapping() || board.isMapMoving())
        << "move " << move;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            ElementsCell* piece = b.at(row, column);
            ASSERT_NE(piece, nullptr) << "move " << move << " cell " << row << "," << column;
            EXPECT_EQ(piece->row, row) << "move " << move;
            EXPECT_EQ(piece->col, column) << "move " << move;
            EXPECT_EQ(piece->parent(), board.tiledMap()) << "move " << move;
            EXPECT_EQ(piece->position(), board.getNcellPosition(row, column)) << "move " << move;
        }
    }
}

class RandomPlay : public testing::TestWithParam<std::tuple<int, int, int>> {};

TEST_P(RandomPlay, BoardAlwaysSettlesWithEveryCellFilled) {
    auto [height, shown, moveType] = GetParam();
    play::Board b(randomLevel(height, shown, moveType));
    std::mt19937 choose(7);
    for (int move = 0; move < 80; ++move) {
        if (b.board().isGameOverSent()) {
            b.board().movesLeft = 10;
            b.board().setResumeGameFromGameLose();
        }
        if (choose() % 4 == 0 || !b.swapAnyMatchingPair()) {
            int row = b.board().shownRowBegin() + static_cast<int>(choose() % 9);
            b.sim.swap(row, static_cast<int>(choose() % 9), DRAG_LEFT + static_cast<int>(choose() % 4));
        }
        ASSERT_TRUE(b.sim.settle(60)) << "move " << move;
        b.sim.wait(static_cast<int>(choose() % 3) * 0.6);  // now and then a reshuffle or a hint
        ASSERT_TRUE(b.sim.settle(60)) << "move " << move;
        expectSettledBoard(b, move);
        if (testing::Test::HasFatalFailure()) return;
    }
}

INSTANTIATE_TEST_SUITE_P(Boards, RandomPlay,
                         testing::Values(std::make_tuple(9, 9, 0), std::make_tuple(9, 9, 1),
                                         std::make_tuple(17, 9, 0)));

}  // namespace
