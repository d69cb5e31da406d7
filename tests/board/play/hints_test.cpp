// Dead boards and hints: the move search, the reshuffle and giving up, and the idle hint.
#include "tests/board/play/play.h"

namespace {

// No swap of this board makes a match.
fixture::Grid deadGrid() {
    return {{1, 2, 3, 4, 1}, {3, 4, 1, 2, 3}, {1, 2, 3, 4, 1}, {3, 4, 1, 2, 3}};
}

fixture::Level deadLevel() {
    return fixture::presetLevel(deadGrid(), {{"moves", "20"}, {"row", "4"}});
}

TEST(Hints, HasPossibleCombosFindsNothingOnADeadBoard) {
    play::Board b(deadLevel());
    int moveCell = -1;
    EXPECT_FALSE(b.board().hasPossibleCombos(moveCell));
    EXPECT_EQ(moveCell, -1);
}

TEST(Hints, AColourBombBesideAFruitIsAMove) {
    fixture::Level level = deadLevel();
    level.layers["elements"][0][0] = gid::kColourBomb;  // row 3, column 0
    play::Board b(level);
    int bomb = b.board().index(3, 0);
    int moveCell = -1;
    ASSERT_TRUE(b.board().hasPossibleCombos(moveCell));
    EXPECT_EQ(moveCell, ShowHintData::kNoMatchSwap);
    // The pair is the bomb and one of its neighbours, in scan order.
    std::pair<int, int> pair{b.board().hintPositionA(), b.board().hintPositionB()};
    EXPECT_TRUE(pair == std::make_pair(b.board().index(2, 0), bomb) ||
                pair == std::make_pair(bomb, b.board().index(3, 1)));

    // Not dead: no reshuffle; the hint pulses the bomb and its partner only.
    ASSERT_TRUE(b.stepUntil([&] { return b.piecesInAction() > 0; }, 4.2));
    EXPECT_FALSE(b.board().isRefreshing());
    EXPECT_EQ(b.board().failedRefreshCount(), 0);
    EXPECT_EQ(b.piecesInAction(), 2);
    EXPECT_GT(b.board().cells()[bomb]->numberOfRunningActions(), 0);
}

// Swapping (2,4) up lines up three 1s in row 2: the board's only move.
fixture::Level oneMoveLevel() {
    return fixture::presetLevel(
        {{1, 2, 3, 4, 5}, {2, 3, 4, 5, 1}, {3, 4, 1, 1, 2}, {4, 5, 2, 3, 6}, {5, 6, 3, 4, 2}},
        {{"moves", "5"}, {"row", "5"}});
}

TEST(Hints, IdleHintPulsesAMoveEveryFourSeconds) {
    play::Board b(oneMoveLevel());
    double start = b.sim.time();
    ASSERT_TRUE(b.stepUntil([&] { return b.piecesInAction() > 0; }, 5));
    EXPECT_NEAR(b.sim.time() - start, 4.0, 2.5 / 60);
    EXPECT_EQ(b.piecesInAction(), 3);
    EXPECT_GT(b.at(3, 4)->numberOfRunningActions(), 0);  // the piece to move
    EXPECT_GT(b.at(2, 2)->numberOfRunningActions(), 0);
    EXPECT_GT(b.at(2, 3)->numberOfRunningActions(), 0);
    // The longest pulse lasts 0.68 s and leaves the piece at its own scale.
    float scale = b.at(2, 2)->pieceScale;
    b.sim.wait(0.7);
    EXPECT_EQ(b.piecesInAction(), 0);
    EXPECT_EQ(b.at(2, 2)->scaleX(), scale);
    ASSERT_TRUE(b.stepUntil([&] { return b.piecesInAction() > 0; }, 4));
    EXPECT_NEAR(b.sim.time() - start, 8.0, 3.0 / 60);
}

TEST(Hints, ADragStartsTheIdleTimeAgain) {
    play::Board b(oneMoveLevel());
    b.sim.wait(3);
    b.sim.swap(4, 0, DRAG_RIGHT);  // refused: 0.55 s there and back
    b.sim.wait(1.5);
    EXPECT_EQ(b.piecesInAction(), 0);
    EXPECT_TRUE(b.stepUntil([&] { return b.piecesInAction() > 0; }, 3));
    EXPECT_NEAR(b.sim.time(), 7.0, 3.0 / 60);
}

TEST(Reshuffle, ADeadBoardIsReshuffledEverySecondWithoutCostingAMove) {
    play::Board b(deadLevel());
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isRefreshing(); }, 1.1));
    EXPECT_EQ(b.board().failedRefreshCount(), 1);
    // The same fruits, permuted over the cells.
    int counts[7] = {};
    for (const auto& piece : b.board().cells()) {
        ASSERT_NE(piece, nullptr);
        ++counts[piece->eleType];
        EXPECT_EQ(b.at(piece->row, piece->col), piece.get());
    }
    EXPECT_EQ(std::vector<int>(counts + 1, counts + 5), (std::vector<int>{6, 4, 6, 4}));
    // Half a second later every piece stands at its new cell.
    b.sim.wait(0.5);
    EXPECT_FALSE(b.board().isRefreshing());
    for (const auto& piece : b.board().cells()) {
        if (piece) {
            EXPECT_EQ(piece->position(), b.board().getNcellPosition(piece->row, piece->col));
        }
    }
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 20);
}

