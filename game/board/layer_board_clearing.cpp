// Clearing: the fired specials' blasts, their launch effects, and the explosion step that
// removes what is marked, scores it, spends the move and hands the board to the fall.
#include "engine/action/actions.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

namespace {

// Marks pieces first and clears them later, in one timed step. explodeNcell spreads a blast
// through flags on the pieces; removeCombo then starts the launch effects and waits for the delay
// they ask for before cbBeginExplosiveAction runs its four passes. The passes share isMarked,
// isNewSpecial, creationPending and removeType on each piece, and gather their counts in
// scoreStruct_ until finishExplosionStep turns them into score and queues the fall. Removed pieces
// leave the grid at once, while their nodes stay in the scene until the crush effect is done.
constexpr int kLaunchEffectZ = 202;
constexpr int kCrushEffectZ = 6;
constexpr float kShrinkSeconds = 0.01f;
constexpr float kFallDelay = 0.32f;

const char* crushEffectOf(int type) {
    static const char* const kFruits[] = {
        "effect/play_effect_normal_red.csb",    "effect/play_effect_normal_orange.csb",
        "effect/play_effect_normal_green.csb",  "effect/play_effect_normal_blue.csb",
        "effect/play_effect_normal_yellow.csb", "effect/play_effect_normal_pink.csb",
    };
    // The offset from ELE_COLOR_1 is the index, so the table needs one entry for each colour type,
    // in the order of the constants.
    if (isColorType(type)) return kFruits[type - ELE_COLOR_1];
    return type == ELE_SPECIAL_NORMAL ? "effect/play_effect_iron.csb" : nullptr;
}

}  // namespace

void LayerBoard::removeCombo() {
    isClearing_ = true;
    // The effects start here, before the wait. When no special fired the delay is 0, and the step
    // still goes through the action.
    float delay = beforeExplosiveAction();
    runAction(engine::Sequence::create(engine::DelayTime::create(delay),
                                       engine::CallFunc::create([this] { cbBeginExplosiveAction(); })));
}

// Colour bombs are not fired here: they go off when a blast reaches them or when swapped.
void LayerBoard::markExplosions() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            // Calling this again after each newly marked piece, as the bonus does, is harmless:
            // explodeNcell returns at once for a special that has already exploded.
            if (piece && piece->isMarked && piece->modifier >= MODIFIER_EXPLOSIVE &&
                piece->modifier <= MODIFIER_COLUMN_REMOVE) {
                explodeNcell(row, column, piece->modifier);
            }
        }
    }
}

// The recursion runs to its end at once, so a whole chain is marked before the step begins.
void LayerBoard::explodeNcell(int row, int column, int type) {
    ElementsCell* piece = safeGetCell(row, column, false);
    if (!piece || !piece->canCrush || piece->isExploded || piece->isNewSpecial) return;
    // A locked piece takes the hit through deleteSpecileNcell alone: it is not marked here, and a
    // power it carries does not fire.
    if (piece->isLocked) {
        deleteSpecileNcell(piece);
        return;
    }
    // Set before the blast spreads, because this flag ends the recursion. Two row specials in one
    // row reach each other, and the second one's walk turns back at the first.
    piece->isExploded = true;
    // A piece that was already marked, for instance by a match, does not get markedByBlast, so it
    // still hits its neighbours in breakGlassAndHitNeighbours.
    if (!piece->isMarked) {
        piece->isMarked = true;
        piece->markedByBlast = true;
    }
    // A piece with a power records that power, not the blast that reached it. In a row blast a
    // plain fruit gets REMOVE_BY_ROW, but an area special gets MODIFIER_EXPLOSIVE;
    // beforeExplosiveAction knows fired specials by this equality of removeType and modifier.
    piece->removeType = piece->modifier != MODIFIER_NONE ? piece->modifier : type;
    switch (piece->modifier) {
        case MODIFIER_EXPLOSIVE:
            for (int dr = -1; dr <= 1; ++dr) {
                for (int dc = -1; dc <= 1; ++dc) {
                    if (dr != 0 || dc != 0) explodeNcell(row + dr, column + dc, REMOVE_BY_EXPLOSIVE);
                }
            }
            break;
        case MODIFIER_ROW_REMOVE:
            blastFrom(row, column - 1, 0, -1, REMOVE_BY_ROW);
            blastFrom(row, column + 1, 0, 1, REMOVE_BY_ROW);
            break;
        case MODIFIER_COLUMN_REMOVE:
            blastFrom(row - 1, column, -1, 0, REMOVE_BY_COLUMN);
            blastFrom(row + 1, column, 1, 0, REMOVE_BY_COLUMN);
            break;
        case MODIFIER_HYPERCUBE:
            // explode5Xiao receives the bomb with both flags down and decides its marking itself;
            // the colour comes from getColorFromColorItems, as there is no swapped fruit to give
            // one.
            piece->isMarked = false;
            piece->isExploded = false;
            piece->eleType = ELE_HYPERCUBE;
            explode5Xiao(getColorFromColorItems(), nullptr, piece, true);
            break;
        default:
            break;
    }
}

