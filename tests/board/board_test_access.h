#pragma once

#include <vector>

#include "game/board/layer_board.h"

// The tests' way into the board's private part: fields that scenario tests set to start from a
// state play would take long to reach, and forwarders to the steps of the rules that tests take
// one at a time. The board lets this one helper in.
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

    // Steps of the rules that play only takes inside a turn, for tests that take them one at a time.
    static int safeGetCellType(const LayerBoard& board, int row, int column) {
        return board.safeGetCellType(row, column);
    }
    static void setCell(LayerBoard& board, int row, int column, ElementsCell* piece, bool skip = false) {
        board.setCell(row, column, piece, skip);
    }
    static void swapNcell(LayerBoard& board, ElementsCell* a, ElementsCell* b) { board.swapNcell(a, b); }
    static int getEleTypeOfNum(int n) { return LayerBoard::getEleTypeOfNum(n); }
    static int getNumberOfElement(int type) { return LayerBoard::getNumberOfElement(type); }
    static void initScoreStruct(LayerBoard& board) { board.initScoreStruct(); }
    static bool findComboInLine(const LayerBoard& board, int line, int direction) {
        return board.findComboInLine(line, direction);
    }
    static bool swapMakesMatch(const LayerBoard& board, const ElementsCell* a, const ElementsCell* b) {
        return board.swapMakesMatch(a, b);
    }
    static bool findCombosIfSwitchNcell(LayerBoard& board, ElementsCell* a, ElementsCell* b) {
        return board.findCombosIfSwitchNcell(a, b);
    }
    static bool markComboInLine(LayerBoard& board, int line, int direction) {
        return board.markComboInLine(line, direction);
    }
    static bool hasRowCombo(LayerBoard& board, int row, int column) { return board.hasRowCombo(row, column); }
    static bool hasColumnCombo(LayerBoard& board, int row, int column) {
        return board.hasColumnCombo(row, column);
    }
    static bool canChangePosCell(const ElementsCell* a, const ElementsCell* b) {
        return LayerBoard::canChangePosCell(a, b);
    }
    static void removeAll(LayerBoard& board) { board.removeAll(); }
    static void markBonusNcellsFive(LayerBoard& board) { board.markBonusNcellsFive(); }
    static void markBonusNcellsFour(LayerBoard& board) { board.markBonusNcellsFour(); }
    static void resetInvincibleStatus(LayerBoard& board) { board.resetInvincibleStatus(); }
    static void markExplosions(LayerBoard& board) { board.markExplosions(); }
    static float beforeExplosiveAction(LayerBoard& board) { return board.beforeExplosiveAction(); }
    static int reckonScore(const LayerBoard& board, int n) { return board.reckonScore(n); }
    static int getStarNumOnBoard(const LayerBoard& board) { return board.getStarNumOnBoard(); }
    static int shouldCreateStar(LayerBoard& board) { return board.shouldCreateStar(); }
    static void setStarCollectPositions(LayerBoard& board) { board.setStarCollectPositions(); }
    static std::vector<ShowHintData> possibleMoves(const LayerBoard& board) { return board.possibleMoves(); }
    static bool setNcellEffectCrushAndExplode(LayerBoard& board) {
        return board.setNcellEffectCrushAndExplode();
    }
    static void cbGameWinAction(LayerBoard& board) { board.cbGameWinAction(); }
    static int frameCornerTag(int tile, int cellIndex) { return LayerBoard::frameCornerTag(tile, cellIndex); }
    static void desertRowOrColCrush(LayerBoard& board, int row, int column, int direction) {
        board.desertRowOrColCrush(row, column, direction);
    }
    static void explode5Xiao(LayerBoard& board, int colour, ElementsCell* partner, ElementsCell* bomb,
                             bool setOffByBlast) {
        board.explode5Xiao(colour, partner, bomb, setOffByBlast);
    }
    static ElementsCell* createElementOnElementsLayer(LayerBoard& board, int row, int column, int gid) {
        return board.createElementOnElementsLayer(row, column, gid);
    }
    static ElementsCell* createSpecilBlock(LayerBoard& board, int row, int column, int kind, int extra = 0) {
        return board.createSpecilBlock(row, column, kind, extra);
    }
    static int getColorFromColorItems(const LayerBoard& board) { return board.getColorFromColorItems(); }
};
