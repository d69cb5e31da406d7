// Stand-ins for the steps of the clearing, the specials, the targets and the bonus that the turn
// cycle already calls: plain versions that keep a board playable (matched pieces disappear, a
// swap spends one move) until the real steps replace them, one by one, with this file.
#include "engine/action/actions.h"
#include "game/board/layer_board.h"

namespace {
constexpr float kFallDelaySeconds = 0.32f;
}  // namespace

void LayerBoard::markBonusNcellsFive() {}

void LayerBoard::markBonusNcellsFour() {}

void LayerBoard::markExplosions() {}

void LayerBoard::resetInvincibleStatus() {
    for (const engine::RefPtr<ElementsCell>& piece : cells) {
        if (!piece || piece->removeType == REMOVE_BY_HYPERCUBE) continue;
        piece->isNewSpecial = piece->isMarked = piece->isExploded = piece->isIntersection = false;
    }
}

// The marked pieces leave the board (a locked one is only unlocked); the first clearing after a
// swap spends the move; the fall follows.
void LayerBoard::removeCombo() {
    isClearing = true;
    runAction(engine::CallFunc::create([this] {
        for (size_t slot = 0; slot < cells.size(); ++slot) {
            ElementsCell* piece = cells[slot].get();
            if (!piece || !piece->isMarked || piece->isNewSpecial || !piece->canCrush) continue;
            if (piece->isLocked) {
                piece->setIsLock(false);
                piece->isMarked = false;
                piece->removeType = REMOVE_NONE;
                continue;
            }
            removePiece(piece);
        }
        ++comboCount;
        if (delegate && isSwapMove) {
            --movesLeft;
            delegate->onUpdateMoves();
            if (movesLeft <= 0 && !isLevelWon) isOutOfMoves = true;
        }
        isSwapMove = false;
        runAction(engine::Sequence::create(engine::DelayTime::create(kFallDelaySeconds),
                                           engine::CallFunc::create([this] { cbShuffleDownAction(); })));
    }));
}

int LayerBoard::shouldCreateStar() { return 0; }

bool LayerBoard::isCanJudgeShouldCollectStar() { return false; }

void LayerBoard::updateGameOverExplode(float /*dt*/) {}

void LayerBoard::placeSelectedBoosters(std::vector<ElementsCell*>& /*plainFruits*/) {}

void LayerBoard::cbNcellMoveAction(ElementsCell* a, ElementsCell* b) {
    exchangeNormalCellPos(a, b);
    isHypercubeSwap = false;
    isSpecialSwap = false;
    removeAll();
}

void LayerBoard::exchangeNormalCellPos(ElementsCell* a, ElementsCell* b) {
    if (!a || !b || a == b) return;
    engine::RefPtr<ElementsCell> keepA(a), keepB(b);
    int row = a->row, column = a->col;
    setCell(b->row, b->col, a);
    setCell(row, column, b);
}

void LayerBoard::explode5Xiao(int /*colour*/, ElementsCell* /*partner*/, ElementsCell* /*bomb*/,
                              bool /*setOffByBlast*/) {}
