// The turn cycle: the decisions at a settle, game over and the resume, and the window of a tall
// map (the intro scroll and the steps down).
#include "tests/board/board_test_access.h"
#include "tests/board/play/play.h"
#include "tests/support/log_capture.h"

namespace {

using Names = std::vector<std::string>;

// Swapping (2,4) up clears three 1s in row 2; the pieces falling into row 3 then line up
// three 6s, a second clearing.
fixture::Level cascadeLevel(int moves) {
    return fixture::presetLevel(
        {{1, 2, 6, 6, 5}, {2, 6, 4, 5, 1}, {3, 6, 1, 1, 2}, {4, 5, 2, 3, 1}, {5, 1, 3, 4, 2}},
        {{"moves", std::to_string(moves)}, {"row", "5"}});
}

TEST(TurnCycle, ComboIsReportedOncePerSettleWithItsCount) {
    play::Board b(cascadeLevel(5));
    b.sim.swap(2, 4, DRAG_UP);
    ASSERT_TRUE(b.sim.settle());
    Names reports = b.reportsWithArgs();
    ASSERT_EQ(play::count(reports, "onUpdateMoves()"), 1);
    int combos = 0;
    for (const std::string& report : reports) {
        if (report.rfind("onCreateComboEffect(", 0) != 0) continue;
        ++combos;
        EXPECT_GE(std::stoi(report.substr(20)), 2) << report;
    }
    EXPECT_EQ(combos, 1);
    EXPECT_EQ(b.board().comboCount(), 0);
}

// A board of one or two colours matches whatever the refill draws; the cascade of a move still
// ends, with its matches standing when the colours cannot avoid them.
class FewColours : public testing::TestWithParam<int> {};

TEST_P(FewColours, TheCascadeOfAMoveEnds) {
    int colours = GetParam();
    fixture::Level level;
    level.layers["bg"] = fixture::Grid(7, std::vector<int>(7, gid::kBoardCell));
    level.properties = {{"moves", "5"},
                        {"color_num", std::to_string(colours)},
                        {"element_prob", std::string("(1,50)(2,50)").substr(0, 6 * colours)}};
    LogCapture log;
    play::Board b(level);
    ASSERT_TRUE(b.swapAnyMatchingPair());
    ASSERT_TRUE(b.sim.settle(60));
    EXPECT_FALSE(b.board().isClearing());
    EXPECT_EQ(b.board().movesLeft, 4);
    if (colours == 1) {
        EXPECT_TRUE(log.contains("a cascade has cleared 40 times; its matches stay on the board"));
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, FewColours, testing::Values(1, 2));

TEST(TurnCycle, GameOverIsReportedOnceAndAgainAfterAResume) {
    play::Board b(cascadeLevel(1));
    b.sim.swap(2, 4, DRAG_UP);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 0);
    EXPECT_TRUE(b.board().isOutOfMoves());
    Names reports = b.reports();
    EXPECT_EQ(play::count(reports, "onLayerBoardGameOver"), 1);
    EXPECT_EQ(reports.back(), "onLayerBoardGameOver");
    // The timers stopped: no hint, no dead-board check, and no second report.
    b.sim.wait(9);
    EXPECT_EQ(b.piecesInAction(), 0);
    EXPECT_TRUE(b.reports().empty());
    // Input is refused.
    EXPECT_FALSE(b.swapAnyMatchingPair());

    b.board().movesLeft = 1;
    b.board().setResumeGameFromGameLose();
    EXPECT_FALSE(b.board().isOutOfMoves() || b.board().isGameOverSent());
    ASSERT_TRUE(b.swapAnyMatchingPair());
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(play::count(b.reports(), "onLayerBoardGameOver"), 1);
}

// A budget of 0 moves is spent before the first swap: the level is over at once and the swap
// is refused.
TEST(TurnCycle, ALevelWithoutMovesTakesNoSwap) {
    play::Board b(cascadeLevel(0));
    EXPECT_TRUE(b.board().isOutOfMoves());
    EXPECT_EQ(play::count(b.reports(), "onLayerBoardGameOver"), 1);
    b.sim.swap(2, 4, DRAG_UP);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().movesLeft, 0);
    EXPECT_EQ(b.type(2, 4), 2) << "nothing moved";
    EXPECT_EQ(b.type(3, 4), 1) << "nothing moved";
    EXPECT_TRUE(b.reports().empty());
}

// The last move is spent in the first clearing; the target is reached in the cascade's second.
TEST(TurnCycle, BonusComesBeforeGameOver) {
    play::Board b(cascadeLevel(1));
    b.sim.swap(2, 4, DRAG_UP);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isOutOfMoves(); }));
    BoardTestAccess::winLevel(b.board());
    b.sim.wait(5);
    Names reports = b.reports();
    EXPECT_EQ(play::count(reports, "onGameWinExplode"), 1);
    EXPECT_EQ(play::count(reports, "onLayerBoardGameOver"), 0);
    EXPECT_TRUE(b.board().isBonusRunning());
    EXPECT_FALSE(b.board().isLevelWon());
    EXPECT_TRUE(b.board().isScheduled("updateGameOverExplode"));
}

