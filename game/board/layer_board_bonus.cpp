// The end-of-level bonus: once the targets are met, every special left on the board goes off,
// then every remaining move becomes a special worth 2500 that goes off in turn, and only then
// is the win reported. Also the pre-level boosters, placed on the starting board.
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "game/board/layer_board.h"
#include "game/level/level_gids.h"
#include "game/profile/user_data.h"

namespace {

constexpr int kBonusMovePoints = 2500;
constexpr int kStillTicks = 5;
constexpr int kBatchSize = 5;
constexpr float kConversionPause = 0.5f;
constexpr float kWinDelay = 0.1f;
constexpr int kBonusWord = 1000;

constexpr int kRowAndColumnBooster = 1005;
constexpr int kBombBooster = 1006;
constexpr int kColourBombBooster = 1007;

bool isUnlockedFruit(const ElementsCell* piece) {
    return piece && !piece->isLocked && isColorType(piece->eleType);
}

}  // namespace

// Each step waits for the collect flights, a colour bomb's sequence and a still board; a
// conversion's pause ends in cbWaiteOver.
void LayerBoard::updateGameOverExplode(float /*dt*/) {
    if (isGameOverSent || isHypercubeRunning || !isTargetFlightArrived) return;
    switch (bonusStep) {
        case 0:
            bonusPhase = 0;
            bonusStep = 1;
            break;
        case 1:
            // A window still scrolling down a tall map is not a still board either.
            if (isMapMoving) settleTicks = 0;
            if (isMapMoving || !waitForStillBoard(kStillTicks)) break;
            bonusPhase = 1;
            bonusStep = 2;
            if (!isBonusAnnounced && delegate) delegate->onCreateComboEffect(kBonusWord);
            isBonusAnnounced = true;
            break;
        case 2:
            fireBonusSpecials();
            break;
        case 3:
            if (setNcellEffectCrushAndExplode()) {
                bonusPhase = 3;
                bonusStep = 4;
            } else if (bonusPhase == 2) {
                bonusPhase = 3;
                bonusStep = 5;
            } else if (bonusPhase == 4) {
                bonusPhase = 3;
                bonusStep = 1;
            }
            break;
        case 4:
            // Every tick of the pause starts one more: the first ends the pause after 0.5 s and
            // the later ones, a tick apart, let the remaining moves convert one per tick.
            runAction(engine::Sequence::create(engine::DelayTime::create(kConversionPause),
                                               engine::CallFunc::create([this] { cbWaiteOver(); })));
            break;
        case 5:
            isGameOverSent = true;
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
    settleTicks = 0;
    int fired = 0;
    bool batchStarted = false;
    for (int column = 0; column < columns && !batchStarted; ++column) {
        for (int row = shownRowEnd() - 1; row >= shownRowBegin(); --row) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || !isSpecialModifier(piece->modifier)) continue;
            if (piece->modifier == MODIFIER_HYPERCUBE) {
                fireBonusColourBomb(piece);
                bonusPhase = 2;
                bonusStep = 1;
                return;
            }
            piece->isMarked = true;
            piece->isNewSpecial = false;
            markExplosions();
            if (++fired == kBatchSize) {
                bonusPhase = 2;
                bonusStep = 1;
                removeCombo();
                fired = 0;
                batchStarted = true;
            }
        }
    }
    if (batchStarted) return;
    bonusPhase = 2;
    if (fired == 0) {
        bonusStep = 3;
        return;
    }
    bonusStep = 1;
    removeCombo();
}

// A bomb that finds no piece of the colour drawn goes off on its own, so that the next scan
// does not find it again for ever.
void LayerBoard::fireBonusColourBomb(ElementsCell* bomb) {
    bool wasExploded = bomb->isExploded;
    isHypercubeRunning = true;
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
    int power = level % 5 == 0                  ? MODIFIER_EXPLOSIVE
                : engine::rng().next() % 2 == 1 ? MODIFIER_ROW_REMOVE
                                                : MODIFIER_COLUMN_REMOVE;
    ElementsCell* piece = nullptr;
    while (!isUnlockedFruit(piece)) {
        int column = engine::rng().below(columns);
        int row = windowBottom + engine::rng().below(config.row);
        piece = safeGetCell(row, column, false);
    }
    piece->modifier = power;
    animateNewModifier(piece);
    showCellScore(piece, kBonusMovePoints);
    --movesLeft;
    score += kBonusMovePoints;
    if (delegate) {
        delegate->onUpdateScores(score);
        delegate->onUpdateMoves();
    }
    return true;
}

// The conversions draw cells of the shown window until they find an unlocked fruit; without
// one they end.
bool LayerBoard::hasUnlockedFruitToConvert() const {
    for (int row = windowBottom; row < windowBottom + config.row; ++row) {
        for (int column = 0; column < columns; ++column) {
            if (isUnlockedFruit(safeGetCell(row, column, false))) return true;
        }
    }
    return false;
}

void LayerBoard::cbWaiteOver() {
    bonusPhase = 4;
    bonusStep = 3;
}

// The star rating compares strictly: a score equal to a threshold does not reach it.
void LayerBoard::cbGameWinAction() {
    stopTimers();
    if (!delegate) return;
    int stars = score > config.score_three ? 3 : score > config.score_two ? 2 : 1;
    delegate->onLayerBoardGameWin(score, stars);
}

// ---------------------------------------------------------------- pre-level boosters

void LayerBoard::placeSelectedBoosters(std::vector<ElementsCell*>& plainFruits) {
    for (int booster : {kRowAndColumnBooster, kBombBooster, kColourBombBooster}) {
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
        case kRowAndColumnBooster:
            gid = engine::rng().next() % 2 == 0 ? gid::columnRemover(colour) : gid::rowRemover(colour);
            break;
        case kBombBooster:
            gid = gid::areaBomb(colour);
            break;
        case kColourBombBooster:
            gid = gid::kColourBomb;
            break;
        default:
            break;
    }
    ElementsCell* special = createElementOnElementsLayer(fruit->row, fruit->col, gid);
    // The fruit leaves the scene once its successor holds the cell.
    if (!special) return false;
    fruit->removeFromParent();
    presetPositions.push_back(index(special->row, special->col));
    addColorToVector(special->eleType);
    return true;
}
