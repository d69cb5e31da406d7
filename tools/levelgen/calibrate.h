#pragma once

#include <set>
#include <string>

#include "tools/levelgen/budget.h"

// Calibration: the bot (bot.h) plays each level in the simulator under several seeds. The
// move budget becomes what the bot needs to win the share of its games the level's place on the
// curve asks for, and the star thresholds come from the scores it reaches with that budget.
namespace levelgen {

struct CalibrateOptions {
    std::string assets;   // the asset root the simulator reads the piece atlas from
    std::string workDir;  // where the level files being tried are written
    int first = 1, last = kLevelCount;
    int seeds = 12;
    int jobs = 1;            // processes playing side by side
    std::set<int> handmade;  // not the generator's: left out
};

// The share of its games the bot must win: most early, fewer on the peaks of the curve.
double requiredWins(const Recipe& recipe);

// Plays the levels of the range and sets their lines of `table`; the other lines are kept.
// False when a playing process failed.
bool calibrate(const CalibrateOptions& options, CalibrationTable& table);

}  // namespace levelgen
