// vintaro-levelgen: writes the game's levels, checks them, lists the curve, and calibrates the
// move budgets and star thresholds with the simulator's bot (docs/level-design.md).
#include <unistd.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <iostream>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/report.h"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

constexpr const char* kUsage =
    "usage: vintaro-levelgen [--dir DIR] [--list | --report FILE |\n"
    "                        (--check | --calibrate) [--levels A-B] [--seeds N | A-B] [--jobs N]\n"
    "                        [--assets DIR] [--work DIR]]";

// The calibrate part serves --check as well as --calibrate: both play games with its seeds,
// levels, jobs and folders.
struct Options {
    std::string dir = VINTARO_LEVELS_DIR;
    enum { Write, Check, List, Calibrate, Report } mode = Write;
    CalibrateOptions calibrate;
    std::string report;  // the picture --report writes
};

// The whole text must be one positive number: "12" passes, while "12x" fails at the peek and "0"
// at the last test. A failed call may still have changed `value`, so callers must not use it then.
bool parseInt(const std::string& text, int& value) {
    std::istringstream in(text);
    return in >> value && in.peek() == EOF && value > 0;
}

// "A-B", or "N": N alone when `oneFrom` is 0, else oneFrom to N.
bool parseRange(const std::string& range, int oneFrom, int& first, int& last) {
    // A leading dash leaves an empty first half, which parseInt refuses, so "-5" is an error and
    // not a negative number.
    size_t dash = range.find('-');
    if (dash == std::string::npos) {
        if (!parseInt(range, last)) return false;
        // "50" becomes 1 to 50 for --seeds, which passes 1, but 50 to 50 for --levels, which
        // passes 0.
        first = oneFrom > 0 ? oneFrom : last;
        return true;
    }
    return parseInt(range.substr(0, dash), first) && parseInt(range.substr(dash + 1), last) && first <= last;
}

