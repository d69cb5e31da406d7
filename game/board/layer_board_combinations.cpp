// The end of an accepted swap, and what two special pieces swapped together do.
#include <algorithm>

#include "engine/base/motion.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

namespace {

// Settles an exchanged pair in the grid and chooses what the swap sets off. cbNcellMoveAction
// exchanges the cells first, so the effects work from the pieces' new positions, then goes one of
// three ways: explode5Xiao, the ordinary removeAll, or combineSpecials. The special combinations
// first set off blasts or flag pieces on the board; combineSpecials then adds the bonus and
// finishes with markExplosions and removeCombo, in that order.
constexpr int kColourColourEffectZ = 6;

}  // namespace

// A filler swapped into the board leaves it: the cell it lands in becomes empty.
void LayerBoard::exchangeNormalCellPos(ElementsCell* a, ElementsCell* b) {
    if (!a || !b || a == b) return;
    // The grid entries are overwritten one after the other, so these references keep both pieces
    // alive until the exchange is done.
    engine::RefPtr<ElementsCell> keepA(a), keepB(b);
    int rowA = a->row, colA = a->col;
    setCell(b->row, b->col, a);
    setCell(rowA, colA, b);
    for (ElementsCell* piece : {a, b}) {
        if (piece->eleType != ELE_GAP2) continue;
        cbRemoveNcellAction(piece);
        setCell(piece->row, piece->col, nullptr);
    }
}

// Two flags set before the move decide the outcome, and the hypercube one is tested first. Each is
// cleared before its effect starts, so the next swap does not inherit it.
void LayerBoard::cbNcellMoveAction(ElementsCell* a, ElementsCell* b) {
    exchangeNormalCellPos(a, b);
    if (isHypercubeSwap_) {
        isHypercubeSwap_ = false;
        if (a->modifier == MODIFIER_HYPERCUBE) {
            // The partner's type is the one to clear, and the hypercube is passed last; the
            // mirrored call below covers a hypercube in b.
            explode5Xiao(b->eleType, b, a, false);
        } else if (b->modifier == MODIFIER_HYPERCUBE) {
            explode5Xiao(a->eleType, a, b, false);
        }
        return;
    }
    if (!isSpecialSwap_) {
        removeAll();
        return;
    }
    isSpecialSwap_ = false;
    combineSpecials(a, b);
}

// Both pieces are marked, so their own powers fire as well when the clearing starts.
void LayerBoard::combineSpecials(ElementsCell* a, ElementsCell* b) {
    a->isMarked = b->isMarked = true;
    // Sorting the modifiers makes the order of the swap irrelevant. The tests below rely on the
    // enum order: explosive before row remover before column remover.
    int low = std::min(a->modifier, b->modifier), high = std::max(a->modifier, b->modifier);
    int bonus = 0;
    if (low == MODIFIER_EXPLOSIVE && high == MODIFIER_EXPLOSIVE) {
        bonus = 1100;
        combineAreaBombs(a, b);
    } else if (low == high && (low == MODIFIER_ROW_REMOVE || low == MODIFIER_COLUMN_REMOVE)) {
        bonus = 500;
        SoundManager::getInstance().playEffect("ogg/15_line_line.ogg");
        // The modifier is passed on as the removal type, so the row and column values of both
        // enums have to agree.
        explodeNcell(a->row, a->col, low);
        explodeNcell(b->row, b->col, low);
    } else if (low == MODIFIER_HYPERCUBE) {
        bonus = 5000;
        SoundManager::getInstance().playEffect("ogg/14_same_same.ogg");
        combineColourBombs();
    } else if (low == MODIFIER_EXPLOSIVE && high <= MODIFIER_COLUMN_REMOVE) {
        bonus = 1000;
        SoundManager::getInstance().playEffect("ogg/16_bomb_line.ogg");
        desertLinesBeside(a, b, high == MODIFIER_ROW_REMOVE ? COMBO_ROW : COMBO_COLUMN);
    } else if (low == MODIFIER_ROW_REMOVE && high == MODIFIER_COLUMN_REMOVE) {
        bonus = 500;
        SoundManager::getInstance().playEffect("ogg/15_line_line.ogg");
        ElementsCell* rowRemover = a->modifier == MODIFIER_ROW_REMOVE ? a : b;
        ElementsCell* columnRemover = rowRemover == a ? b : a;
        explodeNcell(rowRemover->row, rowRemover->col, REMOVE_BY_ROW);
        explodeNcell(columnRemover->row, columnRemover->col, REMOVE_BY_COLUMN);
    }
    // A pair that matches no branch arrives here with a bonus of 0 and is still cleared, since
    // both pieces were marked at the top.
    score_ += bonus;
    showCellScore(a, bonus);
    markExplosions();
    removeCombo();
}

