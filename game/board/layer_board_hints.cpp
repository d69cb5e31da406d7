// Dead boards and hints: the search for every possible move, the once-a-second check that
// reshuffles a board without one (and gives the level up after five reshuffles in a row that
// did not help), and the idle hint.
#include "engine/action/actions.h"
#include "engine/base/motion.h"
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
        engine::Sequence::create(engine::ScaleTo::create(up, scale * engine::decorativeScale(factor)),
                                 engine::ScaleTo::create(down, scale), engine::DelayTime::create(pause)),
        2));
}

}  // namespace

// Every pair of neighbours in the window, horizontal then vertical, row by row from the bottom,
// each tried as if its two pieces had swapped.
std::vector<ShowHintData> LayerBoard::possibleMoves() const {
    std::vector<ShowHintData> moves;
    auto tryPair = [&](int rowP, int columnP, int rowQ, int columnQ) {
        ElementsCell* x = safeGetCell(rowP, columnP, false);
        ElementsCell* y = safeGetCell(rowQ, columnQ, false);
        int p = index(rowP, columnP), q = index(rowQ, columnQ);
        ShowHintData move;
        // A cell makes a triple along its row, or else along its column; the last pair of
        // partners found is the hint's.
        auto tripleAt = [&](int row, int column) {
            auto partners = lineTriple(row, column, 0, 1, p, q);
            if (!partners) partners = lineTriple(row, column, 1, 0, p, q);
            if (partners) std::tie(move.partnerA, move.partnerB) = *partners;
            return partners.has_value();
        };
        if (canChangePosCell(x, y)) {
            if (tripleAt(rowP, columnP)) move.moveCell = q;
            if (tripleAt(rowQ, columnQ)) move.moveCell = p;
        }
        // Two specials, or a colour bomb and a fruit, swap without a match.
        bool unlocked = x && y && !x->isLocked && !y->isLocked;
        if (unlocked && ((isSpecialModifier(x->modifier) && isSpecialModifier(y->modifier)) ||
                         (x->eleType == ELE_HYPERCUBE && isColorType(y->eleType)) ||
                         (y->eleType == ELE_HYPERCUBE && isColorType(x->eleType)))) {
            move = {ShowHintData::kNoMatchSwap, p, q};
        }
        if (move.moveCell >= 0) moves.push_back(move);
    };
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            if (column + 1 < columns_) tryPair(row, column, row, column + 1);
            if (row + 1 < shownRowEnd()) tryPair(row, column, row + 1, column);
        }
    }
    return moves;
}

// A move drawn at random leaves its cells in the hint positions.
bool LayerBoard::hasPossibleCombos(int& moveCell) {
    std::vector<ShowHintData> moves = possibleMoves();
    if (moves.empty()) return false;
    const ShowHintData& move = moves[engine::rng().below(static_cast<int>(moves.size()))];
    moveCell = move.moveCell;
    hintPositionA_ = move.partnerA;
    hintPositionB_ = move.partnerB;
    return true;
}

// Besides the states every rule names, the check waits while a swap lands, a reshuffle or the
// end-of-level bonus runs, or the window scrolls: a reshuffle then would take pieces from under
// those animations, and giving up would end a level that is being won.
void LayerBoard::updateRfresh(float /*dt*/) {
    // A piece that left the scene under the finger never hears the touch end.
    if (isTouching_ && touchedCell_ && !touchedCell_->isRunning()) {
        isTouching_ = false;
        touchedCell_ = nullptr;
    }
    if (isClearing_ || isTouching_ || isLevelWon_ || isOutOfMoves_ || isPropArmed || isHypercubeRunning_ ||
        isRefreshGivenUp_ || isSwapping_ || isRefreshing_ || isBonusRunning_ || isMapMoving_) {
        return;
    }
    refresh();
}

void LayerBoard::refresh() {
    int moveCell = -1;
    if (hasPossibleCombos(moveCell)) {
        failedRefreshCount_ = 0;
        return;
    }
    ++failedRefreshCount_;
    isRefreshing_ = true;
    cascadeClearings_ = 0;
    if (failedRefreshCount_ >= kReshufflesBeforeGivingUp) giveUpRefreshing();
    shuffleFruits();
    shuffleDown(cells_, kShuffleSeconds, [this] { cbMarkComboAction(); });
}

void LayerBoard::giveUpRefreshing() {
    SoundManager::getInstance().playEffect("ogg/31_no_more_match.ogg");
    engine::Node* words = playEffectOnce("effects_res/effect_words_no_more_match.csb", this,
                                         {winSize_.width / 2, winSize_.height / 2}, kNoMoreMatchZ, 1,
                                         [this] { cbNoMoreMatchEnd(); });
    isRefreshGivenUp_ = true;
    // Without its word animation the level would wait for ever for that animation's end.
    if (!words) cbNoMoreMatchEnd();
}

// The level is lost at the next settle. When nothing is on its way to a settle, the board is
// examined now; otherwise the running chain ends in that examination itself.
void LayerBoard::cbNoMoreMatchEnd() {
    isOutOfMoves_ = true;
    if (!isClearing_ && !isRefreshing_ && !isSwapping_ && !isHypercubeRunning_) removeAll();
}

// A random permutation of the unlocked fruits (specials included) over their cells; everything
// else keeps its cell.
void LayerBoard::shuffleFruits() {
    auto isCandidate = [](const ElementsCell* piece) {
        return piece && !piece->isLocked && isColorType(piece->eleType);
    };
    std::vector<ElementsCell*> candidates;
    for (const engine::RefPtr<ElementsCell>& piece : cells_) {
        if (isCandidate(piece.get())) candidates.push_back(piece.get());
    }
    if (candidates.empty()) return;
    for (size_t slot = 0; slot < cells_.size(); ++slot) {
        ElementsCell* piece = cells_[slot].get();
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
    if (isClearing_ || isRefreshing_ || isLevelWon_ || isOutOfMoves_ || isPropArmed || isMapMoving_ ||
        isBonusRunning_) {
        idleTime_ = 0;
        return;
    }
    idleTime_ += dt;
    if (idleTime_ > kIdleSecondsBeforeHint) showHint();
}

void LayerBoard::showHint() {
    int moveCell = -1;
    if (!hasPossibleCombos(moveCell)) {
        hideHint();
        return;
    }
    auto pieceAt = [this](int cellIndex) -> ElementsCell* {
        return cellIndex >= 0 && cellIndex < static_cast<int>(cells_.size()) ? cells_[cellIndex].get()
                                                                             : nullptr;
    };
    pulse(pieceAt(hintPositionA_), 1.12f, 0.15f, 0.12f, 0.07f);
    pulse(pieceAt(hintPositionB_), 1.15f, 0.12f, 0.12f, 0.08f);
    if (moveCell != ShowHintData::kNoMatchSwap) pulse(pieceAt(moveCell), 1.15f, 0.12f, 0.12f, 0.08f);
    idleTime_ = 0;
}

// A pulse already running ends by itself.
void LayerBoard::hideHint() {
    idleTime_ = 0;
}
