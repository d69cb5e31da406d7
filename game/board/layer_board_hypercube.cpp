// The colour bomb: stars fly from the bomb to every piece of one colour, which is then removed
// or turned into a special, and a timed sequence waits for the board to settle and clears the
// result.
#include <cmath>

#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr int kStarZ = 99;
constexpr int kHitEffectZ = 196;
constexpr float kStarDelay = 0.01f;
constexpr float kStarFlight = 0.55f;
constexpr float kEndStepDelay = 0.2f;
constexpr float kPlainStepInterval = 0.02f;
constexpr float kSpecialStepInterval = 0.03f;
constexpr int kBatchSize = 3;
const char* const kPlainSequence = "updateExplode5XiaoNormalNcell";
const char* const kSpecialSequence = "updateExplode5XiaoNcell";

}  // namespace

void LayerBoard::explode5Xiao(int colour, ElementsCell* partner, ElementsCell* bomb, bool /*setOffByBlast*/) {
    bool fires = isColorType(colour) && bomb && bomb->modifier == MODIFIER_HYPERCUBE && !bomb->isExploded;
    bool withSpecial = fires && partner && isSpecialModifier(partner->modifier);
    std::vector<engine::RefPtr<ElementsCell>> targets;
    if (fires) targets = colourBombTargets(colour, withSpecial);
    if (targets.empty()) {
        // Whoever raised the flag for this bomb (the end-of-level bonus does) would otherwise
        // wait for a sequence that never runs.
        if (!isColourBombUnderWay()) isHypercubeRunning_ = false;
        return;
    }
    isHypercubeRunning_ = true;
    bomb->isExploded = true;
    ++pendingColourBombs;
    engine::RefPtr<ElementsCell> keepBomb(bomb);
    int partnerModifier = withSpecial ? partner->modifier : MODIFIER_NONE;
    for (size_t i = 0; i < targets.size(); ++i) {
        engine::RefPtr<ElementsCell> target = targets[i];
        bool last = i + 1 == targets.size();
        if (partnerModifier == MODIFIER_ROW_REMOVE || partnerModifier == MODIFIER_COLUMN_REMOVE) {
            SoundManager::getInstance().playEffect("ogg/12_same_line.ogg");
        } else if (partnerModifier == MODIFIER_EXPLOSIVE) {
            SoundManager::getInstance().playEffect("ogg/13_same_bomb.ogg");
        }
        launchStar(bomb, target.get(), [this, target, keepBomb, partnerModifier, withSpecial, last] {
            if (isOnBoard(target.get())) {
                playColourHit(target.get());
                if (withSpecial) {
                    convertColourTarget(target.get(), partnerModifier);
                } else {
                    fireColourTarget(target.get());
                }
            }
            if (last) scheduleColourBombEnd(keepBomb.get(), withSpecial);
        });
    }
    if (!withSpecial && partner) partner->markedByBlast = false;
}

// The pieces of the colour in the shown window, each taken out of reach of other blasts. A bomb
// with a special scans from the top row down, a plain one from the bottom up.
std::vector<engine::RefPtr<ElementsCell>> LayerBoard::colourBombTargets(int colour, bool fromTop) const {
    std::vector<engine::RefPtr<ElementsCell>> targets;
    int count = shownRowEnd() - shownRowBegin();
    for (int i = 0; i < count; ++i) {
        int row = fromTop ? shownRowEnd() - 1 - i : shownRowBegin() + i;
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || piece->eleType != colour || !piece->canCrush || piece->isExploded ||
                piece->isNewSpecial) {
                continue;
            }
            piece->isExploded = true;
            targets.push_back(piece);
        }
    }
    return targets;
}

bool LayerBoard::isOnBoard(const ElementsCell* piece) const {
    return piece && safeGetCell(piece->row, piece->col, true) == piece;
}

bool LayerBoard::isColourBombUnderWay() const {
    return pendingColourBombs > 0 || isScheduled(kPlainSequence) || isScheduled(kSpecialSequence);
}

// A star that cannot be drawn still flies, unseen, so the bomb keeps its timing.
void LayerBoard::launchStar(ElementsCell* bomb, ElementsCell* target, std::function<void()> onArrival) {
    engine::RefPtr<engine::Node> star = engine::Sprite::create("games/images_out/shootting_star_1.png");
    if (!star) star = engine::Node::create();
    engine::Vec2 from = bomb->position(), to = target->position();
    star->setPosition(from);
    star->setAnchorPoint({0.8f, 0.5f});
    star->setRotation(std::atan2(from.x - to.x, from.y - to.y) * 180 / static_cast<float>(M_PI) + 90);
    tiledMap_->addChild(star, kStarZ);
    star->runAction(engine::Sequence::create(
        engine::DelayTime::create(kStarDelay), engine::MoveTo::create(kStarFlight, to),
        engine::CallFuncN::create([arrive = std::move(onArrival)](engine::Node* node) {
            arrive();
            node->removeFromParent();
        })));
}

