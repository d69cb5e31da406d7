// What the board is doing, for callers that only need to know whether to wait and for what.
#include "game/board/layer_board.h"

const char* boardStateName(BoardState state) {
    switch (state) {
        case BoardState::Intro:
            return "intro";
        case BoardState::Idle:
            return "idle";
        case BoardState::Swapping:
            return "swapping";
        case BoardState::Clearing:
            return "clearing";
        case BoardState::Falling:
            return "falling";
        case BoardState::ColourBomb:
            return "colourBomb";
        case BoardState::Scrolling:
            return "scrolling";
        case BoardState::Bonus:
            return "bonus";
        case BoardState::Ended:
            return "ended";
    }
    return "";
}

// The enclosing phase wins: a colour bomb's clearing is the colour bomb, the bonus's the bonus.
BoardState LayerBoard::state() const {
    if (isGameOverSent_) return BoardState::Ended;
    if (isBonusRunning_) return BoardState::Bonus;
    if (!isInputEnabled_) return BoardState::Intro;
    if (isMapMoving_) return BoardState::Scrolling;
    if (isHypercubeRunning_) return BoardState::ColourBomb;
    if (isFalling_ || isRefreshing_) return BoardState::Falling;
    if (isClearing_) return BoardState::Clearing;
    if (isSwapping_) return BoardState::Swapping;
    // The last landings bounce a little past the settle; a refused swap has no flag of its own.
    for (const engine::RefPtr<ElementsCell>& piece : cells_) {
        if (!piece) continue;
        if (piece->getActionByTag(ElementsCell::kFallActionTag)) return BoardState::Falling;
        if (piece->getActionByTag(kMoveActionTag)) return BoardState::Swapping;
    }
    return BoardState::Idle;
}
