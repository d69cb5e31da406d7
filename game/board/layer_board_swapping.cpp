// The board's side of the player's gesture: choosing a piece, swapping it by a drag or by a tap
// on a neighbour, judging and animating a swap, and applying an armed in-game prop to the
// tapped piece.
#include "engine/action/actions.h"
#include "game/board/layer_board.h"
#include "game/profile/items.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr float kSwapSeconds = 0.2f;
constexpr float kRefusedHalfSeconds = 0.25f;
constexpr float kRefusedPauseSeconds = 0.05f;

bool canTakeSwapPart(int type) {
    return isColorType(type) || type == ELE_HYPERCUBE || type == ELE_STAR || type == ELE_SPECIAL_NORMAL;
}

bool isHole(const ElementsCell* piece) {
    return piece->eleType == ELE_GAP || piece->eleType == ELE_GAP2;
}

// A prop acts on pieces that are unlocked, crushable and not a hole.
bool propCanReach(const ElementsCell* piece) {
    return piece && !piece->isLocked && !isHole(piece) && piece->canCrush;
}

bool isMoving(const ElementsCell* piece) {
    return piece->getActionByTag(LayerBoard::kMoveActionTag) != nullptr;
}

}  // namespace

// Input waits while the board is busy. Besides the flags every rule names, it waits for an
// accepted swap to land, for the window to finish scrolling and for a colour bomb's sequence
// (its stars fly before any clearing starts): a swap started then would overlap the clearing or
// the new window, or share the bomb's move.
bool LayerBoard::isInputBlocked() const {
    return isOutOfMoves_ || isBonusRunning_ || isRefreshing_ || isClearing_ || !isInputEnabled_ ||
           isSwapping_ || isMapMoving_ || isHypercubeRunning_;
}

void LayerBoard::onTouchDown(ElementsCell* piece) {
    isTouching_ = true;
    touchedCell_ = piece;
    releaseEndsChoice_ = false;
    if (isInputBlocked()) return;
    if (isPropArmed) {
        // A piece chosen for a swap before the prop was armed is not the prop's target.
        deselectCurrentNcell();
        applyArmedProp(piece);
        return;
    }
    if (!startSwapInput()) return;
    int towards = directionFromChoice(piece);
    if (towards != DRAG_NONE) {
        swapChosenPiece(towards);
    } else if (piece && piece == selectedCell_) {
        // The finger may still drag it; a plain tap lets go of it.
        releaseEndsChoice_ = true;
    } else {
        choosePiece(piece);
    }
}

void LayerBoard::onTouchDrag(ElementsCell* piece, int direction) {
    isTouching_ = true;
    if (isInputBlocked() || !startSwapInput()) return;
    if (!piece || piece->isLocked || piece != selectedCell_) return;
    swapChosenPiece(direction);
}

void LayerBoard::onNcellTouchEnded() {
    isTouching_ = false;
    if (releaseEndsChoice_ && selectedCell_ == touchedCell_.get()) deselectCurrentNcell();
    releaseEndsChoice_ = false;
}

bool LayerBoard::chooseCell(int row, int column) {
    if (isInputBlocked() || !startSwapInput()) return false;
    return choosePiece(safeGetCell(row, column, false));
}

std::optional<CellPosition> LayerBoard::chosenCell() const {
    if (!selectedCell_) return std::nullopt;
    return CellPosition{selectedCell_->row, selectedCell_->col};
}

void LayerBoard::clearChoice() {
    deselectCurrentNcell();
}

bool LayerBoard::swapChosen(int direction) {
    if (isInputBlocked() || !startSwapInput()) return false;
    return swapChosenPiece(direction);
}

bool LayerBoard::startSwapInput() {
    if (isPropArmed) return false;
    hideHint();
    return enableExchange();
}

// A piece that is not there, is locked, waits for its power, is a block or is still moving
// cannot be chosen; a tap on it lets go of the choice.
bool LayerBoard::choosePiece(ElementsCell* piece) {
    if (!piece || piece->isLocked || piece->isNewSpecial || isBlockType(piece->eleType) ||
        piece->numberOfRunningActions() > 0) {
        deselectCurrentNcell();
        return false;
    }
    selectedNcell(piece);
    return true;
}

int LayerBoard::directionFromChoice(const ElementsCell* piece) const {
    if (!selectedCell_ || !piece) return DRAG_NONE;
    int rows = piece->row - selectedCell_->row, columns = piece->col - selectedCell_->col;
    if (columns == 0 && rows == 1) return DRAG_UP;
    if (columns == 0 && rows == -1) return DRAG_DOWN;
    if (rows == 0 && columns == 1) return DRAG_RIGHT;
    if (rows == 0 && columns == -1) return DRAG_LEFT;
    return DRAG_NONE;
}

