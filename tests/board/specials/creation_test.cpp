// Which piece of a shape gets which power.
#include "tests/board/board_test_access.h"
#include "tests/board/specials/board_scenario.h"

namespace {

using scenario::Piece;

// One piece that carries or awaits a power. The defaulted comparison covers all four fields, so a
// power that is granted at once and the same power merely queued count as different results.
struct Special {
    int row, column, modifier, pending;
    bool operator==(const Special&) const = default;
};

// GoogleTest finds this by argument-dependent lookup and uses it for the elements of a vector too,
// so a failed case prints cells and powers instead of raw bytes.
void PrintTo(const Special& s, std::ostream* out) {
    *out << "(" << s.row << "," << s.column << ") modifier " << s.modifier << " pending " << s.pending;
}

// One shape and the specials it must yield. The name becomes part of the test's name, so it must
// be unique and hold only letters, digits and underscores.
struct CreationCase {
    const char* name;
    std::vector<Piece> pieces;
    std::vector<Special> expected;
    // The two cells of the player's swap; none for a cascade.
    std::vector<std::pair<int, int>> swapped = {};
};

// Both ends are included: row(3, 1, 4) gives the four cells (3,1) to (3,4).
std::vector<Piece> row(int r, int from, int to, int gid = 1) {
    std::vector<Piece> pieces;
    for (int c = from; c <= to; ++c) pieces.push_back({r, c, gid});
    return pieces;
}

std::vector<Piece> column(int c, int from, int to, int gid = 1) {
    std::vector<Piece> pieces;
    for (int r = from; r <= to; ++r) pieces.push_back({r, c, gid});
    return pieces;
}

// Joins shapes by plain appending, without removing duplicates. In row(3, 1, 3) + column(2, 1, 2)
// the column stops at row 2, so the crossing (3,2) is listed once, by the row.
std::vector<Piece> operator+(std::vector<Piece> a, const std::vector<Piece>& b) {
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

class Creation : public testing::TestWithParam<CreationCase> {};

// The marking the clearing cycle runs before anything is removed.
TEST_P(Creation, GrantsThePowerToTheRightPiece) {
    const CreationCase& c = GetParam();
    scenario::Board fixture(7, 7, c.pieces);
    LayerBoard& board = fixture.board();
    if (!c.swapped.empty()) {
        BoardTestAccess::setPlayerSwap(board, board.index(c.swapped[0].first, c.swapped[0].second),
                                       board.index(c.swapped[1].first, c.swapped[1].second));
    }
    // The order of these four steps decides who wins a contested piece. Fives are marked before
    // crossings, so the centre of the plus becomes a colour bomb and its area bomb has to wait as
    // pending. Crossings are marked before fours, so a four that runs through a crossing yields
    // only the area bomb in the T case.
    ASSERT_TRUE(board.markCombo());
    BoardTestAccess::markBonusNcellsFive(board);
    board.markIntersections();
    BoardTestAccess::markBonusNcellsFour(board);

    std::vector<Special> specials;
    // The scan goes row by row from 0 and by column within a row, and the vectors are compared in
    // order. Expected specials must therefore be listed the same way, as (3,1) before (3,3).
    for (int r = 0; r < board.rows(); ++r) {
        for (int col = 0; col < board.columns(); ++col) {
            ElementsCell* piece = fixture.at(r, col);
            // Either field is enough to record the piece, so a power on a cell the case does not
            // list also fails the comparison.
            if (piece->modifier || piece->pendingModifier)
                specials.push_back({r, col, piece->modifier, piece->pendingModifier});
        }
    }
    EXPECT_EQ(specials, c.expected);
}

// Expected entries read row, column, modifier, pending. For row(3, 1, 4) the third piece is column
// 3, while a swap of (4,2) and (3,2) moves the power to column 2. A swap that ends at column 1
// leaves it on column 3.
const CreationCase kCreationCases[] = {
    {"RowOfFourInACascadeGetsItOnTheThirdPiece", row(3, 1, 4), {{3, 3, MODIFIER_COLUMN_REMOVE, 0}}},
    {"RowOfFourWhosePlayerMovedSecondPieceGetsItThere",
     row(3, 1, 4),
     {{3, 2, MODIFIER_COLUMN_REMOVE, 0}},
     {{4, 2}, {3, 2}}},
    {"RowOfFourWithTheMovedPieceAtAnEndGetsItOnTheThird",
     row(3, 1, 4),
     {{3, 3, MODIFIER_COLUMN_REMOVE, 0}},
     {{3, 1}, {2, 1}}},
    {"ColumnOfFourMakesARowRemover", column(3, 1, 4), {{3, 3, MODIFIER_ROW_REMOVE, 0}}},
    {"ColumnOfFourWhoseMovedPieceIsSecondFromTheBottom",
     column(3, 1, 4),
     {{2, 3, MODIFIER_ROW_REMOVE, 0}},
     {{2, 3}, {2, 4}}},
    {"RowOfFiveMakesAColourBombInTheMiddle", row(3, 1, 5), {{3, 3, MODIFIER_HYPERCUBE, 0}}},
    {"RowOfSixMakesOnlyAColourBombOnItsFourthPiece", row(3, 0, 5), {{3, 3, MODIFIER_HYPERCUBE, 0}}},
    {"ColumnOfFiveMakesAColourBombOnItsThirdPiece", column(2, 1, 5), {{3, 2, MODIFIER_HYPERCUBE, 0}}},
    {"ColumnOfSixMakesNothing", column(2, 0, 5), {}},
    {"TOfTwoThreesMakesOnlyAnAreaBomb", row(3, 1, 3) + column(2, 1, 2), {{3, 2, MODIFIER_EXPLOSIVE, 0}}},
    {"LWhoseFourStartsAtTheCrossingAlsoMakesARemover",
     row(3, 1, 4) + column(1, 4, 5),
     {{3, 1, MODIFIER_EXPLOSIVE, 0}, {3, 3, MODIFIER_COLUMN_REMOVE, 0}}},
    {"LWhoseFourEndsAtTheCrossingMakesOnlyTheAreaBomb",
     row(3, 1, 4) + column(4, 4, 5),
     {{3, 4, MODIFIER_EXPLOSIVE, 0}}},
    {"TWhoseCrossingIsInsideTheFourMakesOnlyTheAreaBomb",
     row(3, 1, 4) + column(2, 4, 5),
     {{3, 2, MODIFIER_EXPLOSIVE, 0}}},
    {"PlusOfTwoFivesMakesOneColourBombWithAPendingAreaBomb",
     row(3, 1, 5) + column(3, 1, 2) + column(3, 4, 5),
     {{3, 3, MODIFIER_HYPERCUBE, MODIFIER_EXPLOSIVE}}},
    {"AnOldSpecialInANewShapeOnlyQueuesThePower",
     row(3, 1, 5) + std::vector<Piece>{{3, 3, gid::columnRemover(1)}},
     {{3, 3, MODIFIER_COLUMN_REMOVE, MODIFIER_HYPERCUBE}}},
};

INSTANTIATE_TEST_SUITE_P(Shapes, Creation, testing::ValuesIn(kCreationCases),
                         [](const testing::TestParamInfo<CreationCase>& info) { return info.param.name; });

// A new special keeps its cell and colour while the rest of its match goes; the look comes with
// the creation animation.
TEST(Creation, NewSpecialsStayAndShowTheirPower) {
    // The five in row 3 covers columns 1 to 5, so its middle is (3,3). The four in row 1 covers
    // columns 0 to 3, so its third piece is (1,2).
    scenario::Board fixture(7, 7, row(3, 1, 5) + column(5, 4, 5, 2) + row(1, 0, 3, 2));
    fixture.clearMatches();
    // The checks below need a moment when the matched pieces are gone but nothing has yet fallen
    // into their cells, so a longer wait could break them.
    fixture.wait(0.05);
    ElementsCell* bomb = fixture.at(3, 3);
    ASSERT_NE(bomb, nullptr);
    EXPECT_EQ(bomb->eleType, ELE_HYPERCUBE);
    EXPECT_EQ(bomb->modifier, MODIFIER_HYPERCUBE);
    ElementsCell* remover = fixture.at(1, 2);
    ASSERT_NE(remover, nullptr);
    // Unlike the colour bomb, which takes a type of its own, a remover keeps the colour type of
    // the piece it was made from.
    EXPECT_EQ(remover->eleType, ELE_COLOR_2);
    EXPECT_EQ(remover->modifier, MODIFIER_COLUMN_REMOVE);
    for (int c : {1, 2, 4, 5}) EXPECT_EQ(fixture.at(3, c), nullptr) << "column " << c;
    for (int c : {0, 1, 3}) EXPECT_EQ(fixture.at(1, c), nullptr) << "column " << c;
}

// The per-clearing flags go, except on the pieces a colour bomb still holds.
TEST(Creation, ResetSparesTheColourBombsTargets) {
    scenario::Board fixture(5, 5, {});
    LayerBoard& board = fixture.board();
    ElementsCell* plain = fixture.at(0, 0);
    ElementsCell* held = fixture.at(0, 1);
    // Both pieces start with the same flags set, so the removeType given to one of them below is
    // the only difference the reset can act on.
    for (ElementsCell* piece : {plain, held}) {
        piece->isNewSpecial = piece->isMarked = piece->isExploded = piece->isIntersection = true;
        piece->creationPending = true;
    }
    held->removeType = REMOVE_BY_HYPERCUBE;
    BoardTestAccess::resetInvincibleStatus(board);
    EXPECT_FALSE(plain->isNewSpecial || plain->isMarked || plain->isExploded || plain->isIntersection);
    // creationPending is not one of the flags the reset clears, even on a plain piece.
    EXPECT_TRUE(plain->creationPending);
    EXPECT_TRUE(held->isNewSpecial && held->isMarked && held->isExploded && held->isIntersection);
}

}  // namespace
