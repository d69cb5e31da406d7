// The end-of-level bonus: once the targets are met, every special left on the board goes off,
// then every remaining move becomes a special worth 2500 that goes off in turn, and only then
// is the win reported. Also the pre-level boosters, placed on the starting board.
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "game/board/layer_board.h"
#include "game/level/level_gids.h"
#include "game/profile/items.h"
#include "game/profile/user_data.h"

namespace {

constexpr int kBonusMovePoints = 2500;
constexpr int kStillTicks = 5;
constexpr int kBatchSize = 5;
constexpr float kConversionPause = 0.5f;
constexpr float kWinDelay = 0.1f;
constexpr int kBonusWord = 1000;

bool isUnlockedFruit(const ElementsCell* piece) {
    return piece && !piece->isLocked && isColorType(piece->eleType);
}

}  // namespace

// Each step waits for the collect flights, a colour bomb's sequence and a still board; a
// conversion's pause ends in cbWaiteOver.
void LayerBoard::updateGameOverExplode(float /*dt*/) {
    if (isGameOverSent_ || isHypercubeRunning_ || !isTargetFlightArrived) return;
    switch (bonusStep_) {
        case 0:
            bonusPhase_ = 0;
            bonusStep_ = 1;
            break;
        case 1:
            // A window still scrolling down a tall map is not a still board either.
            if (isMapMoving_) settleTicks_ = 0;
            if (isMapMoving_ || !waitForStillBoard(kStillTicks)) break;
            bonusPhase_ = 1;
            bonusStep_ = 2;
            if (!isBonusAnnounced_ && delegate) delegate->onCreateComboEffect(kBonusWord);
            isBonusAnnounced_ = true;
            break;
        case 2:
            fireBonusSpecials();
            break;
        case 3:
            if (setNcellEffectCrushAndExplode()) {
                bonusPhase_ = 3;
                bonusStep_ = 4;
            } else if (bonusPhase_ == 2) {
                bonusPhase_ = 3;
                bonusStep_ = 5;
            } else if (bonusPhase_ == 4) {
                bonusPhase_ = 3;
                bonusStep_ = 1;
            }
            break;
        case 4:
            // Every tick of the pause starts one more: the first ends the pause after 0.5 s and
            // the later ones, a tick apart, let the remaining moves convert one per tick.
            runAction(engine::Sequence::create(engine::DelayTime::create(kConversionPause),
                                               engine::CallFunc::create([this] { cbWaiteOver(); })));
            break;
        case 5:
            isGameOverSent_ = true;
            runAction(engine::Sequence::create(engine::DelayTime::create(kWinDelay),
                                               engine::CallFunc::create([this] { cbGameWinAction(); })));
            break;
        default:
            break;
    }
}

// Column by column from the left, each from the top: a colour bomb goes off alone; other
// specials in batches of five, the scan ending with the column where a batch started.
void LayerBoard::fireBonusSpecials() {
    settleTicks_ = 0;
    int fired = 0;
    bool batchStarted = false;
    for (int column = 0; column < columns_ && !batchStarted; ++column) {
        for (int row = shownRowEnd() - 1; row >= shownRowBegin(); --row) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || !isSpecialModifier(piece->modifier)) continue;
            if (piece->modifier == MODIFIER_HYPERCUBE) {
                fireBonusColourBomb(piece);
                bonusPhase_ = 2;
                bonusStep_ = 1;
                return;
            }
            piece->isMarked = true;
            piece->isNewSpecial = false;
            markExplosions();
            if (++fired == kBatchSize) {
                bonusPhase_ = 2;
                bonusStep_ = 1;
                removeCombo();
                fired = 0;
                batchStarted = true;
            }
        }
    }
    if (batchStarted) return;
    bonusPhase_ = 2;
    if (fired == 0) {
        bonusStep_ = 3;
        return;
    }
    bonusStep_ = 1;
    removeCombo();
}

