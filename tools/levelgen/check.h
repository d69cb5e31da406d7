#pragma once

#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"

// The level check: what the game itself says about a level file as it builds the board.
namespace levelgen {

// Builds levels off screen, on an engine of its own while it lives, with the game's assets (the
// piece atlas) under `assets`.
class LevelCheck {
public:
    explicit LevelCheck(const std::string& assets);

    // The game's lines about the level, each naming the file: a value it replaces or leaves
    // out, or why it cannot read the file at all. Empty for a sound level.
    std::vector<std::string> problemsOf(const std::string& file, int number);

private:
    engine::HeadlessBackend backend_;
};

}  // namespace levelgen