// ---------------------------------------------------------------- tall maps

// `height` rows of three columns (row 0 at the bottom) with no run; `shown` of them in the window.
fixture::Level tallLevel(int height, int shown) {
    fixture::Grid grid;
    for (int y = 0; y < height; ++y) {
        int row = height - 1 - y;
        grid.push_back({(row + 0) % 3 + 1, (row + 1) % 3 + 1, (row + 2) % 3 + 1});
    }
    return fixture::presetLevel(grid, {{"moves", "20"}, {"row", std::to_string(shown)}});
}

TEST(TallMap, IntroScrollsTheTopIntoViewAtAThirdOfASecondPerHiddenRow) {
    sim::Simulator sim(fixture::options(fixture::write(tallLevel(18, 9))));
    LayerBoard& board = sim.board();
    float scale = board.tiledMap()->scaleY();
    float startY = board.tiledMap()->position().y;
    sim.start();
    sim.wait(9 * 0.35 - 1.0 / 60);
    EXPECT_FALSE(board.isInputEnabled());
    sim.wait(1.0 / 60);
    EXPECT_TRUE(board.isInputEnabled());
    EXPECT_NEAR(board.tiledMap()->position().y, startY + (9 * 64 - 18 * 64 - 4) * scale, 1e-3);
    EXPECT_EQ(board.windowBottom(), 9);
    EXPECT_TRUE(board.isScheduled("updateRfresh"));
}

TEST(TallMap, NoIntroWhenTheMapIsExactlyTheWindow) {
    sim::Simulator sim(fixture::options(fixture::write(tallLevel(9, 9))));
    float startY = sim.board().tiledMap()->position().y;
    sim.start();
    sim.wait(1.0 / 60);
    EXPECT_TRUE(sim.board().isInputEnabled());
    EXPECT_EQ(sim.board().tiledMap()->position().y, startY);
    ASSERT_NE(sim.board().bottomCover(), nullptr);
    EXPECT_FALSE(sim.board().bottomCover()->isVisible());
}

// Steps the board until the window's bottom changes; gives the time it took.
double secondsUntilWindowMoves(play::Board& b) {
    int from = b.board().windowBottom();
    double start = b.sim.time();
    EXPECT_TRUE(b.stepUntil([&] { return b.board().windowBottom() != from; }));
    return b.sim.time() - start;
}

TEST(TallMap, WindowStepsDownFourRowsAtATimeToTheBottom) {
    fixture::Level level = tallLevel(18, 9);
    // A hidden row of three 1s, which the last step shows but does not clear.
    level.layers["elements"][17] = {1, 1, 1};
    level.layers["elements"][16] = {2, 3, 2};
    play::Board b(level);
    ASSERT_EQ(b.board().windowBottom(), 9);
    // The covers hide what lies above and below the window: the top one down to the window's
    // top edge, less 1.5 units when rows are hidden.
    LayerBoard& board = b.board();
    ASSERT_TRUE(board.topCover() && board.bottomCover());
    float windowTopY = 1280 * 5.4f / 20 + 9 * 64 * board.tiledMap()->scaleY();  // where the map was laid out
    EXPECT_NEAR(board.topCover()->contentSize().height, 1280 - windowTopY - 1.5f, 1e-3);
    EXPECT_TRUE(board.bottomCover()->isVisible());
    // The bottom one is the bottom of the picture, up to 3 units below the map.
    const engine::Rect& strip = board.bottomCover()->spriteFrame()->rect();
    EXPECT_NEAR(strip.maxY(), board.bottomCover()->texture()->pixelSize().height, 1e-3);
    EXPECT_NEAR(strip.size.height * board.bottomCover()->scaleY(), 1280 * 5.4f / 20 - 3, 1e-3);
    b.sim.prop(1001);
    b.sim.touch(12, 1);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isMapMoving(); }));
    b.sim.touch(12, 0);  // input waits for the window: the touch selects nothing
    EXPECT_EQ(b.board().selectedCell(), nullptr);
    EXPECT_NEAR(secondsUntilWindowMoves(b), 0.8 - 1.0 / 60, 1.5 / 60);
    EXPECT_EQ(b.board().windowBottom(), 5);
    EXPECT_EQ(b.board().windowTop(), 14);
    for (int column = 0; column < 3; ++column) EXPECT_EQ(b.type(14, column), ELE_GAP);
    EXPECT_NEAR(secondsUntilWindowMoves(b), 0.8, 1.5 / 60);
    EXPECT_EQ(b.board().windowBottom(), 1);
    EXPECT_NEAR(secondsUntilWindowMoves(b), 0.5, 1.5 / 60);
    EXPECT_EQ(b.board().windowBottom(), 0);
    EXPECT_EQ(b.board().windowTop(), 9);
    EXPECT_FALSE(board.bottomCover()->isVisible());
    ASSERT_TRUE(b.sim.settle());
    EXPECT_FALSE(b.board().isMapMoving());
    EXPECT_TRUE(b.board().findCombo());
    EXPECT_FALSE(b.board().isClearing());
    // The spawn points follow the window.
    EXPECT_EQ(b.board().spawnPoints().size(), 3u);
    EXPECT_EQ(b.board().spawnPoints()[0].cellIndex, b.board().index(8, 0));
}

