#pragma once

#include <utility>
#include <vector>

#include "game/board/layer_board.h"

// The board as a swap would leave it, read through the board's queries that change nothing:
// what both players (bot.h) value a swap by.
namespace levelgen {

// The board as the swap would leave it, before anything is cleared.
struct AfterSwap {
    const LayerBoard& board;
    const SwapOption& swap;
    const ElementsCell* at(int row, int column) const { return board.pieceAfterSwap(swap, row, column); }
};

// The cell the dragged piece swaps with.
inline std::pair<int, int> partnerOf(const SwapOption& swap) {
    return {swap.row + (swap.direction == DRAG_UP), swap.column + (swap.direction == DRAG_RIGHT)};
}

// A piece that never matches and that matches beside it hit: a stone, a cloud, a special normal.
bool isObstacle(const ElementsCell* piece);

// What a special's blast reaches from its cell: its row, its column, or the cells around it.
std::vector<std::pair<int, int>> blastOf(const LayerBoard& board, int modifier, int fromRow, int fromColumn);

}  // namespace levelgen