bool LayerBoard::swapChosenPiece(int direction) {
    ElementsCell* selected = selectedCell_;
    if (!isSwappable(selected)) return false;
    ElementsCell* neighbour = getSideNormalCell(direction);
    // A neighbour still on its way from another swap would lose that swap's ending.
    if (!isSwappable(neighbour) || isMoving(neighbour)) {
        // A swap towards a neighbour that cannot swap ends the choice too; otherwise the
        // player's next touch on the piece would only let go of it.
        if (direction != DRAG_NONE) deselectCurrentNcell();
        return false;
    }
    swapFromIndex_ = index(selected->row, selected->col);
    swapToIndex_ = index(neighbour->row, neighbour->col);
    isSwapMove_ = true;
    isPlayerClear_ = true;
    comboCount_ = 0;
    cascadeClearings_ = 0;
    exchangeAction(selected, neighbour);
    deselectCurrentNcell();
    return true;
}

bool LayerBoard::enableExchange() const {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            const ElementsCell* piece = cells_[index(row, column)].get();
            if (!piece || piece->row != row || piece->col != column) return false;
        }
    }
    return true;
}

ElementsCell* LayerBoard::getSideNormalCell(int direction) const {
    if (!selectedCell_) return nullptr;
    int row = selectedCell_->row, column = selectedCell_->col;
    switch (direction) {
        case DRAG_LEFT:
            return safeGetCell(row, column - 1, false);
        case DRAG_RIGHT:
            return safeGetCell(row, column + 1, false);
        case DRAG_UP:
            return safeGetCell(row + 1, column, false);
        case DRAG_DOWN:
            return safeGetCell(row - 1, column, false);
        default:
            return nullptr;
    }
}

bool LayerBoard::canChangePosCell(const ElementsCell* a, const ElementsCell* b) {
    return a && b && !a->isLocked && !b->isLocked && canTakeSwapPart(a->eleType) &&
           canTakeSwapPart(b->eleType);
}

void LayerBoard::selectedNcell(ElementsCell* piece) {
    if (selectedCell_ == piece) return;
    if (selectedCell_) selectedCell_->cancelSelected();
    selectedCell_ = piece;
    if (piece) piece->setSelected();
}

void LayerBoard::deselectCurrentNcell() {
    if (!selectedCell_) return;
    selectedCell_->cancelSelected();
    selectedCell_ = nullptr;
}

void LayerBoard::exchangeAction(ElementsCell* a, ElementsCell* b) {
    isSpecialSwap_ = false;
    isHypercubeSwap_ = false;
    if (find5Xiao(a, b) || isSpecilAndSpecil(a, b) || findCombosIfSwitchNcell(a, b)) {
        exchangeNcellAction(a, b);
        return;
    }
    SoundManager::getInstance().playEffect("ogg/5_no_swap.ogg");
    exchangeNcellAndReverseAction(a, b);
}

static bool swapsOnBoard(const LayerBoard& board, const ElementsCell* a, const ElementsCell* b) {
    return a && b && a != b && board.cellInBoard(a->row, a->col) && board.cellInBoard(b->row, b->col);
}

// The grid changes only when the swap has landed.
void LayerBoard::exchangeNcellAction(ElementsCell* a, ElementsCell* b) {
    if (!swapsOnBoard(*this, a, b)) return;
    isSwapping_ = true;
    engine::RefPtr<ElementsCell> keepA(a), keepB(b);
    ncellMoveAction(a, getNcellPosition(b->row, b->col), kSwapSeconds);
    ncellMoveAction(b, getNcellPosition(a->row, a->col), kSwapSeconds, [this, keepA, keepB] {
        isSwapping_ = false;
        cbNcellMoveAction(keepA.get(), keepB.get());
    });
}

void LayerBoard::exchangeNcellAndReverseAction(ElementsCell* a, ElementsCell* b) {
    isSwapMove_ = false;
    if (!swapsOnBoard(*this, a, b)) return;
    engine::Vec2 towardsB = getNcellPosition(b->row, b->col);
    ncellMoveAndReverseAction(b, getNcellPosition(a->row, a->col));
    ncellMoveAndReverseAction(a, towardsB);
}

void LayerBoard::ncellMoveAction(ElementsCell* piece, engine::Vec2 target, float duration,
                                 std::function<void()> callback) {
    piece->stopActionByTag(kMoveActionTag);
    engine::FiniteActions steps{engine::EaseSineOut::create(engine::MoveTo::create(duration, target))};
    if (callback) steps.push_back(engine::CallFunc::create(std::move(callback)));
    piece->runAction(engine::Sequence::create(std::move(steps)))->setTag(kMoveActionTag);
}

// There and back. It carries the move tag too, so that a swap or a reshuffle that takes the
// piece meanwhile replaces it instead of fighting it.
void LayerBoard::ncellMoveAndReverseAction(ElementsCell* piece, engine::Vec2 target) {
    engine::Vec2 home = getNcellPosition(piece->row, piece->col);
    piece->stopActionByTag(kMoveActionTag);
    piece
        ->runAction(engine::Sequence::create(
            engine::EaseSineInOut::create(engine::MoveTo::create(kRefusedHalfSeconds, target)),
            engine::DelayTime::create(kRefusedPauseSeconds),
            engine::EaseSineInOut::create(engine::MoveTo::create(kRefusedHalfSeconds, home))))
        ->setTag(kMoveActionTag);
}