// Reaches every piece from a cell outwards to the edge of the shown window; empty cells are
// skipped and an ELE_SPECIAL_NORMAL piece, reached too, stops the blast.
void LayerBoard::blastFrom(int row, int column, int rowStep, int columnStep, int type) {
    for (; cellInCurShowBoard(row, column); row += rowStep, column += columnStep) {
        ElementsCell* piece = safeGetCell(row, column, false);
        if (!piece) continue;
        // Read before explodeNcell, so that the end of the blast does not depend on what that call
        // does to the piece. With such a piece at column 6, a blast going right from column 3
        // reaches 4, 5 and 6 but not 7.
        bool stops = piece->eleType == ELE_SPECIAL_NORMAL;
        explodeNcell(row, column, type);
        if (stops) return;
    }
}

// The delay before the explosion step is that of the last fired special in storage order, not
// the longest one.
float LayerBoard::beforeExplosiveAction() {
    float delay = 0;
    for (const engine::RefPtr<ElementsCell>& slot : cells_) {
        ElementsCell* piece = slot.get();
        // New specials are left out because they stay on the board, and locked ones because they
        // do not fire. A plain piece may pass this test, but the switch then leaves the delay
        // alone.
        if (!piece || !piece->isMarked || piece->isNewSpecial || piece->isLocked ||
            piece->eleType == ELE_GAP || piece->removeType != piece->modifier) {
            continue;
        }
        switch (piece->modifier) {
            case MODIFIER_EXPLOSIVE:
                SoundManager::getInstance().playEffect("ogg/10_destroy_range.ogg");
                playEffectOnce("effect/play_effect_rangeboom.csb", tiledMap_.get(), piece->position(),
                               kLaunchEffectZ, 0.85f);
                ++scoreStruct_.counter[SCORE_AREA_FIRED];
                showCellScore(piece, 240);
                // The power is spent here, so a later step does not take the piece for a fired
                // area special again.
                if (piece->eleType == ELE_CLOUD) piece->modifier = piece->removeType = MODIFIER_NONE;
                delay = 0.2f;
                break;
            case MODIFIER_ROW_REMOVE:
            case MODIFIER_COLUMN_REMOVE:
                SoundManager::getInstance().playEffect("ogg/9_destroy_line.ogg");
                cellRowOrColCrushEffect(piece,
                                        piece->modifier == MODIFIER_ROW_REMOVE ? COMBO_ROW : COMBO_COLUMN);
                ++scoreStruct_.counter[SCORE_LINE_FIRED];
                showCellScore(piece, 200);
                delay = 0.18f;
                break;
            case MODIFIER_HYPERCUBE:
                ++scoreStruct_.counter[SCORE_COLOUR_BOMB_FIRED];
                showCellScore(piece, 300);
                // Overwrites whatever came before: an area special stored ahead of this bomb asked
                // for 0.2 s, yet the step begins after 0.02 s.
                delay = 0.02f;
                break;
            default:
                break;
        }
    }
    return delay;
}

void LayerBoard::cellRowOrColCrushEffect(ElementsCell* piece, int direction) {
    engine::Node* effect = playEffectOnce("effect/play_effect_row_boom.csb", tiledMap_.get(),
                                          piece->position(), kLaunchEffectZ, 1);
    // One effect serves both directions and is turned a quarter for a column.
    if (effect && direction == COMBO_COLUMN) effect->setRotation(90);
}

// ---------------------------------------------------------------- the explosion step

void LayerBoard::cbBeginExplosiveAction() {
    // The order matters. The animation pass reads creationPending, which the glass pass clears;
    // the glass pass needs the marked pieces still in their cells, which the removal empties; and
    // the score can be reckoned only when both have counted.
    animateClearingSpecials();
    breakGlassAndHitNeighbours();
    removeMarkedPieces();
    finishExplosionStep();
}

