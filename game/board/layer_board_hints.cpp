// Dead boards and hints: the search for every possible move, the once-a-second check that
// reshuffles a board without one (and gives the level up after five reshuffles in a row that
// did not help), and the idle hint.
#include "engine/action/actions.h"
#include "engine/base/random.h"
#include "game/board/board_effects.h"
#include "game/board/layer_board.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr int kReshufflesBeforeGivingUp = 5;
constexpr float kShuffleSeconds = 0.5f;
constexpr float kIdleSecondsBeforeHint = 4.0f;
constexpr int kNoMoreMatchZ = 6;

// Two pulses: up to `factor` times the piece's own scale and back, then a pause.
void pulse(ElementsCell* piece, float factor, float up, float down, float pause) {
    if (!piece) return;
    float scale = piece->pieceScale;
    piece->runAction(engine::Repeat::create(
        engine::Sequence::create(engine::ScaleTo::create(up, scale * factor),
                                 engine::ScaleTo::create(down, scale), engine::DelayTime::create(pause)),
        2));
}

}  // namespace

// What swapNcell does to two registered pieces, without touching their reference counts: the
// search exchanges every pair of the window twice.
void LayerBoard::exchangeForSearch(ElementsCell* a, ElementsCell* b) {
    std::swap(cells[index(a->row, a->col)], cells[index(b->row, b->col)]);
    std::swap(a->row, b->row);
    std::swap(a->col, b->col);
}

// Every pair of neighbours in the window, horizontal then vertical, row by row from the bottom.
bool LayerBoard::hasPossibleCombos(int& moveCell) {
    possibleMoves.clear();
    auto tryPair = [this](int rowP, int columnP, int rowQ, int columnQ) {
        ElementsCell* x = safeGetCell(rowP, columnP, false);
        ElementsCell* y = safeGetCell(rowQ, columnQ, false);
        int p = index(rowP, columnP), q = index(rowQ, columnQ);
        int found = -1;
        if (canChangePosCell(x, y)) {
            exchangeForSearch(x, y);
            if (hasRowCombo(rowP, columnP) || hasColumnCombo(rowP, columnP)) found = q;
            if (hasRowCombo(rowQ, columnQ) || hasColumnCombo(rowQ, columnQ)) found = p;
            exchangeForSearch(x, y);
        }
        // Two specials, or a colour bomb and a fruit, swap without a match.
        bool unlocked = x && y && !x->isLocked && !y->isLocked;
        if (unlocked && ((isSpecialModifier(x->modifier) && isSpecialModifier(y->modifier)) ||
                         (x->eleType == ELE_HYPERCUBE && isColorType(y->eleType)) ||
                         (y->eleType == ELE_HYPERCUBE && isColorType(x->eleType)))) {
            found = ShowHintData::kNoMatchSwap;
            hintPositionA = p;
            hintPositionB = q;
        }
        if (found >= 0) possibleMoves.push_back({found, hintPositionA, hintPositionB});
    };
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns; ++column) {
            if (column + 1 < columns) tryPair(row, column, row, column + 1);
            if (row + 1 < shownRowEnd()) tryPair(row, column, row + 1, column);
        }
    }
    if (possibleMoves.empty()) return false;
    const ShowHintData& move = possibleMoves[engine::rng().below(static_cast<int>(possibleMoves.size()))];
    moveCell = move.moveCell;
    hintPositionA = move.partnerA;
    hintPositionB = move.partnerB;
    possibleMoves.clear();
    return true;
}

// Besides the states every rule names, the check waits while a swap lands, a reshuffle or the
// end-of-level bonus runs, or the window scrolls: a reshuffle then would take pieces from under
// those animations, and giving up would end a level that is being won.
void LayerBoard::updateRfresh(float /*dt*/) {
    // A piece that left the scene under the finger never hears the touch end.
    if (isTouching && touchedCell && !touchedCell->isRunning()) {
        isTouching = false;
        touchedCell = nullptr;
    }
    if (isClearing || isTouching || isLevelWon || isOutOfMoves || isPropArmed || isHypercubeRunning ||
        isRefreshGivenUp || isSwapping || isRefreshing || isBonusRunning || isMapMoving) {
        return;
    }
    refresh();
}

