// The rules asked without side effects: the legal swaps of the window and what each would do,
// the hints' possible moves, and the swap's own tests, which change nothing on the board.
#include <tuple>

#include "engine/base/random.h"
#include "tests/board/board_test_access.h"
#include "tests/board/play/play.h"

namespace {

// Fillers of colours 4-6 that never line up, with specials (two of them side by side), a colour
// bomb, a stone, a special normal and a locked fruit among them; swapping (2,4) up lines up
// three 1s in row 2.
fixture::Level mixedLevel() {
    fixture::Level level = fixture::presetLevel({{4, 5, gid::kColourBomb, gid::columnRemover(4), 5},
                                                 {6, gid::stone(3), 6, gid::rowRemover(4), 1},
                                                 {5, 4, 1, 1, 6},
                                                 {gid::columnRemover(5), gid::kSpecialNormal, 4, 5, 4},
                                                 {6, 5, 6, 4, gid::areaBomb(6)}},
                                                {{"moves", "20"}, {"row", "5"}});
    level.layers["lock"] = {{0}, {0}, {0}, {0, 0, gid::kLock}, {0}};
    return level;
}

// Everything a query could touch: every slot, every piece's cell and marks, the hint and the
// swap flags, and the random draw.
using Snapshot =
    std::tuple<std::vector<std::tuple<ElementsCell*, int, int, bool, int>>, int, int, bool, bool, uint32_t>;

Snapshot snapshot(LayerBoard& board) {
    std::vector<std::tuple<ElementsCell*, int, int, bool, int>> pieces;
    for (const auto& piece : board.cells()) {
        if (piece) pieces.emplace_back(piece.get(), piece->row, piece->col, piece->isMarked, piece->modifier);
    }
    engine::Random draw = engine::rng();
    return {pieces,
            board.hintPositionA(),
            board.hintPositionB(),
            board.isSpecialSwap(),
            board.isHypercubeSwap(),
            draw.next()};
}

TEST(Rules, QueriesChangeNothing) {
    play::Board b(mixedLevel());
    LayerBoard& board = b.board();
    Snapshot before = snapshot(board);
    std::vector<SwapOption> swaps = board.legalSwaps();
    ASSERT_FALSE(swaps.empty());
    for (const SwapOption& swap : swaps) {
        board.pieceAfterSwap(swap, swap.row, swap.column);
        BoardTestAccess::swapMakesMatch(board, b.at(swap.row, swap.column), b.at(swap.row, swap.column + 1));
    }
    EXPECT_FALSE(BoardTestAccess::possibleMoves(board).empty());
    EXPECT_EQ(snapshot(board), before);
}

TEST(Rules, AMatchAndWhatItWouldClear) {
    play::Board b(mixedLevel());
    LayerBoard& board = b.board();
    const SwapOption* up = nullptr;
    std::vector<SwapOption> swaps = board.legalSwaps();
    for (const SwapOption& swap : swaps) {
        if (swap.row == 2 && swap.column == 4 && swap.direction == DRAG_UP) up = &swap;
    }
    ASSERT_NE(up, nullptr);
    EXPECT_EQ(up->kind, SwapOption::Match);
    EXPECT_EQ(up->matchedCells, (std::vector<int>{board.index(2, 2), board.index(2, 3), board.index(2, 4)}));
    EXPECT_EQ(board.pieceAfterSwap(*up, 2, 4), b.at(3, 4));
    EXPECT_EQ(board.pieceAfterSwap(*up, 3, 4), b.at(2, 4));
    EXPECT_EQ(board.pieceAfterSwap(*up, 0, 0), b.at(0, 0));
}

// Every pair of neighbours, dragged on a board of its own: the board takes exactly the listed
// swaps, and judges each as its kind says.
TEST(Rules, LegalSwapsAreTheSwapsTheBoardTakes) {
    std::vector<SwapOption> listed = play::Board(mixedLevel()).board().legalSwaps();
    auto find = [&](int row, int column, int direction) -> const SwapOption* {
        for (const SwapOption& swap : listed) {
            if (swap.row == row && swap.column == column && swap.direction == direction) return &swap;
        }
        return nullptr;
    };
    int taken = 0;
    for (int row = 0; row < 5; ++row) {
        for (int column = 0; column < 5; ++column) {
            for (int direction : {DRAG_RIGHT, DRAG_UP}) {
                if ((direction == DRAG_RIGHT && column == 4) || (direction == DRAG_UP && row == 4)) continue;
                SCOPED_TRACE(std::to_string(row) + "," + std::to_string(column) + " " +
                             std::to_string(direction));
                play::Board b(mixedLevel());
                b.sim.swap(row, column, direction);
                const SwapOption* swap = find(row, column, direction);
                ASSERT_EQ(b.board().isSwapping(), swap != nullptr);
                if (!swap) continue;
                ++taken;
                EXPECT_EQ(b.board().isHypercubeSwap(), swap->kind == SwapOption::ColourBomb);
                EXPECT_EQ(b.board().isSpecialSwap(), swap->kind == SwapOption::TwoSpecials);
            }
        }
    }
    EXPECT_EQ(taken, static_cast<int>(listed.size()));
    int kinds[3] = {};
    for (const SwapOption& swap : listed) ++kinds[swap.kind];
    EXPECT_GE(kinds[SwapOption::Match], 1);
    EXPECT_GE(kinds[SwapOption::TwoSpecials], 1);
    EXPECT_GE(kinds[SwapOption::ColourBomb], 1);
}

TEST(Rules, TheHintDrawsOneOfThePossibleMoves) {
    play::Board b(mixedLevel());
    LayerBoard& board = b.board();
    std::vector<ShowHintData> moves = BoardTestAccess::possibleMoves(board);
    int moveCell = -1;
    ASSERT_TRUE(board.hasPossibleCombos(moveCell));
    bool listed = false;
    for (const ShowHintData& move : moves) {
        listed = listed || (move.moveCell == moveCell && move.partnerA == board.hintPositionA() &&
                            move.partnerB == board.hintPositionB());
    }
    EXPECT_TRUE(listed);
}

}  // namespace
