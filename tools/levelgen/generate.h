#pragma once

#include <iosfwd>
#include <set>
#include <string>
#include <vector>

#include "tools/levelgen/budget.h"
#include "tools/levelgen/level.h"

namespace levelgen {

struct OutputFile {
    std::string name;  // in the levels folder
    std::string bytes;
};

// What the generator takes besides its own rules: the bot's table, and the levels that
// designers made by hand, which it leaves alone.
struct Inputs {
    CalibrationTable calibration;
    std::set<int> handmade;
};

// The inputs kept in the levels folder; missing files read as empty.
Inputs readInputs(const std::string& dir);

// A level with its budget: the calibration table's where it has the level, else the estimate.
Level buildLevel(int number, const CalibrationTable& calibration);

// Every file of the levels folder the generator owns: the tileset, its picture and the levels
// that are not hand-made. The same bytes on every run.
std::vector<OutputFile> generateFiles(const Inputs& inputs);

// "handmade.txt": one level number a line; '#' starts a comment. A faulty line is logged.
std::set<int> readHandmade(std::istream& in);

// A file's bytes; empty when it cannot be read.
std::string readFileBytes(const std::string& path);

// Writes the files whose bytes `dir` does not hold yet, making the folder if it is missing, and
// stops at the first that cannot be written, with the reason in `error`. The files written.
int writeFiles(const std::string& dir, const std::vector<OutputFile>& files, std::string& error);

constexpr const char* kCalibrationFile = "calibration.txt";
constexpr const char* kHandmadeFile = "handmade.txt";
std::string levelFileName(int number);

}  // namespace levelgen
