// Obstacles and collect targets: what a clearing does to glass, stones, clouds, locks and
// ELE_SPECIAL_NORMAL pieces, how every removal counts towards the targets and is reported, when
// the level is won, when anima areas are freed, and when stars are made and collected.
#include <algorithm>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr int kGlassEffectZ = 300;
constexpr int kObstacleEffectZ = 188;
constexpr int kLockEffectZ = 6;
constexpr int kFreedAnimaZ = 99;
constexpr float kAnimaFreeDelay = 0.12f;

// Where a node stands in world coordinates, through its parent.
engine::Vec2 worldPositionOf(const engine::Node& node) {
    return node.parent() ? node.parent()->convertToWorldSpace(node.position()) : node.position();
}

// A rectangle one unit smaller each way, so that rectangles that only touch do not intersect.
engine::Rect shrunkByOne(engine::Rect rect) {
    return {rect.origin, {rect.size.width - 1, rect.size.height - 1}};
}

}  // namespace

// ---------------------------------------------------------------- counting

void LayerBoard::updateCollectItemsNum(ElementsCell* piece, engine::Sprite* sprite, int kind) {
    if (allTargetsDone_) return;
    if (piece && collectKindOfType(piece->eleType) > 0) kind = collectKindOfType(piece->eleType);
    if (kind <= 0) return;
    const engine::Node* from = piece ? static_cast<const engine::Node*>(piece) : sprite;
    countCollectItem(kind, from ? worldPositionOf(*from) : engine::Vec2{}, sprite);
}

// The count goes down at once; the play display shows it when the flight lands.
void LayerBoard::countCollectItem(int kind, engine::Vec2 worldPoint, engine::Sprite* sprite) {
    auto item = std::find_if(collectItems_.begin(), collectItems_.end(),
                             [kind](const CollectItem& i) { return i.kind == kind; });
    if (item != collectItems_.end() && item->count > 0) {
        --item->count;
        if (delegate) delegate->onCellMoveToCollectPoint(worldPoint, kind, sprite);
    }
    bool allDone = std::all_of(collectItems_.begin(), collectItems_.end(),
                               [](const CollectItem& i) { return i.count <= 0; });
    if (!collectItems_.empty() && allDone) allTargetsDone_ = isLevelWon_ = true;
}

int LayerBoard::getItemNum(int kind) const {
    for (const CollectItem& item : collectItems_) {
        if (item.kind == kind) return item.count;
    }
    return 0;
}

// ---------------------------------------------------------------- obstacles

void LayerBoard::handleAroundCell(ElementsCell* piece) {
    if (!piece) return;
    switch (piece->eleType) {
        case ELE_CLOUD:
            judgeDiamondCloudCellTimes(piece);
            break;
        case ELE_STONE:
            judgeStoneCellTimes(piece);
            break;
        case ELE_SPECIAL_NORMAL:
            shrinkAndRemove(piece);
            showCellScore(piece, 100);
            updateCollectItemsNum(piece, nullptr, 0);
            setCell(piece->row, piece->col, nullptr);
            ++scoreStruct_.counter[SCORE_SPECIAL_NORMAL];
            break;
        default:
            break;
    }
}

// A stone takes as many hits as its level, at most one per explosion step.
void LayerBoard::judgeStoneCellTimes(ElementsCell* piece) {
    auto* stone = dynamic_cast<Stone*>(piece);
    if (!stone || stone->hitThisTurn) return;
    stone->hitThisTurn = true;
    ++scoreStruct_.counter[SCORE_STONE_HIT];
    stoneCrushEffect(stone);
    showCellScore(stone, 100);
    SoundManager::getInstance().playEffect("ogg/20_clear_stone.ogg");
    if (stone->stoneLevel >= 2) {
        stone->setStoneType(stone->stoneLevel - 1);
        return;
    }
    shrinkAndRemove(stone);
    setCell(stone->row, stone->col, nullptr);
    updateCollectItemsNum(stone, nullptr, 0);
}

