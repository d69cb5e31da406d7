#pragma once

// What the board is doing, as LayerBoard::state() answers: one question in place of a handful
// of flags. The phases follow the turn cycle.
enum class BoardState {
    Intro,       // play has not begun: the board is built, or a tall map scrolls its top into view
    Idle,        // the player may swap, tap a piece or use a prop
    Swapping,    // a swap is on its way (there and back again, when refused)
    Clearing,    // matched and blasted pieces are going
    Falling,     // pieces fall and new ones drop in, or a dead board is reshuffled
    ColourBomb,  // a colour bomb's stars fly, or its sequence clears what they reached
    Scrolling,   // the window moves down a tall map
    Bonus,       // the end-of-level bonus fires what is left
    Ended,       // game over or the win is reported (a resume after extra moves plays on)
};

// "intro", "idle", "swapping", "clearing", "falling", "colourBomb", "scrolling", "bonus", "ended".
const char* boardStateName(BoardState state);