bool LayerBoard::isSwappable(const ElementsCell* piece) {
    return piece && piece->canSwap && !piece->isLocked && !piece->isNewSpecial;
}

bool LayerBoard::isSpecialPair(const ElementsCell* a, const ElementsCell* b) {
    return a && b && isSpecialModifier(a->modifier) && isSpecialModifier(b->modifier);
}

bool LayerBoard::isColourBombPair(const ElementsCell* a, const ElementsCell* b) {
    return a && b &&
           ((a->modifier == MODIFIER_HYPERCUBE && isColorType(b->eleType)) ||
            (b->modifier == MODIFIER_HYPERCUBE && isColorType(a->eleType)));
}

std::vector<SwapOption> LayerBoard::legalSwaps() const {
    std::vector<SwapOption> swaps;
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            for (int direction : {DRAG_RIGHT, DRAG_UP}) {
                const ElementsCell* a = safeGetCell(row, column, false);
                const ElementsCell* b =
                    safeGetCell(row + (direction == DRAG_UP), column + (direction == DRAG_RIGHT), false);
                if (!isSwappable(a) || !isSwappable(b)) continue;
                SwapOption swap{row, column, direction, SwapOption::Match, {}};
                // In the order the swap itself is judged.
                if (isColourBombPair(a, b)) {
                    swap.kind = SwapOption::ColourBomb;
                } else if (isSpecialPair(a, b)) {
                    swap.kind = SwapOption::TwoSpecials;
                } else {
                    swap.matchedCells = matchesIfSwapped(a, b);
                    if (swap.matchedCells.empty()) continue;
                }
                swaps.push_back(std::move(swap));
            }
        }
    }
    return swaps;
}

const ElementsCell* LayerBoard::pieceAfterSwap(const SwapOption& swap, int row, int column) const {
    int toRow = swap.row + (swap.direction == DRAG_UP) - (swap.direction == DRAG_DOWN);
    int toColumn = swap.column + (swap.direction == DRAG_RIGHT) - (swap.direction == DRAG_LEFT);
    return pieceSeen(row, column, false, index(swap.row, swap.column), index(toRow, toColumn));
}

bool LayerBoard::isSpecilAndSpecil(ElementsCell* a, ElementsCell* b) {
    bool both = isSpecialPair(a, b);
    if (both) isSpecialSwap_ = true;
    return both;
}

bool LayerBoard::find5Xiao(ElementsCell* a, ElementsCell* b) {
    isHypercubeSwap_ = isColourBombPair(a, b);
    return isHypercubeSwap_;
}

// ---------------------------------------------------------------- props

// A prop acts at the first eligible tap and costs no move.
void LayerBoard::applyArmedProp(ElementsCell* piece) {
    if (!propCanReach(piece)) return;
    cascadeClearings_ = 0;
    switch (armedProp) {
        case item::kColourBomb: {
            // Only a fruit gives the bomb its colour; any other tap leaves the prop armed.
            if (!isColorType(piece->eleType)) return;
            int colour = piece->eleType;
            piece->isMarked = true;
            piece->modifier = MODIFIER_HYPERCUBE;
            piece->setNcellRemoveTypeBaseModifer();  // shows the bomb and makes it ELE_HYPERCUBE
            explode5Xiao(colour, nullptr, piece, false);
            break;
        }
        case item::kRowAndColumnBlaster:
            piece->isMarked = true;
            piece->isNewSpecial = false;
            piece->modifier = MODIFIER_COLUMN_REMOVE;
            giveRowRemoverToNearest(piece);
            break;
        case item::kBomb:
            piece->isNewSpecial = false;
            piece->isMarked = true;
            piece->modifier = MODIFIER_EXPLOSIVE;
            break;
        case item::kHammer:
            piece->isMarked = true;
            piece->removeType = REMOVE_BY_MATCH;
            break;
        default:
            break;
    }
    if (armedProp != item::kColourBomb) {
        markExplosions();
        removeCombo();
    }
    if (delegate) delegate->onLayerBoardUpdateProps(armedProp);
    isPropArmed = false;
    selectedCell_ = nullptr;
}

// The blaster's second piece: the nearest eligible one in the row, left before right.
void LayerBoard::giveRowRemoverToNearest(const ElementsCell* piece) {
    for (int distance = 1; distance < columns_; ++distance) {
        for (int column : {piece->col - distance, piece->col + distance}) {
            ElementsCell* other = safeGetCell(piece->row, column, false);
            if (!propCanReach(other)) continue;
            other->isMarked = true;
            other->isNewSpecial = false;
            other->modifier = MODIFIER_ROW_REMOVE;
            return;
        }
    }
}