// A cloud takes one hit per explosion step; only a cloud hiding a diamond counts when it goes.
void LayerBoard::judgeDiamondCloudCellTimes(ElementsCell* piece) {
    auto* cloud = dynamic_cast<Diamond*>(piece);
    if (!cloud || cloud->hitThisTurn) return;
    cloud->hitThisTurn = true;
    showCellScore(cloud, 100);
    ++scoreStruct_.counter[SCORE_CLOUD_HIT];
    diamondCrushEffect(cloud);
    if (cloud->cloudLevel >= 2) {
        SoundManager::getInstance().playEffect("ogg/21_1_stone_bomb.ogg");
        cloud->setDiamondType(cloud->cloudLevel - 1);
        return;
    }
    if (cloud->hasDiamond) {
        SoundManager::getInstance().playEffect("ogg/21_2_eye_stone.ogg");
        showCellScore(cloud, 500);
        updateCollectItemsNum(cloud, nullptr, 0);
    } else {
        SoundManager::getInstance().playEffect("ogg/21_1_stone_bomb.ogg");
    }
    shrinkAndRemove(cloud);
    setCell(cloud->row, cloud->col, nullptr);
}

void LayerBoard::stoneCrushEffect(ElementsCell* piece) {
    auto* stone = dynamic_cast<Stone*>(piece);
    const char* effect = stone && stone->stoneLevel == 1 ? "effect/play_effect_stone_type_2.csb"
                                                         : "effect/play_effect_stone_type.csb";
    playEffectOnce(effect, tiledMap_.get(), piece->position(), kObstacleEffectZ, 0.5f);
}

void LayerBoard::diamondCrushEffect(ElementsCell* piece) {
    playEffectOnce("effect/play_effect_diamond.csb", tiledMap_.get(), piece->position(), kObstacleEffectZ, 1);
}

void LayerBoard::glassCrushEffect(ElementsCell* piece) {
    playEffectOnce("effect/play_effect_glasses.csb", tiledMap_.get(), piece->position(), kGlassEffectZ, 0.5f);
}

// One layer breaks; the last one takes the glass away and may free an anima area, which the
// removal callback examines.
void LayerBoard::breakGlassLayer(ElementsCell* glass) {
    glassCrushEffect(glass);
    SoundManager::getInstance().playEffect("ogg/19_clear_glass.ogg");
    if (glass->glassLevel >= 2) {
        glass->setGlassType(glass->glassLevel - 1);
        return;
    }
    engine::RefPtr<ElementsCell> keep(glass);
    isGlassCleared_ = true;
    updateCollectItemsNum(glass, nullptr, 0);
    shrinkAndRemove(glass);
    glassCells_[index(glass->row, glass->col)] = nullptr;
}

// A lock target counts every lock that opens, besides the piece it held.
void LayerBoard::deleteSpecileNcell(ElementsCell* piece) {
    if (piece->eleType != ELE_SPECIAL_NORMAL) {
        updateCollectItemsNum(piece, nullptr, 0);
        if (piece->isLocked && !allTargetsDone_) countCollectItem(COL_LOCK, worldPositionOf(*piece), nullptr);
        playEffectOnce("effect/play_effect_lock.csb", tiledMap_.get(), piece->position(), kLockEffectZ, 0.5f);
        SoundManager::getInstance().playEffect("ogg/18_clear_lock.ogg");
        piece->setIsLock(false);
    }
    piece->removeType = REMOVE_NONE;
    piece->isMarked = false;
}

// ---------------------------------------------------------------- anima areas

// Freeing an area restarts the scan from the first one.
void LayerBoard::judgeCanCollectSeaAnima() {
    auto uncovered = [this](const engine::RefPtr<engine::Sprite>& area) {
        return area && !isAnimaCovered(*area);
    };
    for (auto area = std::find_if(animaSprites_.begin(), animaSprites_.end(), uncovered);
         area != animaSprites_.end();
         area = std::find_if(animaSprites_.begin(), animaSprites_.end(), uncovered)) {
        freeAnimaArea(*area);
        animaSprites_.erase(area);
    }
}

