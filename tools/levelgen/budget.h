#pragma once

#include <iosfwd>
#include <map>
#include <optional>
#include <string>

#include "tools/levelgen/curve.h"
#include "tools/levelgen/level.h"

// Move budgets and star thresholds: a heuristic estimate, replaced by the calibration table
// where the bot has played the level.
namespace levelgen {

// About how many moves a modest player needs for the level's targets.
double estimateWork(const Level& level);

// The heuristic budget and thresholds, from the work and the level's difficulty.
void estimateBudget(Level& level, const Recipe& recipe);

// One line of the calibration table: what the bot's games set for a level.
struct Calibration {
    int moves = 0;
    Scores scores;
    std::string note;  // the bot's results, kept as a comment
    // The games that set them, with that budget, and how many each player won; 0 games when
    // the line does not say. Their seeds run from firstSeed.
    int games = 0, plannerWins = 0, greedyWins = 0, firstSeed = 1;
};
using CalibrationTable = std::map<int, Calibration>;

// "level moves score_one score_two score_three score_max [games planner_wins greedy_wins
// [first_seed]]  # note"; '#' lines are comments. A faulty line is logged and skipped.
CalibrationTable readCalibration(std::istream& in);
std::string writeCalibration(const CalibrationTable& table);

}  // namespace levelgen
