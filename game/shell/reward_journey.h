#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
}

// A reward's layout (coins, moves) crossing a screen: added at `from` on `screen` at z, its own
// animation played once, it moves to `to` in 1.2 s, goes, and then `arrived` runs. Without its
// picture an empty node makes the same journey, so a reward still takes its time and still ends.
void runRewardJourney(engine::Node* screen, int z, const char* layout, engine::Vec2 from, engine::Vec2 to,
                      std::function<void()> arrived);