// Options apply from left to right, so a repeated option, or a second mode, replaces the earlier
// one. On nullopt the reason is in `error`.
std::optional<Options> parseOptions(const std::vector<std::string>& args, std::string& error) {
    Options o;
    o.calibrate.assets = VINTARO_LEVELGEN_DEFAULT_ASSETS;
    // The process id keeps two runs at the same time from sharing a default work folder.
    o.calibrate.workDir =
        (fs::temp_directory_path() / ("vintaro-levelgen-" + std::to_string(getpid()))).string();
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string& a = args[i];
        // An option that needs a value but comes last matches none of its branches and falls
        // through to the error at the end.
        bool hasValue = i + 1 < args.size();
        if (a == "--check") {
            o.mode = Options::Check;
        } else if (a == "--list") {
            o.mode = Options::List;
        } else if (a == "--calibrate") {
            o.mode = Options::Calibrate;
        } else if (a == "--report" && hasValue) {
            o.mode = Options::Report;
            o.report = args[++i];
        } else if (a == "--dir" && hasValue) {
            o.dir = args[++i];
        } else if (a == "--assets" && hasValue) {
            o.calibrate.assets = args[++i];
        } else if (a == "--work" && hasValue) {
            o.calibrate.workDir = args[++i];
        } else if (a == "--seeds" && hasValue) {
            o.calibrate.seedsGiven = true;
            if (!parseRange(args[++i], 1, o.calibrate.seeds.first, o.calibrate.seeds.last)) {
                error = "--seeds takes N (seeds 1 to N) or A-B";
                return std::nullopt;
            }
        } else if (a == "--jobs" && hasValue && parseInt(args[i + 1], o.calibrate.jobs)) {
            // The value was already parsed in the condition, so a bad number never gets here but
            // ends in the error branch; only the index has to move on.
            ++i;
        } else if (a == "--levels" && hasValue) {
            // parseRange already ensures that first is at least 1 and not above last, so only the
            // upper end is left to test.
            if (!parseRange(args[++i], 0, o.calibrate.first, o.calibrate.last) ||
                o.calibrate.last > kLevelCount) {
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

// Success is judged by `error`, not by the count, because 0 files written is normal when the
// folder is up to date. After a failure the printed count still tells how many files were replaced
// before it.
int writeLevels(const fs::path& dir, const Inputs& inputs) {
    std::string error;
    int written = writeFiles(dir.string(), generateFiles(inputs), error);
    std::printf("%d files written to %s (%zu hand-made levels left alone)\n", written, dir.c_str(),
                inputs.handmade.size());
    if (error.empty()) return 0;
    std::cerr << "vintaro-levelgen: " << error << "\n";
    return 1;
}

// The planner's share of wins of every level lies within the tolerance of the curve's target.
int checkWins(const Options& options, const Inputs& inputs) {
    CalibrateOptions calibrateOptions = options.calibrate;
    // The hand-made set is read from the levels folder after the options are parsed, so it has to
    // be copied in here.
    calibrateOptions.handmade = inputs.handmade;
    CalibrationTable measured;
    if (!measureWins(calibrateOptions, options.dir, inputs.calibration, measured)) {
        std::printf("a playing process failed\n");
        // Counts as one fault, since checkLevels adds this result to its own total.
        return 1;
    }
    int faults = 0;
    for (const auto& [number, m] : measured) {
        // Shares run from 0 to 1, and the cast avoids an integer division: 30 wins in 50 games
        // give 0.6, which is 0.05 off a target of 0.65.
        double wins = m.plannerWins / double(m.games), target = recipeOf(number).targetWins;
        if (std::abs(wins - target) <= kWinTolerance) continue;
        std::printf(
            "off target: level %d: the planner wins %d of %d games (%.0f %%) with %d moves; the target is "
            "%.0f %% ± %.0f\n",
            number, m.plannerWins, m.games, 100 * wins, m.moves, 100 * target, 100 * kWinTolerance);
        ++faults;
    }
    std::printf("%zu levels played: %zu within %.0f points of their target\n", measured.size(),
                measured.size() - faults, 100 * kWinTolerance);
    // This is a number of faults, not an exit status; the caller turns the sum into one.
    return faults;
}

// The files are what the generator writes, the game reads every level without a word, and the
// planner wins each about as often as the curve says.
int checkLevels(const Options& options, const Inputs& inputs) {
    const fs::path dir = options.dir;
    const std::string& assets = options.calibrate.assets;
    int faults = 0;
    // Hand-made levels are not in this list, so their bytes are never compared; the loop over all
    // the numbers below still has the game read them.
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
    faults += checkWins(options, inputs);
    // The count is reduced to 0 or 1 because an exit status keeps only its low eight bits: 256
    // faults would otherwise look like success.
    return faults == 0 ? 0 : 1;
}

std::string familiesOf(const Recipe& r) {
    std::string text;
    for (Family f : r.families) text += std::string(text.empty() ? "" : "+") + familyName(f);
    return text.empty() ? "plain" : text;
}

int listLevels(const Inputs& inputs) {
    // The headings line up with the field widths of the row format below, so the two must change
    // together.
    std::printf(
        "level chapter          beat      wins  d     size   col moves targets (kind:count)  families\n");
    for (int number = 1; number <= kLevelCount; ++number) {
        Recipe r = recipeOf(number);
        Level level = buildLevel(number, inputs.calibration);
        std::string targets;
        // The map is sorted by kind, so the targets print in the same order on each run.
        for (auto [kind, count] : level.targets)
            targets += std::to_string(kind) + ":" + std::to_string(count) + " ";
        std::printf("%5d %-16s %-9s %3.0f%% %.2f %2dx%-2d/%d %3d %5d  %-22s %s%s\n", number,
                    familyName(r.chapter), beatName(r.beat), 100 * r.targetWins, r.difficulty, level.width,
                    level.height, level.shownRows, level.colors, level.moves, targets.c_str(),
                    familiesOf(r).c_str(), inputs.handmade.count(number) ? " (hand-made)" : "");
    }
    return 0;
}

// How much stronger the planner is than the greedy player: their wins over the same games.
void printStrength(const CalibrationTable& table, const CalibrateOptions& options) {
    long games = 0, planner = 0, greedy = 0;
    // The table may hold levels outside the range asked for, so the sums follow the range.
    // Hand-made levels and levels without an entry add to none of the three totals.
    for (int number = options.first; number <= options.last; ++number) {
        auto found = table.find(number);
        if (found == table.end() || options.handmade.count(number)) continue;
        games += found->second.games;
        planner += found->second.plannerWins;
        greedy += found->second.greedyWins;
    }
    // With no games there is no share to print, and the divisions below would be by zero.
    if (games == 0) return;
    std::printf("the planner won %ld of %ld games (%.1f %%), the greedy player %ld of the same (%.1f %%)\n",
                planner, games, 100.0 * planner / games, greedy, 100.0 * greedy / games);
}

// `inputs` is a copy on purpose to be changed: calibrate updates its table, and writeLevels at the
// end then builds the levels with the new budgets.
int calibrateLevels(const Options& options, Inputs inputs) {
    fs::path dir = options.dir;
    CalibrateOptions calibrateOptions = options.calibrate;
    calibrateOptions.handmade = inputs.handmade;
    // A failure returns before anything is written to the levels folder, so the table and levels
    // there stay as they were.
    if (!calibrate(calibrateOptions, inputs.calibration)) {
        std::cerr << "vintaro-levelgen: a playing process failed; the table is not written\n";
        return 1;
    }
    printStrength(inputs.calibration, calibrateOptions);
    std::string error;
    // The table is saved before the levels. If that fails, the levels are not rewritten with
    // budgets that the folder's table does not hold.
    writeFiles(dir.string(), {{kCalibrationFile, writeCalibration(inputs.calibration)}}, error);
    if (!error.empty()) {
        std::cerr << "vintaro-levelgen: " << error << "\n";
        return 1;
    }
    return writeLevels(dir, inputs);
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    // The two pointers form a range that skips the program's name; each argument becomes a string.
    std::optional<Options> options = parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "vintaro-levelgen: " << error << "\n" << kUsage << "\n";
        return 1;
    }
    // Kept because the next lines overwrite jobs, and the message needs both numbers.
    int asked = options->calibrate.jobs;
    // The standard library may give 0 here when it cannot tell the number of cores.
    unsigned cores = std::thread::hardware_concurrency();
    options->calibrate.jobs = jobsWithin(asked, cores);
    if (options->calibrate.jobs < asked) {
        std::cerr << "vintaro-levelgen: --jobs " << asked << " is more than the machine's " << cores
                  << " cores: playing with " << options->calibrate.jobs << "\n";
    }
    // --dir therefore chooses where the table and the hand-made list are read as well as where
    // levels are written or checked.
    Inputs inputs = readInputs(options->dir);
    switch (options->mode) {
        case Options::Check:
            return checkLevels(*options, inputs);
        case Options::Report:
            if (!writeReport(options->report, inputs)) {
                std::cerr << "vintaro-levelgen: cannot write " << options->report << "\n";
                return 1;
            }
            return 0;
        case Options::List:
            return listLevels(inputs);
        case Options::Calibrate:
            return calibrateLevels(*options, inputs);
        // The default mode leaves the switch for the final return; the other modes return from
        // their own case.
        case Options::Write:
            break;
    }
    return writeLevels(options->dir, inputs);
}