// The area's rectangle is its bounding box, so that a wide area (drawn turned by 90 degrees)
// is tested where it lies.
bool LayerBoard::isAnimaCovered(const engine::Sprite& area) const {
    engine::Rect areaRect = shrunkByOne(area.boundingBox());
    for (const engine::RefPtr<ElementsCell>& glass : glassCells_) {
        if (glass && shrunkByOne(glass->boundingBox()).intersects(areaRect)) return true;
    }
    return false;
}

// The area's picture gives way to a copy that the play scene flies to the targets panel.
void LayerBoard::freeAnimaArea(engine::RefPtr<engine::Sprite> area) {
    engine::Size size = area->contentSize();
    bool square = size.width * area->scaleX() == size.height * area->scaleY();
    engine::RefPtr<engine::Sprite> freed =
        engine::Sprite::createWithFrameName(square ? "special_glass_1.png" : "special_glass_2.png");
    if (!freed) {
        engine::log("level %d: the freed anima area has no picture; counted without one", level_);
        area->removeFromParent();
        ++scoreStruct_.counter[SCORE_ANIMA_FREED];
        countCollectItem(COL_ANIMA, worldPositionOf(*area), nullptr);
        return;
    }
    freed->setScaleX(area->scaleX());
    freed->setScaleY(area->scaleY());
    freed->setRotation(area->rotation());
    freed->setPosition(area->position());
    freed->setVisible(false);
    tiledMap_->addChild(freed, kFreedAnimaZ);
    runAction(engine::Sequence::create(engine::DelayTime::create(kAnimaFreeDelay),
                                       engine::CallFunc::create([this, area, freed] {
                                           area->removeFromParent();
                                           freed->setVisible(true);
                                           freed->runAction(engine::CallFunc::create([this, freed] {
                                               ++scoreStruct_.counter[SCORE_ANIMA_FREED];
                                               updateCollectItemsNum(nullptr, freed.get(), COL_ANIMA);
                                           }));
                                       })));
}

// ---------------------------------------------------------------- stars

int LayerBoard::getStarNumOnBoard() const {
    int stars = 0;
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) stars += safeGetCellType(row, column) == ELE_STAR;
    }
    return stars;
}

// While stars are still needed, one is made whenever none is on the board; in the last five
// to three moves more are made when the board holds fewer than needed.
int LayerBoard::shouldCreateStar() {
    int needed = getItemNum(COL_STAR);
    if (needed <= 0) return 0;
    int onBoard = getStarNumOnBoard();
    if (onBoard == 0) return 1;
    if (needed - onBoard <= 0 || movesLeft < 3 || movesLeft > 5) return 0;
    return static_cast<int>(static_cast<double>(needed - onBoard) / (movesLeft - 2) + 0.5);
}

// Stars are collected at the bottom of each column of the shown window: its lowest cell that
// is not a hole. Recomputed for the window as it stands, so it follows the window down a map.
void LayerBoard::setStarCollectPositions() {
    starCollectPositions_.clear();
    for (int column = 0; column < columns_; ++column) {
        for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
            if (safeGetCellType(row, column) == ELE_GAP) continue;
            starCollectPositions_.push_back(index(row, column));
            break;
        }
    }
}

bool LayerBoard::isCanJudgeShouldCollectStar() {
    setStarCollectPositions();
    bool collected = false;
    for (int column = 0; column < columns_; ++column) {
        for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
            ElementsCell* star = safeGetCell(row, column, false);
            if (!star || star->eleType != ELE_STAR ||
                std::find(starCollectPositions_.begin(), starCollectPositions_.end(), index(row, column)) ==
                    starCollectPositions_.end()) {
                continue;
            }
            engine::RefPtr<ElementsCell> keep(star);
            updateCollectItemsNum(star, nullptr, 0);
            star->removeFromParent();
            setCell(row, column, nullptr);
            collected = true;
        }
    }
    if (collected) removeCellsToGaps();
    return collected;
}