TEST(Reshuffle, NoReshuffleWhileAFingerRestsOnAPiece) {
    play::Board b(deadLevel());
    b.sim.backend().touchDown(
        b.sim.board().tiledMap()->convertToWorldSpace(b.board().getNcellPosition(1, 1)));
    b.sim.wait(3);
    EXPECT_FALSE(b.board().isRefreshing());
    EXPECT_EQ(b.board().failedRefreshCount(), 0);
    b.sim.backend().touchUp(b.sim.board().tiledMap()->convertToWorldSpace(b.board().getNcellPosition(1, 1)));
    EXPECT_TRUE(b.stepUntil([&] { return b.board().isRefreshing(); }, 1.1));
}

// The touched piece leaves the scene under the finger, so the touch never ends for the board.
TEST(Reshuffle, APieceRemovedUnderTheFingerDoesNotBlockTheCheck) {
    play::Board b(deadLevel());
    b.sim.prop(1001);
    b.sim.backend().touchDown(
        b.sim.board().tiledMap()->convertToWorldSpace(b.board().getNcellPosition(3, 4)));
    EXPECT_TRUE(b.board().isTouching());
    ASSERT_TRUE(b.stepUntil([&] { return !b.board().isClearing() && !b.board().isTouching(); }, 3));
}

// Every fruit locked: nothing can be moved, nothing reshuffled; the fifth check gives up.
TEST(Reshuffle, GivesUpAfterFiveChecksAndAResumeStartsCountingAgain) {
    fixture::Level level = deadLevel();
    fixture::Grid locks(4, std::vector<int>(5, gid::kLock));
    level.layers["lock"] = locks;
    play::Board b(level);
    std::vector<ElementsCell*> before(b.board().cells().size());
    for (size_t i = 0; i < before.size(); ++i) before[i] = b.board().cells()[i].get();

    ASSERT_TRUE(b.stepUntil([&] { return b.board().isRefreshGivenUp(); }, 5.1));
    EXPECT_EQ(b.board().failedRefreshCount(), 5);
    EXPECT_NEAR(b.sim.time(), 5.0, 0.2);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isGameOverSent(); }, 1));
    for (size_t i = 0; i < before.size(); ++i) EXPECT_EQ(b.board().cells()[i].get(), before[i]);
    std::vector<std::string> reports = b.reports();
    EXPECT_EQ(play::count(reports, "onLayerBoardGameOver"), 1);
    EXPECT_EQ(play::count(reports, "onUpdateMoves"), 0);

    b.board().setResumeGameFromGameLose();
    EXPECT_FALSE(b.board().isRefreshGivenUp());
    b.sim.wait(4.5);
    EXPECT_FALSE(b.board().isGameOverSent());
    EXPECT_EQ(b.board().failedRefreshCount(), 4);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isGameOverSent(); }, 1.6));
}

}  // namespace
