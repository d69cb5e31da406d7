#pragma once

#include "engine/scene/scene.h"

// A play screen as busy as a full level: the game's own board for a 9 x 9 level with a dozen
// specials playing their looping effects, a colour bomb, glass, locks and the board frame, over
// the background, with the score, moves and target counters in the number fonts. The board has
// started and takes input. nullptr when the level or the assets are missing.
engine::RefPtr<engine::Scene> busyBoard(const char* levelFile);
