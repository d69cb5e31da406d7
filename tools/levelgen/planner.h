#pragma once

#include "game/board/layer_board.h"

// The stronger player's judgement: one step ahead, what a swap clears (its match, the blasts of
// the specials it sets off, the obstacles it hits), the special its match makes, and how far
// that takes the targets still open.
namespace levelgen {

int plannedValue(const LayerBoard& board, const SwapOption& swap);

}  // namespace levelgen
