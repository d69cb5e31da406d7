#pragma once

#include "game/board/layer_board.h"

// What scenario tests set on the board directly, to start from a state that play would take
// long to reach. The board lets this one helper at its fields.
struct BoardTestAccess {
    // The matches about to be marked come from a player's swap (of these two cells, when given).
    static void setPlayerSwap(LayerBoard& board, int fromIndex = 0, int toIndex = 0) {
        board.isPlayerClear_ = true;
        board.swapFromIndex_ = fromIndex;
        board.swapToIndex_ = toIndex;
    }
    static void setHypercubeRunning(LayerBoard& board, bool running) { board.isHypercubeRunning_ = running; }
    static void setScore(LayerBoard& board, int score) { board.score_ = score; }
    static void setScoreCounter(LayerBoard& board, int counter, int events) {
        board.scoreStruct_.counter[counter] = events;
    }
    static void setTargetCount(LayerBoard& board, size_t item, int count) {
        board.collectItems_[item].count = count;
    }
    // Every target met: the next settle starts the bonus.
    static void winLevel(LayerBoard& board) { board.isLevelWon_ = board.allTargetsDone_ = true; }
};