// Two 5 x 5 squares, one centred on each bomb.
void LayerBoard::combineAreaBombs(ElementsCell* a, ElementsCell* b) {
    explodeNcell(a->row, a->col, REMOVE_BY_EXPLOSIVE);
    // The first blast may already have reached b, and a piece flagged as exploded would not fire;
    // clearing the flag lets the second bomb go off.
    b->isExploded = false;
    explodeNcell(b->row, b->col, REMOVE_BY_EXPLOSIVE);
    for (ElementsCell* bomb : {a, b}) {
        int row = bomb->row, column = bomb->col;
        // These four loops walk the outer ring, each cell once. For a bomb at row 4, column 4:
        // column 2 rows 2 to 6, row 6 columns 3 to 5, row 2 columns 3 to 6, column 6 rows 3 to 6,
        // which is 5 + 3 + 4 + 4 = 16 cells.
        for (int d = -2; d <= 2; ++d) explodeNcell(row + d, column - 2, REMOVE_BY_EXPLOSIVE);
        for (int d = -1; d <= 1; ++d) explodeNcell(row + 2, column + d, REMOVE_BY_EXPLOSIVE);
        for (int d = -1; d <= 2; ++d) explodeNcell(row - 2, column + d, REMOVE_BY_EXPLOSIVE);
        for (int d = -1; d <= 2; ++d) explodeNcell(row + d, column + 2, REMOVE_BY_EXPLOSIVE);
    }
}

// Every piece of the window goes as a matched piece; being exploded already, no special fires.
void LayerBoard::combineColourBombs() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || piece->eleType < ELE_COLOR_1 || piece->eleType > ELE_GAP2 || piece->eleType == 7 ||
                !piece->canCrush) {
                continue;
            }
            piece->isMarked = true;
            piece->removeType = REMOVE_BY_MATCH;
            piece->isExploded = true;
            piece->isNewSpecial = false;
        }
    }
    // Three times its size it fills the screen: with reduced motion it stays its own size.
    playEffectOnce("effect/play_effect_color_color.csb", this,
                   {winSize_.width / 2, winSize_.height / 2 + 100}, kColourColourEffectZ,
                   engine::reducedMotion() ? 1 : 3);
}

// An area bomb with a remover: the lines beside the dragged piece, and beside the other piece
// too when the swap moved across the lines.
void LayerBoard::desertLinesBeside(ElementsCell* a, ElementsCell* b, int direction) {
    int rowA = a->row, colA = a->col, rowB = b->row, colB = b->col;
    if (direction == COMBO_ROW) {
        desertRowOrColCrush(rowA + 1, colA, COMBO_ROW);
        desertRowOrColCrush(rowA - 1, colA, COMBO_ROW);
        // In a swap along the row both pieces share the same neighbouring rows, so one pair is
        // enough. With a in row 4 and b in row 3, the calls hit rows 5 and 3, then 4 and 2.
        if (rowA == rowB) return;
        desertRowOrColCrush(rowB + 1, colB, COMBO_ROW);
        desertRowOrColCrush(rowB - 1, colB, COMBO_ROW);
    } else {
        desertRowOrColCrush(rowA, colA - 1, COMBO_COLUMN);
        desertRowOrColCrush(rowA, colA + 1, COMBO_COLUMN);
        if (colA == colB) return;
        desertRowOrColCrush(rowB, colB - 1, COMBO_COLUMN);
        desertRowOrColCrush(rowB, colB + 1, COMBO_COLUMN);
    }
}

// A full line through a cell: the piece there becomes a fired remover of that line.
void LayerBoard::desertRowOrColCrush(int row, int column, int direction) {
    // A bomb at the edge has a neighbouring line outside the window; that whole line is dropped
    // here.
    if (!cellInCurShowBoard(row, column)) return;
    bool alongRow = direction == COMBO_ROW;
    if (ElementsCell* piece = safeGetCell(row, column, false)) {
        piece->isMarked = true;
        // The old modifier is overwritten, so a special piece standing here loses its own power.
        // An empty cell skips this step, but the line is still blasted.
        piece->modifier = alongRow ? MODIFIER_ROW_REMOVE : MODIFIER_COLUMN_REMOVE;
        piece->removeType = alongRow ? REMOVE_BY_ROW : REMOVE_BY_COLUMN;
    }
    if (alongRow) {
        blastFrom(row, column - 1, 0, -1, REMOVE_BY_ROW);
        blastFrom(row, column + 1, 0, 1, REMOVE_BY_ROW);
    } else {
        blastFrom(row, column, -1, 0, REMOVE_BY_COLUMN);
        blastFrom(row, column, 1, 0, REMOVE_BY_COLUMN);
    }
}
