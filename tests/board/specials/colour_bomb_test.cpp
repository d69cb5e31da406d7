// The colour bomb: its stars, what their arrival does, and the sequences that clear the result.
#include <algorithm>
#include <set>

#include "engine/base/random.h"
#include "tests/board/board_test_access.h"
#include "tests/board/specials/board_scenario.h"

namespace {

using scenario::Board;
using scenario::Piece;

// The stars fly for 0.56 s after the swap; a converted piece shows its power 0.02 s later.
constexpr double kAfterStars = 0.6;
// The plain bomb's sequence ends 0.2 s after the stars with its clearing, before the fall.
constexpr double kAfterPlainClearing = 1.0;

// Kept alive, so that "gone" means the piece left the board, whatever the refill brought in.
bool leftTheBoard(const engine::RefPtr<ElementsCell>& piece) {
    return piece->parent() == nullptr;
}

std::vector<ElementsCell*> piecesOfColour(Board& fixture, int colour) {
    std::vector<ElementsCell*> pieces;
    LayerBoard& board = fixture.board();
    for (int r = board.shownRowBegin(); r < board.shownRowEnd(); ++r) {
        for (int c = 0; c < board.columns(); ++c) {
            ElementsCell* piece = fixture.at(r, c);
            if (piece && piece->eleType == colour) pieces.push_back(piece);
        }
    }
    return pieces;
}

// Colour 1: the partner at (3, 4), three plain fruits and a row remover in row 1.
std::vector<Piece> bombAmongColourOne(int partnerGid) {
    return {{3, 3, gid::kColourBomb},  {3, 4, partnerGid}, {0, 0, 1}, {6, 6, 1}, {5, 1, 1},
            {1, 5, gid::rowRemover(1)}};
}

TEST(ColourBomb, WithAPlainFruitRemovesEveryFruitOfItsColour) {
    Board fixture(7, 7, bombAmongColourOne(1));
    LayerBoard& board = fixture.board();
    fixture.swap(3, 3, DRAG_RIGHT);
    EXPECT_TRUE(board.isHypercubeRunning());
    fixture.wait(kAfterStars);
    for (ElementsCell* piece : piecesOfColour(fixture, 1)) EXPECT_TRUE(piece->isMarked);
    // The remover among the targets went off on its star's arrival.
    for (int c = 0; c < 7; ++c) EXPECT_TRUE(fixture.at(1, c)->isMarked) << "column " << c;

    fixture.wait(kAfterPlainClearing - kAfterStars);
    EXPECT_TRUE(piecesOfColour(fixture, 1).empty());
    EXPECT_EQ(fixture.at(3, 4), nullptr);
    for (int c = 0; c < 7; ++c) EXPECT_EQ(fixture.at(1, c), nullptr) << "column " << c;
    // Four fruits and the bomb at 25, the bomb firing, and the remover with its row.
    EXPECT_EQ(board.score(), 5 * 25 + 300 + 7 * 15 + 200);
    EXPECT_EQ(board.movesLeft, 19);

    ASSERT_TRUE(fixture.settle());
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_EQ(fixture.countReports("onUpdateMoves"), 1);
}

// The stars fly before any clearing starts; the player cannot swap meanwhile, so the bomb's
// swap keeps its move and the next swap pays its own.
TEST(ColourBomb, NoSwapWhileItsStarsFly) {
    std::vector<Piece> pieces = bombAmongColourOne(1);
    pieces.push_back({6, 2, 2});
    pieces.push_back({6, 3, 2});
    pieces.push_back({5, 4, 2});
    Board fixture(7, 7, pieces);
    fixture.swap(3, 3, DRAG_RIGHT);
    ElementsCell* moved = fixture.at(5, 4);
    fixture.swap(5, 4, DRAG_UP);
    EXPECT_EQ(fixture.at(5, 4), moved);
    ASSERT_TRUE(fixture.settle());
    EXPECT_EQ(fixture.board().movesLeft, 19);
}

struct ConversionCase {
    const char* name;
    int partnerGid;
    std::vector<int> modifiers;  // what the plain fruits may become
};

class Conversion : public testing::TestWithParam<ConversionCase> {};

TEST_P(Conversion, TurnsTheFruitsOfTheColourIntoThePartnersPower) {
    const ConversionCase& c = GetParam();
    Board fixture(7, 7, bombAmongColourOne(c.partnerGid));
    fixture.swap(3, 3, DRAG_RIGHT);
    fixture.wait(kAfterStars);
    std::vector<ElementsCell*> converted = piecesOfColour(fixture, 1);
    std::vector<engine::RefPtr<ElementsCell>> kept(converted.begin(), converted.end());
    ASSERT_EQ(converted.size(), 5u);
    for (ElementsCell* piece : converted) {
        EXPECT_TRUE(piece->isHypercubeTarget);
        if (piece == fixture.at(3, 3) || piece == fixture.at(1, 5)) continue;  // already special
        EXPECT_NE(std::find(c.modifiers.begin(), c.modifiers.end(), piece->modifier), c.modifiers.end())
            << "modifier " << piece->modifier << " at " << piece->row << "," << piece->col;
    }
    EXPECT_EQ(fixture.at(3, 3)->modifier, fixture.board().safeGetCell(3, 3, true)->modifier);
    EXPECT_EQ(fixture.at(1, 5)->modifier, MODIFIER_ROW_REMOVE);

    ASSERT_TRUE(fixture.settle());
    for (const auto& piece : kept) EXPECT_TRUE(leftTheBoard(piece));
    EXPECT_FALSE(fixture.board().isHypercubeRunning());
    EXPECT_EQ(fixture.board().movesLeft, 19);
}

const ConversionCase kConversionCases[] = {
    {"RowRemoverGivesRandomRemovers", gid::rowRemover(1), {MODIFIER_ROW_REMOVE, MODIFIER_COLUMN_REMOVE}},
    {"ColumnRemoverGivesRandomRemovers",
     gid::columnRemover(1),
     {MODIFIER_ROW_REMOVE, MODIFIER_COLUMN_REMOVE}},
    {"AreaBombGivesAreaBombs", gid::areaBomb(1), {MODIFIER_EXPLOSIVE}},
};

INSTANTIATE_TEST_SUITE_P(Partners, Conversion, testing::ValuesIn(kConversionCases),
                         [](const testing::TestParamInfo<ConversionCase>& info) { return info.param.name; });

// Converted pieces go off three at a time, column by column from the left, each batch once the
// previous clearing is over; the swap costs one move however many batches it takes.
TEST(ColourBomb, FiresConvertedPiecesInBatchesOfThree) {
    Board fixture(7, 7,
                  {{3, 3, gid::kColourBomb}, {3, 4, gid::areaBomb(1)}, {6, 0, 1}, {0, 1, 1}, {6, 6, 1}});
    LayerBoard& board = fixture.board();
    fixture.swap(3, 3, DRAG_RIGHT);
    // Stars, the end step, the wait for a still board and the first batch's launch.
    fixture.wait(1.3);
    EXPECT_EQ(fixture.at(6, 0), nullptr);
    EXPECT_EQ(fixture.at(0, 1), nullptr);
    EXPECT_EQ(fixture.at(3, 3), nullptr);  // the partner, now in column 3
    engine::RefPtr<ElementsCell> last = fixture.at(6, 6);
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->modifier, MODIFIER_EXPLOSIVE);
    EXPECT_TRUE(board.isHypercubeRunning());

