// vintaro-levelgen: writes the game's levels, checks them, lists the curve, and calibrates the
// move budgets and star thresholds with the simulator's bot (docs/level-design.md).
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <vector>

#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

constexpr const char* kUsage =
    "usage: vintaro-levelgen [--dir DIR] [--check | --list | --calibrate [--levels A-B] [--seeds N]\n"
    "                        [--jobs N] [--assets DIR] [--work DIR]]";

// With no arguments the defaults stand and the levels are written. calibrate.assets also serves
// --check, while the other calibrate fields matter to --calibrate alone.
struct Options {
    std::string dir = VINTARO_LEVELS_DIR;
    enum { Write, Check, List, Calibrate } mode = Write;
    CalibrateOptions calibrate;
};

bool parseInt(const std::string& text, int& value) {
    std::istringstream in(text);
    // The whole text must be one positive number: "12" passes, "12x" stops at the x, "0" fails the
    // last test and a number too big for an int fails the read. value may be overwritten even when
    // the answer is false.
    return in >> value && in.peek() == EOF && value > 0;
}

// Walks the arguments once and steps past an option's value with ++i. An option that lacks its
// value, or a bad number after --seeds or --jobs, matches no branch and ends in the last else as
// an error. When several modes are given, the last one wins.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.calibrate.assets = VINTARO_LEVELGEN_DEFAULT_ASSETS;
    // The process id keeps two runs at the same time out of each other's work directory.
    o.calibrate.workDir =
        (fs::temp_directory_path() / ("vintaro-levelgen-" + std::to_string(getpid()))).string();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        bool hasValue = i + 1 < args.size();
        if (a == "--check") {
            o.mode = Options::Check;
        } else if (a == "--list") {
            o.mode = Options::List;
        } else if (a == "--calibrate") {
            o.mode = Options::Calibrate;
        } else if (a == "--dir" && hasValue) {
            o.dir = args[++i];
        } else if (a == "--assets" && hasValue) {
            o.calibrate.assets = args[++i];
        } else if (a == "--work" && hasValue) {
            o.calibrate.workDir = args[++i];
        } else if (a == "--seeds" && hasValue && parseInt(args[i + 1], o.calibrate.seeds)) {
            ++i;
        } else if (a == "--jobs" && hasValue && parseInt(args[i + 1], o.calibrate.jobs)) {
            ++i;
        } else if (a == "--levels" && hasValue) {
            std::string range = args[++i];
            // A single number is a range of itself: "40" has no dash, so both ends become 40.
            // "10-20" splits into 10 and 20, and "10-" leaves the last part empty, which parseInt
            // refuses.
            size_t dash = range.find('-');
            std::string last = dash == std::string::npos ? range : range.substr(dash + 1);
            if (!parseInt(range.substr(0, dash), o.calibrate.first) || !parseInt(last, o.calibrate.last) ||
                o.calibrate.first > o.calibrate.last || o.calibrate.last > kLevelCount) {
                error = "--levels takes A-B within 1-" + std::to_string(kLevelCount);
                return std::nullopt;
            }
        } else {
            error = "unknown or incomplete option " + a;
            return std::nullopt;
        }
    }
    return o;
}

int writeLevels(const fs::path& dir, const Inputs& inputs) {
    fs::create_directories(dir);
    int written = 0;
    for (const OutputFile& file : generateFiles(inputs)) {
        // Files that already hold the right bytes keep their modification time, and the count
        // tells how many really changed.
        if (readFileBytes(dir / file.name) == file.bytes) continue;
        // Binary mode stops any newline translation, which would make the byte comparison here and
        // in checkLevels fail.
        std::ofstream(dir / file.name, std::ios::binary) << file.bytes;
        ++written;
    }
    std::printf("%d files written to %s (%zu hand-made levels left alone)\n", written, dir.c_str(),
                inputs.handmade.size());
    return 0;
}

// The files are what the generator writes, and the game reads every level without a word.
int checkLevels(const fs::path& dir, const Inputs& inputs, const std::string& assets) {
    // The run goes on after a fault, so one check lists them all; the total just decides between
    // exit codes 0 and 1.
    int faults = 0;
    for (const OutputFile& file : generateFiles(inputs)) {
        if (readFileBytes(dir / file.name) == file.bytes) continue;
        std::printf("differs: %s\n", file.name.c_str());
        ++faults;
    }
    LevelCheck check(assets);
    for (int number = 1; number <= kLevelCount; ++number) {
        for (const std::string& line : check.problemsOf((dir / levelFileName(number)).string(), number)) {
            std::printf("refused: %s\n", line.c_str());
            ++faults;
        }
    }
    return faults == 0 ? 0 : 1;
}

std::string familiesOf(const Recipe& r) {
    std::string text;
    // One operand has to be a std::string, as two C strings cannot be joined with +. Two families
    // come out with a "+" between them, none as "plain".
    for (Family f : r.families) text += std::string(text.empty() ? "" : "+") + familyName(f);
    return text.empty() ? "plain" : text;
}

int listLevels(const Inputs& inputs) {
    std::printf("level chapter          d     size   col moves targets (kind:count)  families\n");
    for (int number = 1; number <= kLevelCount; ++number) {
        Recipe r = recipeOf(number);
        // buildLevel is handed just the number and the calibration table, so a hand-made level's
        // row shows these built figures too, with a mark at its end.
        Level level = buildLevel(number, inputs.calibration);
        std::string targets;
        for (auto [kind, count] : level.targets)
            targets += std::to_string(kind) + ":" + std::to_string(count) + " ";
        std::printf("%5d %-16s %.2f %2dx%-2d/%d %3d %5d  %-22s %s%s\n", number, familyName(r.chapter),
                    r.difficulty, level.width, level.height, level.shownRows, level.colors, level.moves,
                    targets.c_str(), familiesOf(r).c_str(),
                    inputs.handmade.count(number) ? " (hand-made)" : "");
    }
    return 0;
}

// inputs is taken by value: this copy carries the table from calibrate to the file and on to
// writeLevels.
int calibrateLevels(const Options& options, Inputs inputs) {
    fs::path dir = options.dir;
    CalibrateOptions calibrateOptions = options.calibrate;
    calibrateOptions.handmade = inputs.handmade;
    // A failure returns before this function writes to dir, so the old table and levels stay, and
    // the work directory is not removed here.
    if (!calibrate(calibrateOptions, inputs.calibration)) {
        std::cerr << "vintaro-levelgen: a playing process failed; the table is not written\n";
        return 1;
    }
    fs::create_directories(dir);
    // The table is saved first, then the levels are built from the same figures, still in memory,
    // so the two agree on disk.
    std::ofstream(dir / kCalibrationFile) << writeCalibration(inputs.calibration);
    fs::remove_all(options.calibrate.workDir);
    return writeLevels(dir, inputs);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // The braces pick the vector's iterator-pair constructor, since a char** cannot become a
    // string. argv + 1 skips the program's name.
    std::optional<Options> options = parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "vintaro-levelgen: " << error << "\n" << kUsage << "\n";
        return 1;
    }
    Inputs inputs = readInputs(options->dir);
    switch (options->mode) {
        case Options::Check:
            return checkLevels(options->dir, inputs, options->calibrate.assets);
        case Options::List:
            return listLevels(inputs);
        case Options::Calibrate:
            return calibrateLevels(*options, inputs);
        case Options::Write:
            break;
    }
    return writeLevels(options->dir, inputs);
}