// New specials show their power; holes that a blast or a combination marked are set right.
void LayerBoard::animateClearingSpecials() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece) continue;
            if (piece->eleType == ELE_GAP) {
                piece->isMarked = false;
                piece->modifier = MODIFIER_NONE;
                piece->removeType = REMOVE_BY_MATCH;
                piece->canSwap = piece->canCrush = false;
            } else if (piece->isNewSpecial &&
                       (piece->modifier == MODIFIER_HYPERCUBE ||
                        (isSpecialModifier(piece->modifier) &&
                         (piece->creationPending || hasMarkedNeighbourOfItsType(piece))))) {
                animateNewModifier(piece);
            }
        }
    }
}

// Each direction's walk stops at the first neighbour that is not a marked piece of the type, so
// only the four nearest neighbours can answer.
bool LayerBoard::hasMarkedNeighbourOfItsType(const ElementsCell* piece) const {
    static const int kSteps[4][2] = {{0, 1}, {0, -1}, {1, 0}, {-1, 0}};
    for (const auto& step : kSteps) {
        ElementsCell* next = safeGetCell(piece->row + step[0], piece->col + step[1], false);
        if (next && next->isMarked && !next->isNewSpecial && next->eleType == piece->eleType) return true;
    }
    return false;
}

// Pieces of a match break the glass under them and hit their neighbours; pieces reached only by
// a blast break the glass but hit nothing.
void LayerBoard::breakGlassAndHitNeighbours() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece) continue;
            // An ELE_HYPERCUBE piece passes here and can hit its neighbours, but the colour test
            // below keeps it from breaking glass.
            bool cleared = piece->isMarked && !piece->isNewSpecial && !piece->isLocked &&
                           (isColorType(piece->eleType) || piece->eleType == ELE_HYPERCUBE);
            // A pending special stays on the board, yet its cell counts as cleared, so the glass
            // under it breaks too. Dropping the flag makes this happen once per creation.
            if (!cleared && !piece->creationPending) continue;
            piece->creationPending = false;
            ElementsCell* glass = safeGetGlass(row, column);
            if (glass && isColorType(piece->eleType)) {
                // comboCount_ rises only at the end of the step, hence the + 1: the points are 100
                // while it is 0 and 300 while it is 2.
                showCellScore(glass, 100 * (comboCount_ + 1));
                ++scoreStruct_.counter[SCORE_GLASS_LAYER];
                breakGlassLayer(glass);
            }
            if (piece->markedByBlast) continue;
            static const int kNeighbours[4][2] = {{-1, 0}, {1, 0}, {0, 1}, {0, -1}};
            // A neighbour that touches two cleared pieces is handed over twice, once from each
            // side.
            for (const auto& step : kNeighbours) {
                ElementsCell* neighbour = safeGetCell(row + step[0], column + step[1], false);
                if (neighbour) handleAroundCell(neighbour);
            }
        }
    }
}

void LayerBoard::removeMarkedPieces() {
    // Walks the whole storage, not just the shown window as the passes before it do.
    for (size_t i = 0; i < cells_.size(); ++i) {
        // This reference keeps the piece alive after setCell empties its slot, since scoreRemoval
        // still reads it.
        engine::RefPtr<ElementsCell> piece = cells_[i];
        if (!piece || !piece->isMarked || piece->isNewSpecial || piece->removeType < REMOVE_BY_MATCH ||
            piece->removeType > REMOVE_NONE) {
            continue;
        }
        bool fired = piece->removeType != REMOVE_BY_MATCH && piece->removeType != REMOVE_NONE;
        // Tested before the piece's kind, so a queued power wins over removal. A piece cleared by
        // a plain match does not take it up, as it did not fire.
        if (fired && isSpecialModifier(piece->pendingModifier)) {
            takeUpPendingModifier(piece.get());
        } else if (piece->isLocked) {
            deleteSpecileNcell(piece.get());
            showCellScore(piece.get(), 100);
        } else if (piece->eleType == ELE_STONE) {
            judgeStoneCellTimes(piece.get());
        } else if (piece->eleType == ELE_CLOUD) {
            judgeDiamondCloudCellTimes(piece.get());
        } else if (piece->eleType != ELE_GAP) {
            updateCollectItemsNum(piece.get(), nullptr, 0);
            shrinkAndRemove(piece.get());
            // The cell is free at once, so the fall sees a hole while the node is still playing
            // its effect.
            setCell(piece->row, piece->col, nullptr);
            scoreRemoval(piece.get());
        }
    }
}