    ASSERT_TRUE(fixture.settle());
    EXPECT_TRUE(leftTheBoard(last));
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_EQ(fixture.countReports("onUpdateMoves"), 1);
    EXPECT_EQ(board.movesLeft, 19);
}

// The last move spent on a colour bomb with a special: the level is lost only once the last
// batch is over, never at the settles between the batches.
TEST(ColourBomb, GameOverWaitsForTheLastBatch) {
    Board fixture(
        7, 7,
        {{3, 3, gid::kColourBomb}, {3, 4, gid::areaBomb(1)}, {6, 0, 1}, {0, 1, 1}, {6, 6, 1}, {0, 5, 1}},
        {{"moves", "1"}});
    LayerBoard& board = fixture.board();
    fixture.swap(3, 3, DRAG_RIGHT);
    std::vector<engine::RefPtr<ElementsCell>> targets;
    for (auto [r, c] : {std::pair{6, 0}, {0, 1}, {6, 6}, {0, 5}}) targets.push_back(fixture.at(r, c));
    ASSERT_TRUE(fixture.settle());
    ASSERT_TRUE(board.isGameOverSent());
    // Settled at the game over: had it come between the batches, targets would be left.
    for (const auto& target : targets) EXPECT_TRUE(leftTheBoard(target));
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_EQ(fixture.countReports("onLayerBoardGameOver"), 1);
    EXPECT_EQ(board.movesLeft, 0);
}

// Every piece of a board full of one colour is a crossing of two lines, so the converted pieces
// keep getting a queued power from the cascade; each takes one up only once, and the board
// settles.
TEST(ColourBomb, WithARemoverOnABoardFullOfItsColourSettles) {
    std::vector<Piece> pieces;
    for (int r = 0; r < 9; ++r) {
        for (int c = 0; c < 9; ++c) pieces.push_back({r, c, 1});
    }
    pieces.push_back({4, 4, gid::kColourBomb});
    pieces.push_back({4, 5, gid::rowRemover(1)});
    Board fixture(9, 9, pieces);
    fixture.swap(4, 4, DRAG_RIGHT);
    ASSERT_TRUE(fixture.settle());
    EXPECT_FALSE(fixture.board().isHypercubeRunning());
    EXPECT_FALSE(fixture.board().isClearing());
    EXPECT_EQ(fixture.board().movesLeft, 19);
}

