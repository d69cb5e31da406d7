#pragma once

#include <string>

#include "tools/levelgen/generate.h"

// The curve as a picture for designers: for every level the target share of wins with its
// tolerance, what the planner and the greedy player won when it was calibrated, the moves, and
// the star thresholds, over bands for the chapters.
namespace levelgen {

// Writes the PNG; false when the file cannot be written.
bool writeReport(const std::string& file, const Inputs& inputs);

}  // namespace levelgen
