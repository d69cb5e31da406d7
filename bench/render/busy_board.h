#pragma once

#include "engine/scene/scene.h"

// A play screen as busy as a full level: background and covers, 81 cell backgrounds and pieces,
// specials with looping looks, covers and locks, the board frame and the counters. Built from
// the generated assets; nullptr when they are missing.
engine::RefPtr<engine::Scene> busyBoard();
