/*
 * Turns the level numbers from 1 to kLevelCount into the contents of the levels folder and writes
 * to disk only what differs. readInputs loads the calibration table and the hand-made set,
 * generateFiles sends each number outside that set through buildLevel and writeTmx, and writeFiles
 * compares the results with the folder. The output is built wholly in memory first, so the same
 * list can be either written or just compared.
 */
#include "tools/levelgen/generate.h"

#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <istream>
#include <sstream>

#include "engine/base/log.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/tiles_image.h"
#include "tools/levelgen/tmx_writer.h"

namespace levelgen {

std::string levelFileName(int number) {
    return "level" + std::to_string(number) + ".tmx";
}

std::string readFileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

int writeFiles(const std::string& dir, const std::vector<OutputFile>& files, std::string& error) {
    std::error_code made;
    std::filesystem::create_directories(dir, made);
    if (made) {
        error = "cannot make the folder " + dir + ": " + made.message();
        return 0;
    }
    int written = 0;
    for (const OutputFile& file : files) {
        std::string path = (std::filesystem::path(dir) / file.name).string();
        // A missing file reads as empty and so differs from new content. Files that already match
        // are neither touched nor counted.
        if (readFileBytes(path) == file.bytes) continue;
        std::ofstream out(path, std::ios::binary);
        out << file.bytes;
        // Closing flushes the buffer, so a full disk shows in the state tested next; left to the
        // destructor, the failure would be lost.
        out.close();
        if (!out) {
            error = "cannot write " + path + ": " + std::strerror(errno);
            return written;
        }
        ++written;
    }
    return written;
}

Inputs readInputs(const std::string& dir) {
    Inputs inputs;
    std::ifstream calibration(std::filesystem::path(dir) / kCalibrationFile);
    std::ifstream handmade(std::filesystem::path(dir) / kHandmadeFile);
    inputs.calibration = readCalibration(calibration);
    inputs.handmade = readHandmade(handmade);
    return inputs;
}

Level buildLevel(int number, const CalibrationTable& calibration) {
    Recipe recipe = recipeOf(number);
    Level level = designLevel(recipe);
    estimateBudget(level, recipe);
    // Only moves and scores come from the table, so a changed design keeps its old calibrated
    // budget until the table is measured again.
    if (auto found = calibration.find(number); found != calibration.end()) {
        level.moves = found->second.moves;
        level.scores = found->second.scores;
    }
    return level;
}

std::vector<OutputFile> generateFiles(const Inputs& inputs) {
    std::vector<OutputFile> files = {{kTilesetFile, writeTileset()}, {kTilesImage, drawTilesImage()}};
    for (int number = 1; number <= kLevelCount; ++number) {
        if (inputs.handmade.count(number)) continue;
        files.push_back({levelFileName(number), writeTmx(buildLevel(number, inputs.calibration))});
    }
    return files;
}

std::set<int> readHandmade(std::istream& in) {
    std::set<int> levels;
    std::string line;
    for (int lineNumber = 1; std::getline(in, line); ++lineNumber) {
        // Without a '#', find gives npos and substr keeps the whole line; "12 # note" leaves "12
        // ".
        std::string text = line.substr(0, line.find('#'));
        if (text.find_first_not_of(" \t\r") == std::string::npos) continue;
        std::istringstream fields(text);
        int level = 0;
        if (!(fields >> level) || level < 1 || level > kLevelCount) {
            engine::log("handmade: line %d is not a level number from 1 to %d; skipped", lineNumber,
                        kLevelCount);
            continue;
        }
        levels.insert(level);
    }
    return levels;
}

}  // namespace levelgen
