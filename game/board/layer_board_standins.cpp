// Stand-ins for the parts of the board that are still being written: obstacles that only open
// locks, no stars, and an end-of-level bonus and pre-level boosters that do nothing yet.
#include "game/board/layer_board.h"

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

int LayerBoard::shouldCreateStar() {
    return 0;
}
bool LayerBoard::isCanJudgeShouldCollectStar() {
    return false;
}

void LayerBoard::updateGameOverExplode(float) {}
void LayerBoard::placeSelectedBoosters(std::vector<ElementsCell*>&) {}
