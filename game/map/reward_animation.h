#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// The coins a screen was credited with: "screens/get_coins.csb", its own animation played once,
// falling from 150 above the screen's centre to 100 below it in 1.2 s, then gone with the coins
// sound.
void runCoinsAnimation(engine::Node* screen, int z);

// The same journey for any reward layout: from `from` to `to` in 1.2 s on `screen` at z; at the
// end the node goes, the coins sound plays and `then` runs (also at once when the layout is
// missing, so a reward never depends on its picture).
void runRewardAnimation(engine::Node* screen, int z, const char* layout, engine::Vec2 from, engine::Vec2 to,
                        std::function<void()> then = {});
