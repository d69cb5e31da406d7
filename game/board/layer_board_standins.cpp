// Stand-ins for the parts of the board that are still being written: the turn cycle without its
// settle decisions, a fall that moves nothing, and obstacles that only open locks.
#include "game/board/layer_board.h"

void LayerBoard::removeAll() {
    if (markCombo()) {
        isClearing = true;
        markBonusNcellsFive();
        markIntersections();
        markBonusNcellsFour();
        markExplosions();
        removeCombo();
        isPlayerClear = false;
        return;
    }
    if (delegate && !isBonusRunning) delegate->onCreateComboEffect(comboCount);
    comboCount = 0;
    isClearing = false;
    settleTicks = 0;
}

void LayerBoard::cbShuffleDownAction() {
    resetInvincibleStatus();
    removeAll();
}

void LayerBoard::updateCollectItemsNum(ElementsCell*, engine::Sprite*, int) {}
void LayerBoard::handleAroundCell(ElementsCell*) {}
void LayerBoard::judgeStoneCellTimes(ElementsCell*) {}
void LayerBoard::judgeDiamondCloudCellTimes(ElementsCell*) {}
void LayerBoard::breakGlassLayer(ElementsCell*) {}
void LayerBoard::judgeCanCollectSeaAnima() {}

void LayerBoard::deleteSpecileNcell(ElementsCell* piece) {
    if (piece->eleType != ELE_SPECIAL_NORMAL) piece->setIsLock(false);
    piece->removeType = REMOVE_NONE;
    piece->isMarked = false;
}
