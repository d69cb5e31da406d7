// Blasts, the explosion step and its points, checked right after the step.
#include "tests/board/board_test_access.h"
#include "tests/board/specials/board_scenario.h"

namespace {

using scenario::Board;
using scenario::Piece;

// After the explosion step, before the fall.
constexpr double kAfterExplosionStep = 0.25;

// A special of colour 1 at (3, 3), set off by the column match it stands in.
std::vector<Piece> firedAtCentre(int gid, std::vector<Piece> more = {}) {
    more.push_back({2, 3, 1});
    more.push_back({3, 3, gid});
    more.push_back({4, 3, 1});
    return more;
}

TEST(Blast, RowRemoverIsStoppedOnlyByTheSpecialPiece) {
    Board fixture(7, 7, firedAtCentre(gid::rowRemover(1), {{3, 1, gid::kSpecialNormal}}));
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    EXPECT_NE(fixture.at(3, 0), nullptr);
    for (int c = 1; c < 7; ++c) EXPECT_EQ(fixture.at(3, c), nullptr) << "column " << c;
    // Two matched pieces, the remover and five blasted pieces, and the remover firing.
    EXPECT_EQ(fixture.board().score(), 2 * 10 + 6 * 15 + 200);
}

TEST(Blast, ColumnRemoverStaysInsideTheShownWindow) {
    Board fixture(9, 5, {{6, 1, 1}, {6, 2, gid::columnRemover(1)}, {6, 3, 1}}, {{"row", "5"}});
    ASSERT_EQ(fixture.board().windowBottom(), 4);
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    for (int r = 0; r < 9; ++r) EXPECT_EQ(fixture.at(r, 2) == nullptr, r >= 4) << "row " << r;
}

TEST(Blast, LockedFruitIsOnlyUnlockedAndTheBlastGoesOn) {
    Board fixture(7, 7, firedAtCentre(gid::rowRemover(1), {{3, 5, scenario::kFirstFiller, true}}));
    ASSERT_TRUE(fixture.at(3, 5)->isLocked);
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    ASSERT_NE(fixture.at(3, 5), nullptr);
    EXPECT_FALSE(fixture.at(3, 5)->isLocked);
    EXPECT_FALSE(fixture.at(3, 5)->isMarked);
    EXPECT_EQ(fixture.at(3, 6), nullptr);
}

// The matched pieces beside the bomb score as blasted, and the remover it sets off fires.
TEST(Blast, AreaBombSetsOffItsNeighbour) {
    Board fixture(7, 7, firedAtCentre(gid::areaBomb(1), {{3, 4, gid::rowRemover(2)}}));
    LayerBoard& board = fixture.board();
    ASSERT_TRUE(board.markCombo());
    BoardTestAccess::markExplosions(board);
    EXPECT_EQ(fixture.at(3, 4)->removeType, REMOVE_BY_ROW);
    // The remover comes after the bomb in storage order, so its delay wins.
    EXPECT_FLOAT_EQ(BoardTestAccess::beforeExplosiveAction(board), 0.18f);
    BoardTestAccess::initScoreStruct(board);

    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(fixture.at(3, c), nullptr) << "column " << c;
    for (int r : {2, 4}) {
        for (int c = 2; c <= 4; ++c) EXPECT_EQ(fixture.at(r, c), nullptr) << r << "," << c;
    }
    // Eight pieces by the bomb, five by the row, and both specials firing.
    EXPECT_EQ(board.score(), 8 * 20 + 5 * 15 + 240 + 200);
}

TEST(Blast, NewSpecialSurvivesABlastOfItsOwnClearing) {
    std::vector<Piece> pieces = {
        {3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {3, 4, 1}, {6, 2, 2}, {6, 3, gid::columnRemover(2)}, {6, 4, 2}};
    Board fixture(7, 7, pieces);
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    ElementsCell* made = fixture.at(3, 3);
    ASSERT_NE(made, nullptr);
    EXPECT_EQ(made->modifier, MODIFIER_COLUMN_REMOVE);
    EXPECT_EQ(made->eleType, ELE_COLOR_1);
    for (int r : {0, 1, 2, 4, 5}) EXPECT_EQ(fixture.at(r, 3), nullptr) << "row " << r;
}

// An old special in a new shape fires with its old power and then takes up the new one.
TEST(Blast, SpecialWithAQueuedPowerStaysAndTurnsIntoIt) {
    std::vector<Piece> pieces = {{3, 1, 1}, {3, 2, 1}, {3, 3, gid::columnRemover(1)}, {3, 4, 1}, {3, 5, 1}};
    Board fixture(7, 7, pieces);
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    ElementsCell* turned = fixture.at(3, 3);
    ASSERT_NE(turned, nullptr);
    EXPECT_EQ(turned->modifier, MODIFIER_HYPERCUBE);
    EXPECT_EQ(turned->eleType, ELE_HYPERCUBE);
    EXPECT_EQ(turned->pendingModifier, MODIFIER_NONE);
    for (int r : {0, 1, 2, 4, 5, 6}) EXPECT_EQ(fixture.at(r, 3), nullptr) << "row " << r;
    for (int c : {1, 2, 4, 5}) EXPECT_EQ(fixture.at(3, c), nullptr) << "column " << c;
}

// Whole grids right after the explosion step, top row first; 0 is an emptied cell.
struct ClearingCase {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<std::vector<int>> grid;
    int score;
};

class Clearing : public testing::TestWithParam<ClearingCase> {};

TEST_P(Clearing, LeavesTheGridAndScore) {
    const ClearingCase& c = GetParam();
    Board fixture(7, 7, c.pieces);
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    EXPECT_EQ(fixture.types(), c.grid);
    EXPECT_EQ(fixture.board().score(), c.score);
}

const ClearingCase kClearingCases[] = {
    // The crossing of an L becomes an area bomb and stays; the other four go as matched.
    {"CrossingOfAnLStaysAsAnAreaBomb",
     {{3, 1, 1}, {3, 2, 1}, {3, 3, 1}, {4, 1, 1}, {5, 1, 1}},
     {{4, 5, 6, 4, 5, 6, 4},
      {6, 0, 5, 6, 4, 5, 6},
      {5, 0, 4, 5, 6, 4, 5},
      {4, 1, 0, 0, 5, 6, 4},
      {6, 4, 5, 6, 4, 5, 6},
      {5, 6, 4, 5, 6, 4, 5},
      {4, 5, 6, 4, 5, 6, 4}},
     4 * 10},
    // The row of three lies in the remover's row: its pieces score as blasted, and as matched
    // pieces they still hit their neighbours, so the special piece above (3, 1) goes too.
    {"MatchedPiecesInABlastScoreAsBlastedAndHitTheirNeighbours",
     {{3, 0, 1},
      {3, 1, 1},
      {3, 2, 1},
      {2, 4, 2},
      {3, 4, gid::rowRemover(2)},
      {4, 4, 2},
      {4, 1, gid::kSpecialNormal}},
     {{4, 5, 6, 4, 5, 6, 4},
      {6, 4, 5, 6, 4, 5, 6},
      {5, 0, 4, 5, 0, 4, 5},
      {0, 0, 0, 0, 0, 0, 0},
      {6, 4, 5, 6, 0, 5, 6},
      {5, 6, 4, 5, 6, 4, 5},
      {4, 5, 6, 4, 5, 6, 4}},
     7 * 15 + 200 + 2 * 10 + 100},
};

INSTANTIATE_TEST_SUITE_P(Grids, Clearing, testing::ValuesIn(kClearingCases),
                         [](const testing::TestParamInfo<ClearingCase>& info) { return info.param.name; });

TEST(Blast, LaunchDelayIsTheLastFiredSpecialsInStorageOrder) {
    struct Case {
        int firstGid, secondGid;
        float delay;
    } cases[] = {
        {gid::areaBomb(1), gid::rowRemover(2), 0.18f},
        {gid::rowRemover(2), gid::areaBomb(1), 0.2f},
    };
    for (const Case& c : cases) {
        Board fixture(5, 5, {{1, 1, c.firstGid}, {3, 3, c.secondGid}});
        for (ElementsCell* piece : {fixture.at(1, 1), fixture.at(3, 3)}) {
            piece->isMarked = true;
            piece->removeType = piece->modifier;
        }
        EXPECT_FLOAT_EQ(BoardTestAccess::beforeExplosiveAction(fixture.board()), c.delay);
    }
}

TEST(Score, CountersTurnIntoPoints) {
    struct Case {
        std::vector<std::pair<int, int>> counts;  // counter, events
        int combo;
        int points;
    } cases[] = {
        {{{SCORE_MATCHED, 3}}, 1, 30},
        {{{SCORE_MATCHED, 3}}, 2, 60},
        {{{SCORE_MATCHED, 3}}, 3, 90 + 90},
        {{{SCORE_GLASS_LAYER, 1}}, 2, 200},
        {{{SCORE_LINE_BLASTED, 2}, {SCORE_AREA_BLASTED, 1}, {SCORE_COLOUR_BOMBED, 1}}, 1, 30 + 20 + 25},
        {{{SCORE_LINE_FIRED, 1}, {SCORE_AREA_FIRED, 1}, {SCORE_COLOUR_BOMB_FIRED, 1}}, 1, 740},
        {{{SCORE_SPECIAL_NORMAL, 1}, {SCORE_STONE_HIT, 1}, {SCORE_CLOUD_HIT, 1}, {SCORE_ANIMA_FREED, 1}},
         1,
         1300},
        {{{1, 5}, {6, 5}}, 1, 0},
    };
    Board fixture(3, 3, {});
    LayerBoard& board = fixture.board();
    for (const Case& c : cases) {
        BoardTestAccess::initScoreStruct(board);
        for (auto [counter, events] : c.counts) BoardTestAccess::setScoreCounter(board, counter, events);
        EXPECT_EQ(BoardTestAccess::reckonScore(board, c.combo), c.points);
    }
}

// A glass layer under a matched fruit scores with the combo count; a locked fruit in the match
// is only unlocked.
TEST(Score, GlassUnderAMatchedFruitAndALockedOne) {
    Board fixture(5, 5, {{2, 0, 1, false, 1}, {2, 1, 1, true}, {2, 2, 1}});
    fixture.clearMatches();
    fixture.wait(kAfterExplosionStep);
    EXPECT_EQ(fixture.board().score(), 2 * 10 + 100);
    ASSERT_NE(fixture.at(2, 1), nullptr);
    EXPECT_FALSE(fixture.at(2, 1)->isLocked);
}

// Each clearing of a cascade is one more step of the combo: 10, 20 and 30 a piece, and the
// combo bonus from the third on.
TEST(Score, CascadeClearingsScoreByTheirComboCount) {
    Board fixture(
        7, 7,
        {{0, 0, 1}, {1, 0, 1}, {2, 0, 1}, {3, 0, 2}, {0, 1, 2}, {0, 2, 2}, {1, 2, 3}, {0, 3, 3}, {0, 4, 3}});
    fixture.clearMatches();
    ASSERT_TRUE(fixture.settle());
    std::vector<int> totals;
    for (const sim::Json& report : fixture.reports()) {
        if (report["name"] == "onUpdateScores") totals.push_back(report["args"][0]);
    }
    ASSERT_GE(totals.size(), 3u);
    EXPECT_EQ(totals[0], 30);
    EXPECT_EQ(totals[1], 30 + 60);
    EXPECT_EQ(totals[2], 30 + 60 + 90 + 90);
}

// The swap's clearing spends the move, the last one included.
TEST(Score, LastMoveIsSpentByTheSwapsClearing) {
    Board fixture(5, 5, {{2, 0, 1}, {2, 1, 1}, {3, 2, 1}}, {{"moves", "1"}});
    fixture.swap(3, 2, DRAG_DOWN);
    fixture.wait(kAfterExplosionStep);
    LayerBoard& board = fixture.board();
    EXPECT_EQ(board.movesLeft, 0);
    EXPECT_TRUE(board.isOutOfMoves());
    EXPECT_FALSE(board.isSwapMove());
    EXPECT_EQ(board.comboCount(), 1);
    EXPECT_EQ(board.score(), 30);
}

}  // namespace