// A bomb that finds no piece of the colour drawn goes off on its own, so that the next scan
// does not find it again for ever.
void LayerBoard::fireBonusColourBomb(ElementsCell* bomb) {
    bool wasExploded = bomb->isExploded;
    isHypercubeRunning_ = true;
    explode5Xiao(getColorFromColorItems(), nullptr, bomb, false);
    if (bomb->isExploded && !wasExploded) return;
    bomb->isMarked = true;
    bomb->isExploded = true;
    bomb->isNewSpecial = false;
    bomb->removeType = REMOVE_BY_HYPERCUBE;
    removeCombo();
}

bool LayerBoard::setNcellEffectCrushAndExplode() {
    if (movesLeft < 1 || !hasUnlockedFruitToConvert()) return false;
    int power = level_ % 5 == 0                 ? MODIFIER_EXPLOSIVE
                : engine::rng().next() % 2 == 1 ? MODIFIER_ROW_REMOVE
                                                : MODIFIER_COLUMN_REMOVE;
    ElementsCell* piece = nullptr;
    while (!isUnlockedFruit(piece)) {
        int column = engine::rng().below(columns_);
        int row = windowBottom_ + engine::rng().below(config_.row);
        piece = safeGetCell(row, column, false);
    }
    piece->modifier = power;
    animateNewModifier(piece);
    showCellScore(piece, kBonusMovePoints);
    --movesLeft;
    score_ += kBonusMovePoints;
    if (delegate) {
        delegate->onUpdateScores(score_);
        delegate->onUpdateMoves();
    }
    return true;
}

// The conversions draw cells of the shown window until they find an unlocked fruit; without
// one they end.
bool LayerBoard::hasUnlockedFruitToConvert() const {
    for (int row = windowBottom_; row < windowBottom_ + config_.row; ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (isUnlockedFruit(safeGetCell(row, column, false))) return true;
        }
    }
    return false;
}

void LayerBoard::cbWaiteOver() {
    bonusPhase_ = 4;
    bonusStep_ = 3;
}

// The star rating compares strictly: a score equal to a threshold does not reach it.
void LayerBoard::cbGameWinAction() {
    stopTimers();
    if (!delegate) return;
    int stars = score_ > config_.score_three ? 3 : score_ > config_.score_two ? 2 : 1;
    delegate->onLayerBoardGameWin(score_, stars);
}

// ---------------------------------------------------------------- pre-level boosters

void LayerBoard::placeSelectedBoosters(std::vector<ElementsCell*>& plainFruits) {
    for (int booster : {item::kRowAndColumnBooster, item::kBombBooster, item::kColourBombBooster}) {
        if (UserData::getInstance().isOutPropsSelected(booster))
            createSelectSpecilCells(plainFruits, booster);
    }
}

// The special is a piece of the level file's own kind, made at the fruit's cell in its colour.
bool LayerBoard::createSelectSpecilCells(std::vector<ElementsCell*>& pieces, int boosterId) {
    if (pieces.empty()) return false;
    auto picked = pieces.begin() + engine::rng().below(static_cast<int>(pieces.size()));
    engine::RefPtr<ElementsCell> fruit(*picked);
    pieces.erase(picked);
    int colour = fruit->eleType;
    int gid = colour;
    switch (boosterId) {
        case item::kRowAndColumnBooster:
            gid = engine::rng().next() % 2 == 0 ? gid::columnRemover(colour) : gid::rowRemover(colour);
            break;
        case item::kBombBooster:
            gid = gid::areaBomb(colour);
            break;
        case item::kColourBombBooster:
            gid = gid::kColourBomb;
            break;
        default:
            break;
    }
    ElementsCell* special = createElementOnElementsLayer(fruit->row, fruit->col, gid);
    // The fruit leaves the scene once its successor holds the cell.
    if (!special) return false;
    fruit->removeFromParent();
    presetPositions_.push_back(index(special->row, special->col));
    addColorToVector(special->eleType);
    return true;
}
