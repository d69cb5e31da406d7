// Special-piece creation: which piece of a line of four or five gets which power, and the
// animation that shows a new power.
#include <vector>

#include "engine/action/actions.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"

namespace {

constexpr float kCreationDelay = 0.02f;
constexpr int kCreationEffectZ = 14;
constexpr float kCreationEffectScale = 1.6f;

// A run of one fruit colour along a line, by position along the line.
struct Run {
    int first = 0;
    int length = 0;
};

ElementsCell* pieceOnLine(const LayerBoard& board, int line, int direction, int position) {
    return direction == LayerBoard::COMBO_ROW ? board.safeGetCell(line, position, false)
                                              : board.safeGetCell(position, line, false);
}

// The runs the creation rules see in a line of the shown window. A new special may open a run
// but never continue one, so the specials granted earlier in the clearing cut the lines they lie
// in. Only runs of two or more are listed: those are all of one fruit colour.
std::vector<Run> creationRuns(const LayerBoard& board, int line, int direction) {
    bool alongRow = direction == LayerBoard::COMBO_ROW;
    int first = alongRow ? 0 : board.shownRowBegin();
    int end = alongRow ? board.columns() : board.shownRowEnd();
    std::vector<Run> runs;
    Run run{first, 0};
    int previousType = ELE_NONE;
    for (int position = first; position < end; ++position) {
        ElementsCell* piece = pieceOnLine(board, line, direction, position);
        int type = piece ? piece->eleType : ELE_NONE;
        if (piece && isColorType(type) && type == previousType && !piece->isNewSpecial) {
            ++run.length;
        } else {
            if (run.length > 1) runs.push_back(run);
            run = {position, 1};
        }
        previousType = type;
    }
    if (run.length > 1) runs.push_back(run);
    return runs;
}

}  // namespace

// A row of five or more makes a colour bomb of piece L / 2 from the left; in a column only a run
// of exactly five does, on its third piece.
void LayerBoard::markBonusNcellsFive() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (Run run : creationRuns(*this, row, COMBO_ROW)) {
            if (run.length >= 5)
                grantModifier(safeGetCell(row, run.first + run.length / 2, false), MODIFIER_HYPERCUBE);
        }
    }
    for (int column = 0; column < columns_; ++column) {
        for (Run run : creationRuns(*this, column, COMBO_COLUMN)) {
            if (run.length == 5) grantModifier(safeGetCell(run.first + 2, column, false), MODIFIER_HYPERCUBE);
        }
    }
}

// A line of exactly four makes a remover that clears across it: on the second piece when the
// player moved that piece there, else on the third.
void LayerBoard::markBonusNcellsFour() {
    auto grantInFours = [this](int line, int direction, int modifier) {
        for (Run run : creationRuns(*this, line, direction)) {
            if (run.length != 4) continue;
            ElementsCell* second = pieceOnLine(*this, line, direction, run.first + 1);
            int secondIndex = index(second->row, second->col);
            bool moved = isPlayerClear_ && (secondIndex == swapFromIndex_ || secondIndex == swapToIndex_);
            grantModifier(moved ? second : pieceOnLine(*this, line, direction, run.first + 2), modifier);
        }
    };
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row)
        grantInFours(row, COMBO_ROW, MODIFIER_COLUMN_REMOVE);
    for (int column = 0; column < columns_; ++column) grantInFours(column, COMBO_COLUMN, MODIFIER_ROW_REMOVE);
}

// The look comes later, with the creation animation; a piece that already has a power fires
// with it in this clearing and turns into the queued one afterwards. A piece lives on that way
// once: a block of specials of one colour that kept re-forming its shapes would otherwise come
// back after every clearing and the cascade would never end.
void LayerBoard::grantModifier(ElementsCell* piece, int modifier) {
    if (!piece) return;
    if (isSpecialModifier(piece->modifier)) {
        if (!piece->tookSecondPower) piece->pendingModifier = modifier;
        return;
    }
    piece->modifier = modifier;
    piece->isNewSpecial = true;
    piece->creationPending = true;
}

// A colour bomb's targets stay marked across the falls until its sequence clears them.
void LayerBoard::resetInvincibleStatus() {
    for (const engine::RefPtr<ElementsCell>& piece : cells_) {
        if (!piece || piece->removeType == REMOVE_BY_HYPERCUBE) continue;
        piece->isNewSpecial = false;
        piece->isMarked = false;
        piece->isExploded = false;
        piece->isIntersection = false;
    }
}

void LayerBoard::animateNewModifier(ElementsCell* piece) {
    if (!piece) return;
    piece->runAction(engine::Sequence::create(
        engine::DelayTime::create(kCreationDelay),
        engine::CallFuncN::create([this](engine::Node* node) { cbChangeNcellModifierAction(node); })));
}

void LayerBoard::cbChangeNcellModifierAction(engine::Node* node) {
    auto* piece = dynamic_cast<ElementsCell*>(node);
    if (!piece) return;
    if (piece->isLocked) deleteSpecileNcell(piece);
    playEffectOnce("effect/play_effect_mixed.csb", piece, {64, 64}, kCreationEffectZ, kCreationEffectScale);
    piece->updateTex();
}
