#pragma once

#include <set>
#include <string>

#include "tools/levelgen/budget.h"

// Calibration: the planner (bot.h) plays each level in the simulator under many seeds. The move
// budget becomes the one with which it wins the share of its games the curve asks for
// (Recipe::targetWins), within kWinTolerance, and the star thresholds come from the scores of
// its wins with that budget. The greedy player plays the same games as a second opinion.
namespace levelgen {

// How far a level's measured share of wins may lie from its target.
constexpr double kWinTolerance = 0.1;

struct Seeds {
    int first = 1, last = 100;
    int count() const { return last - first + 1; }
};

struct CalibrateOptions {
    std::string assets;   // the asset root the simulator reads the piece atlas from
    std::string workDir;  // where the level files being tried are written
    int first = 1, last = kLevelCount;
    Seeds seeds;
    // The check plays each level under the seeds of its calibration, unless seeds are given.
    bool seedsGiven = false;
    int jobs = 1;            // processes playing side by side
    std::set<int> handmade;  // not the generator's: left out
};

// The processes a run plays in: those asked for, at most one for each of the machine's `cores`
// (one when it does not say how many it has).
int jobsWithin(int asked, unsigned cores);

// Plays the levels of the range and sets their lines of `table`; the other lines are kept.
// False when a playing process failed. The work folder is removed either way.
bool calibrate(const CalibrateOptions& options, CalibrationTable& table);

// What the planner wins of the levels of the range as they are in `levelsDir`, with their own
// budgets, each under the seeds `calibrated` names for it (those of the options when it names
// none, or when they were given): a line each with its games and the planner's wins, nothing
// else.
bool measureWins(const CalibrateOptions& options, const std::string& levelsDir,
                 const CalibrationTable& calibrated, CalibrationTable& measured);

}  // namespace levelgen