// A special that fired with a second power queued stays, and turns into that power.
void LayerBoard::takeUpPendingModifier(ElementsCell* piece) {
    piece->removeSpecilCsb();
    piece->modifier = piece->pendingModifier;
    // Keeps the piece through the passes that follow, even if its mark is still up: explodeNcell
    // and removeMarkedPieces both skip new specials.
    piece->isNewSpecial = true;
    piece->creationPending = true;
    piece->pendingModifier = MODIFIER_NONE;
    piece->tookSecondPower = true;
    animateNewModifier(piece);
}

void LayerBoard::scoreRemoval(ElementsCell* piece) {
    // The counters feed the score; the numbers given to showCellScore are not added to score_
    // here. Blast points are fixed, while match points grow with the combo: 10 at comboCount_ 0,
    // 30 at 2.
    switch (piece->removeType) {
        case REMOVE_BY_EXPLOSIVE:
            ++scoreStruct_.counter[SCORE_AREA_BLASTED];
            showCellScore(piece, 20);
            break;
        case REMOVE_BY_ROW:
        case REMOVE_BY_COLUMN:
            ++scoreStruct_.counter[SCORE_LINE_BLASTED];
            showCellScore(piece, 15);
            break;
        case REMOVE_BY_HYPERCUBE:
            ++scoreStruct_.counter[SCORE_COLOUR_BOMBED];
            showCellScore(piece, 25);
            break;
        default:
            ++scoreStruct_.counter[SCORE_MATCHED];
            showCellScore(piece, 10 * (comboCount_ + 1));
            break;
    }
}

// The move is spent once per swap, when its first clearing is scored.
void LayerBoard::finishExplosionStep() {
    // Raised before reckonScore, which therefore gets the same comboCount_ + 1 that the passes
    // used for their points.
    ++comboCount_;
    if (delegate && isSwapMove_) {
        --movesLeft;
        delegate->onUpdateMoves();
        if (movesLeft <= 0 && !isLevelWon_) isOutOfMoves_ = true;
    }
    // Clearings that follow from the fall, and those of the end bonus, find the flag down and cost
    // no move.
    isSwapMove_ = false;
    score_ += reckonScore(comboCount_);
    if (delegate) delegate->onUpdateScores(score_);
    // Emptied only after reckonScore has run, so that the next clearing does not count these
    // removals again.
    initScoreStruct();
    runAction(engine::Sequence::create(engine::DelayTime::create(kFallDelay),
                                       engine::CallFunc::create([this] { cbShuffleDownAction(); })));
}

// ---------------------------------------------------------------- removing pieces

void LayerBoard::shrinkAndRemove(ElementsCell* piece) {
    piece->runAction(engine::Sequence::create(
        engine::ScaleTo::create(kShrinkSeconds, 0.01f),
        engine::CallFuncN::create([this](engine::Node* node) { cbRemoveNcellAction(node); })));
}

void LayerBoard::cbRemoveNcellAction(engine::Node* node) {
    engine::RefPtr<ElementsCell> piece(dynamic_cast<ElementsCell*>(node));
    if (!piece) return;
    // The selection must not go on pointing at a piece that is leaving the board.
    if (piece.get() == selectedCell_) selectedCell_ = nullptr;
    cellNormalCrushEffect(piece.get());
    // The flag is taken down by the first piece to get here, so one clearing of the glass leads to
    // one check, however many pieces vanish with it.
    if (isGlassCleared_) {
        isGlassCleared_ = false;
        judgeCanCollectSeaAnima();
    }
}

// The piece leaves the scene with its crush effect's last frame, or at once without one.
void LayerBoard::cellNormalCrushEffect(ElementsCell* piece) {
    const char* effect = crushEffectOf(piece->eleType);
    if (!effect) {
        piece->removeFromParent();
        return;
    }
    SoundManager::getInstance().playEffect(piece->eleType == ELE_SPECIAL_NORMAL ? "ogg/17_clear_iron.ogg"
                                                                                : "ogg/4_clear_normal.ogg");
    // The callback holds its own reference, because the grid has already let the piece go. If no
    // effect could be started the callback cannot be relied on, and the piece is removed directly.
    engine::RefPtr<ElementsCell> keep(piece);
    if (!playEffectOnce(effect, tiledMap_.get(), piece->position(), kCrushEffectZ, 0.5f,
                        [keep] { keep->removeFromParent(); })) {
        piece->removeFromParent();
    }
}
