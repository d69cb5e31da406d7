#pragma once

#include <cstdint>
#include <string>

// The calibration bot: a modest player. Most of the time it makes the swap that does the most
// for the targets at once (glass under the match, obstacles beside it, fruits of a target
// colour, a special); now and then any swap that makes a match.
namespace levelgen {

struct Game {
    bool won = false;
    bool stuck = false;  // the board never settled, or no swap was left for long
    int score = 0;
    int movesUsed = 0;  // up to the targets' completion when won, else all of them
};

// One game on the simulator, replayed exactly by its seed. The simulator keeps its player
// profile, with no booster selected, in `profileDir`.
Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets,
              const std::string& profileDir);

}  // namespace levelgen