TEST(TallMap, WindowStopsAtTheStepThatShowsAHiddenDiamond) {
    fixture::Level level = tallLevel(18, 9);
    level.layers["elements"][17 - 6][1] = gid::kCloudWithDiamond;  // row 6
    play::Board b(level);
    b.sim.prop(1001);
    b.sim.touch(12, 1);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().windowBottom(), 5);
    EXPECT_FALSE(b.board().isMapScrolled());
    // The rows just shown are examined, which reports its settle too.
    EXPECT_EQ(play::count(b.reports(), "onCreateComboEffect"), 2);
    // Later settles leave the window where it is.
    b.sim.prop(1001);
    b.sim.touch(10, 0);
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.board().windowBottom(), 5);
}

// ---------------------------------------------------------------- the board's state

// The states the board goes through, each run of frames counted once, until it is idle or the
// level has ended.
std::vector<BoardState> statesUntilStill(play::Board& b, double seconds = 30) {
    std::vector<BoardState> states;
    for (int frame = 0; frame < seconds * 60; ++frame) {
        BoardState state = b.board().state();
        if (states.empty() || states.back() != state) states.push_back(state);
        if (state == BoardState::Idle || state == BoardState::Ended) break;
        b.sim.backend().step();
    }
    return states;
}

using States = std::vector<BoardState>;

TEST(BoardStateQuery, FollowsASwapThroughItsCascade) {
    play::Board b(cascadeLevel(5));
    EXPECT_EQ(b.board().state(), BoardState::Idle);
    b.sim.swap(2, 4, DRAG_UP);
    EXPECT_EQ(statesUntilStill(b), (States{BoardState::Swapping, BoardState::Clearing, BoardState::Falling,
                                           BoardState::Clearing, BoardState::Falling, BoardState::Idle}));
}

TEST(BoardStateQuery, ARefusedSwapIsSwappingUntilItsPiecesAreBack) {
    play::Board b(cascadeLevel(5));
    b.sim.swap(0, 0, DRAG_RIGHT);
    EXPECT_EQ(statesUntilStill(b), (States{BoardState::Swapping, BoardState::Idle}));
    EXPECT_TRUE(b.sim.isIdle());
}

TEST(BoardStateQuery, EndsAtGameOverAndPlaysOnAfterAResume) {
    play::Board b(cascadeLevel(1));
    b.sim.swap(2, 4, DRAG_UP);
    EXPECT_EQ(statesUntilStill(b).back(), BoardState::Ended);
    b.board().movesLeft = 1;
    b.board().setResumeGameFromGameLose();
    EXPECT_EQ(statesUntilStill(b).back(), BoardState::Idle);
}

TEST(BoardStateQuery, ATallMapHasItsIntroAndItsScrolling) {
    fixture::Level level = tallLevel(18, 9);
    sim::Simulator sim(fixture::options(fixture::write(level)));
    EXPECT_EQ(sim.board().state(), BoardState::Intro);
    sim.start();
    sim.wait(1);
    EXPECT_EQ(sim.board().state(), BoardState::Intro);
    ASSERT_TRUE(sim.settle());
    EXPECT_EQ(sim.board().state(), BoardState::Idle);
    sim.prop(1001);
    sim.touch(12, 1);
    for (int frame = 0; frame < 600 && sim.board().state() != BoardState::Scrolling; ++frame)
        sim.backend().step();
    EXPECT_EQ(sim.board().state(), BoardState::Scrolling);
}

TEST(BoardStateQuery, AColourBombAndTheBonus) {
    fixture::Level level = cascadeLevel(5);
    level.layers["elements"][4][0] = gid::kColourBomb;  // row 0, column 0, beside a 1
    level.properties["num1"] = "1";
    play::Board b(level);
    b.sim.swap(0, 0, DRAG_RIGHT);
    States states = statesUntilStill(b, 60);
    EXPECT_NE(std::find(states.begin(), states.end(), BoardState::ColourBomb), states.end());
    EXPECT_NE(std::find(states.begin(), states.end(), BoardState::Bonus), states.end());
    EXPECT_EQ(states.back(), BoardState::Ended);
    EXPECT_STREQ(boardStateName(states.back()), "ended");
}

}  // namespace