void LayerBoard::playColourHit(ElementsCell* target) {
    if (!isColorType(target->eleType)) return;
    playEffectOnce("effect/play_effect_color_hit.csb", tiledMap_.get(), target->position(), kHitEffectZ,
                   0.9f);
}

// A bomb swapped with a special turns the pieces of the colour into that special (a random
// remover for a remover); pieces that were special already keep their power.
void LayerBoard::convertColourTarget(ElementsCell* target, int partnerModifier) {
    target->isHypercubeTarget = true;
    if (target->modifier != MODIFIER_NONE) return;
    if (partnerModifier == MODIFIER_ROW_REMOVE || partnerModifier == MODIFIER_COLUMN_REMOVE) {
        target->modifier = engine::rng().next() % 2 == 1 ? MODIFIER_ROW_REMOVE : MODIFIER_COLUMN_REMOVE;
    } else {
        target->modifier = partnerModifier;
    }
    animateNewModifier(target);
}

// A plain bomb removes the pieces of the colour; specials among them go off at once.
void LayerBoard::fireColourTarget(ElementsCell* target) {
    target->isMarked = true;
    SoundManager::getInstance().playEffect("ogg/11_same_normal.ogg");
    target->removeType = target->modifier != MODIFIER_NONE ? target->modifier : REMOVE_BY_HYPERCUBE;
    if (target->modifier >= MODIFIER_EXPLOSIVE && target->modifier <= MODIFIER_COLUMN_REMOVE) {
        target->isExploded = false;
        explodeNcell(target->row, target->col, target->modifier);
    }
}

// Runs on the board rather than on the bomb: a bomb taken off the board meanwhile would stop
// its own actions and leave the sequence, and isHypercubeRunning, hanging.
void LayerBoard::scheduleColourBombEnd(ElementsCell* bomb, bool withSpecial) {
    engine::RefPtr<ElementsCell> keepBomb(bomb);
    runAction(engine::Sequence::create(engine::DelayTime::create(kEndStepDelay),
                                       engine::CallFunc::create([this, keepBomb, withSpecial] {
                                           colourBombEndStep(keepBomb.get(), withSpecial);
                                       })));
}

void LayerBoard::colourBombEndStep(ElementsCell* bomb, bool withSpecial) {
    --pendingColourBombs;
    bomb->isExploded = true;
    bomb->isMarked = true;
    bomb->removeType = REMOVE_BY_HYPERCUBE;
    bomb->isNewSpecial = false;
    hypercubeStep_ = 0;
    schedule([this, withSpecial](float) { updateColourBombEnd(withSpecial); },
             withSpecial ? kSpecialStepInterval : kPlainStepInterval,
             withSpecial ? kSpecialSequence : kPlainSequence);
}

// Counts the ticks the board has been still; true once there were more than `ticks`.
bool LayerBoard::waitForStillBoard(int ticks) {
    if (isClearing_) {
        settleTicks_ = 0;
        return false;
    }
    return ++settleTicks_ > ticks;
}

// The bomb's end, a step a tick: once the board has been still a few ticks, a plain bomb clears
// what it removed; one with a special fires its converted pieces a batch at a time, each batch
// cleared after a still board, and when none is left the board is cleared once more.
void LayerBoard::updateColourBombEnd(bool withSpecial) {
    if (isGameOverSent_) return;
    switch (hypercubeStep_) {
        case 0:
            settleTicks_ = 0;
            hypercubeStep_ = 1;
            break;
        case 1:
            if (waitForStillBoard(withSpecial ? 4 : 3)) hypercubeStep_ = 2;
            break;
        case 2:
            settleTicks_ = 0;
            if (!withSpecial) {
                isHypercubeRunning_ = true;
                removeCombo();
                hypercubeStep_ = 5;
            } else if (fireConvertedTargets() > 0) {
                hypercubeStep_ = 1;
                removeCombo();
            } else {
                hypercubeStep_ = 3;
            }
            break;
        case 3:
            hypercubeStep_ = 5;
            break;
        case 5:
            hypercubeStep_ = 0;
            isHypercubeRunning_ = false;
            unschedule(withSpecial ? kSpecialSequence : kPlainSequence);
            if (withSpecial) removeAll();
            break;
        default:
            break;
    }
}

// Fires the next batch of converted pieces, column by column from the left and each column from
// the top: at most three, so that every batch is cleared (and scored) once.
int LayerBoard::fireConvertedTargets() {
    int fired = 0;
    for (int column = 0; column < columns_; ++column) {
        for (int row = shownRowEnd() - 1; row >= shownRowBegin(); --row) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || !piece->isHypercubeTarget) continue;
            piece->isMarked = true;
            piece->isNewSpecial = false;
            piece->isExploded = false;
            isHypercubeRunning_ = true;
            markExplosions();
            if (++fired == kBatchSize) return fired;
        }
    }
    return fired;
}