// The colour-bomb prop makes the tapped fruit the bomb, for its own colour, and costs no move.
TEST(ColourBomb, PropMakesTheTappedFruitTheBomb) {
    Board fixture(7, 7, {{0, 0, 1}, {3, 3, 1}, {6, 6, 1}});
    LayerBoard& board = fixture.board();
    fixture.simulator().prop(1004);
    ASSERT_TRUE(fixture.simulator().touch(3, 3));
    EXPECT_EQ(fixture.at(3, 3)->eleType, ELE_HYPERCUBE);
    EXPECT_TRUE(board.isHypercubeRunning());
    fixture.wait(kAfterPlainClearing);
    for (auto [r, c] : {std::pair{0, 0}, {3, 3}, {6, 6}})
        EXPECT_EQ(fixture.at(r, c), nullptr) << r << "," << c;
    EXPECT_EQ(board.score(), 3 * 25 + 300);
    ASSERT_TRUE(fixture.settle());
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_EQ(board.movesLeft, 20);
    EXPECT_EQ(fixture.countReports("onLayerBoardUpdateProps"), 1);
}

// A blast reaching a colour bomb fires it at a colour of the level, with no partner.
TEST(ColourBomb, SetOffByABlastFiresAtALevelColour) {
    Board fixture(7, 7, {{2, 2, 1}, {3, 2, gid::rowRemover(1)}, {4, 2, 1}, {3, 5, gid::kColourBomb}},
                  {{"color_num", "4"}});
    LayerBoard& board = fixture.board();
    engine::RefPtr<ElementsCell> bomb = fixture.at(3, 5);
    fixture.clearMatches();
    EXPECT_TRUE(board.isHypercubeRunning());
    EXPECT_FALSE(bomb->isMarked);
    // Its targets, the fruits of one colour of the level, are the pieces reached outside the
    // remover's row; the refill may bring new fruits of that colour, which stay.
    std::vector<engine::RefPtr<ElementsCell>> targets;
    std::set<int> colours;
    for (const auto& piece : board.cells()) {
        if (!piece || !piece->isExploded || piece->row == 3) continue;
        targets.push_back(piece);
        colours.insert(piece->eleType);
    }
    ASSERT_EQ(colours.size(), 1u);
    EXPECT_NE(std::find(board.colorList().begin(), board.colorList().end(), *colours.begin()),
              board.colorList().end());
    ASSERT_TRUE(fixture.settle());
    EXPECT_TRUE(leftTheBoard(bomb));
    for (const auto& target : targets) EXPECT_TRUE(leftTheBoard(target));
    EXPECT_FALSE(board.isHypercubeRunning());
}

// Whoever raised the flag for a bomb that finds nothing must not wait for ever; a bomb under
// way keeps it.
TEST(ColourBomb, FindingNothingLeavesNoSequenceRunning) {
    Board fixture(7, 7, {{3, 3, gid::kColourBomb}, {5, 5, gid::kColourBomb}, {0, 0, 1}});
    LayerBoard& board = fixture.board();
    engine::RefPtr<ElementsCell> target = fixture.at(0, 0);
    BoardTestAccess::setHypercubeRunning(board, true);
    BoardTestAccess::explode5Xiao(board, ELE_COLOR_2, nullptr, fixture.at(3, 3), false);
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_FALSE(fixture.at(3, 3)->isExploded);

    BoardTestAccess::explode5Xiao(board, ELE_COLOR_1, nullptr, fixture.at(5, 5), false);
    ASSERT_TRUE(board.isHypercubeRunning());
    BoardTestAccess::explode5Xiao(board, ELE_COLOR_2, nullptr, fixture.at(3, 3), false);
    EXPECT_TRUE(board.isHypercubeRunning());
    ASSERT_TRUE(fixture.settle());
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_TRUE(leftTheBoard(target));
}

// A bomb taken off the board while its stars fly still ends its sequence.
TEST(ColourBomb, BombRemovedInFlightStillEndsItsSequence) {
    Board fixture(7, 7, {{3, 3, gid::kColourBomb}, {0, 0, 1}, {6, 6, 1}});
    LayerBoard& board = fixture.board();
    ElementsCell* bomb = fixture.at(3, 3);
    engine::RefPtr<ElementsCell> target = fixture.at(0, 0);
    BoardTestAccess::explode5Xiao(board, ELE_COLOR_1, nullptr, bomb, false);
    BoardTestAccess::setCell(board, 3, 3, nullptr);
    bomb->removeFromParent();
    ASSERT_TRUE(fixture.settle());
    EXPECT_FALSE(board.isHypercubeRunning());
    EXPECT_TRUE(leftTheBoard(target));
}

// The random removers come from the game's one random source, so a seed replays them.
TEST(ColourBomb, RandomRemoversReplayUnderASeed) {
    auto convertedModifiers = [] {
        Board fixture(7, 7, bombAmongColourOne(gid::rowRemover(1)));
        engine::rng().seed(7);
        fixture.swap(3, 3, DRAG_RIGHT);
        fixture.wait(kAfterStars);
        std::vector<int> modifiers;
        for (ElementsCell* piece : piecesOfColour(fixture, 1)) modifiers.push_back(piece->modifier);
        return modifiers;
    };
    EXPECT_EQ(convertedModifiers(), convertedModifiers());
}

}  // namespace
