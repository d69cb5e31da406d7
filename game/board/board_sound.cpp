#include "game/board/board_sound.h"

// The sound manager is not part of the game yet; until it is, the board plays nothing.
void playBoardSound(const std::string& /*path*/) {}