void LayerBoard::refresh() {
    int moveCell = -1;
    if (hasPossibleCombos(moveCell)) {
        failedRefreshCount = 0;
        return;
    }
    ++failedRefreshCount;
    isRefreshing = true;
    cascadeClearings = 0;
    if (failedRefreshCount >= kReshufflesBeforeGivingUp) giveUpRefreshing();
    shuffleFruits();
    shuffleDown(cells, kShuffleSeconds, [this] { cbMarkComboAction(); });
}

void LayerBoard::giveUpRefreshing() {
    SoundManager::getInstance().playEffect("ogg/31_no_more_match.ogg");
    engine::Node* words = playEffectOnce("effects_res/effect_words_no_more_match.csb", this,
                                         {winSize.width / 2, winSize.height / 2}, kNoMoreMatchZ, 1,
                                         [this] { cbNoMoreMatchEnd(); });
    isRefreshGivenUp = true;
    // Without its word animation the level would wait for ever for that animation's end.
    if (!words) cbNoMoreMatchEnd();
}

// The level is lost at the next settle. When nothing is on its way to a settle, the board is
// examined now; otherwise the running chain ends in that examination itself.
void LayerBoard::cbNoMoreMatchEnd() {
    isOutOfMoves = true;
    if (!isClearing && !isRefreshing && !isSwapping && !isHypercubeRunning) removeAll();
}

// A random permutation of the unlocked fruits (specials included) over their cells; everything
// else keeps its cell.
void LayerBoard::shuffleFruits() {
    auto isCandidate = [](const ElementsCell* piece) {
        return piece && !piece->isLocked && isColorType(piece->eleType);
    };
    std::vector<ElementsCell*> candidates;
    for (const engine::RefPtr<ElementsCell>& piece : cells) {
        if (isCandidate(piece.get())) candidates.push_back(piece.get());
    }
    if (candidates.empty()) return;
    for (size_t slot = 0; slot < cells.size(); ++slot) {
        ElementsCell* piece = cells[slot].get();
        if (!isCandidate(piece)) continue;
        size_t pick = static_cast<size_t>(engine::rng().below(static_cast<int>(candidates.size())));
        ElementsCell* picked = candidates[pick];
        candidates.erase(candidates.begin() + static_cast<std::ptrdiff_t>(pick));
        if (picked == piece) continue;
        engine::RefPtr<ElementsCell> keep(piece);
        int row = picked->row, column = picked->col;
        setCell(piece->row, piece->col, picked);
        setCell(row, column, piece);
    }
    SoundManager::getInstance().playEffect("ogg/29_game_shuffle.ogg");
}

// While the player stays idle, a hint every four seconds, each for a move drawn anew.
void LayerBoard::updateUserSeachCellTime(float dt) {
    // Nor while the window scrolls or the bonus runs: the player cannot make the move then.
    if (isClearing || isRefreshing || isLevelWon || isOutOfMoves || isPropArmed || isMapMoving ||
        isBonusRunning) {
        idleTime = 0;
        return;
    }
    idleTime += dt;
    if (idleTime > kIdleSecondsBeforeHint) showHint();
}

void LayerBoard::showHint() {
    int moveCell = -1;
    if (!hasPossibleCombos(moveCell)) {
        hideHint();
        return;
    }
    auto pieceAt = [this](int cellIndex) -> ElementsCell* {
        return cellIndex >= 0 && cellIndex < static_cast<int>(cells.size()) ? cells[cellIndex].get()
                                                                            : nullptr;
    };
    pulse(pieceAt(hintPositionA), 1.12f, 0.15f, 0.12f, 0.07f);
    pulse(pieceAt(hintPositionB), 1.15f, 0.12f, 0.12f, 0.08f);
    if (moveCell != ShowHintData::kNoMatchSwap) pulse(pieceAt(moveCell), 1.15f, 0.12f, 0.12f, 0.08f);
    idleTime = 0;
}

// A pulse already running ends by itself.
void LayerBoard::hideHint() {
    idleTime = 0;
}
