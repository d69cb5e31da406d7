#pragma once

#include <set>
#include <string>

#include "tools/levelgen/budget.h"

// Calibration: a simple bot plays each level in the simulator under several seeds; its games
// set the move budget (raised until the bot wins often enough) and the star thresholds.
namespace levelgen {

struct CalibrateOptions {
    std::string assets;   // the asset root the simulator reads the piece atlas from
    std::string workDir;  // where the level files being tried are written
    int first = 1, last = kLevelCount;
    int seeds = 8;
    int jobs = 1;            // processes playing side by side
    std::set<int> handmade;  // not the generator's: left out
};

struct Game {
    bool won = false;
    bool stuck = false;  // the board never settled, or no swap was left for long
    int score = 0;
    int movesLeftAtWin = 0;
};

// One game of the bot: random swaps among those that make a match (or combine specials).
Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets);

// Plays the levels of the range and sets their lines of `table`; the other lines are kept.
// False when a playing process failed.
bool calibrate(const CalibrateOptions& options, CalibrationTable& table);

}  // namespace levelgen
