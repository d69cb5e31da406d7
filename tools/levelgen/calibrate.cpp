#include "tools/levelgen/calibrate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <vector>

#include "engine/base/log.h"
#include "tools/levelgen/bot.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/tmx_writer.h"

namespace levelgen {

namespace {

namespace fs = std::filesystem;

constexpr int kMinMoves = 10, kMaxMoves = 60;
constexpr int kMaxRaises = 3;

// A level file that cannot be read plays level 1 instead; that stops the run.
bool unreadable = false;

int percentile(std::vector<int> values, double p) {
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[at];
}

int roundTo100(double value) {
    return static_cast<int>(std::lround(value / 100)) * 100;
}

// One star at the bot's median, two above its better games, three well above its best.
Scores thresholdsOf(const std::vector<Game>& games) {
    std::vector<int> scores;
    for (const Game& game : games) scores.push_back(game.score);
    Scores s;
    s.one = std::max(100, roundTo100(percentile(scores, 0.5)));
    s.two = std::max(s.one + 1000, roundTo100(percentile(scores, 0.75) * 1.2));
    s.three = std::max(s.two + 2000, roundTo100(percentile(scores, 0.9) * 1.5));
    s.max = roundTo100(s.three * 1.2);
    return s;
}

struct Trial {
    const CalibrateOptions& options;
    std::string file;  // the level as it is being tried
    std::string profileDir;
    int wanted = 0;  // games to win

    std::vector<Game> play(const Level& level) const {
        std::ofstream(file) << writeTmx(level);
        std::vector<Game> games;
        for (int seed = 1; seed <= options.seeds; ++seed) {
            games.push_back(
                playGame(file, level.number, static_cast<uint32_t>(seed), options.assets, profileDir));
        }
        return games;
    }
};

int winsOf(const std::vector<Game>& games) {
    return static_cast<int>(std::count_if(games.begin(), games.end(), [](const Game& g) { return g.won; }));
}

// The fewest moves with which the `wanted` quickest winning games still win; 0 when fewer won.
int movesForWins(const std::vector<Game>& games, int wanted) {
    std::vector<int> used;
    for (const Game& game : games)
        if (game.won) used.push_back(game.movesUsed);
    if (static_cast<int>(used.size()) < wanted) return 0;
    std::sort(used.begin(), used.end());
    return used[static_cast<size_t>(wanted - 1)];
}

std::string noteOf(const std::vector<Game>& games, int moves) {
    int stuck =
        static_cast<int>(std::count_if(games.begin(), games.end(), [](const Game& g) { return g.stuck; }));
    std::vector<int> used;
    for (const Game& game : games) used.push_back(game.movesUsed);
    char note[128];
    std::snprintf(note, sizeof note, "bot wins %d/%zu, median %d of %d moves used%s", winsOf(games),
                  games.size(), percentile(used, 0.5), moves, stuck ? ", some games stuck" : "");
    return note;
}

// First with room to spare, to see how many moves the bot needs; then with the budget that
// gives, raised while the bot wins too few (a tighter budget changes the end of some games).
Calibration calibrateLevel(int number, const CalibrateOptions& options, const std::string& profileDir) {
    Recipe recipe = recipeOf(number);
    Level level = buildLevel(number, {});
    Trial trial{options, (fs::path(options.workDir) / levelFileName(number)).string(), profileDir,
                std::max(1, static_cast<int>(std::ceil(requiredWins(recipe) * options.seeds)))};
    level.moves = kMaxMoves;
    std::vector<Game> games = trial.play(level);
    int needed = movesForWins(games, trial.wanted);
    if (needed > 0 && needed < kMaxMoves) {
        level.moves = std::max(kMinMoves, needed);
        for (int raise = 0;; ++raise) {
            games = trial.play(level);
            if (winsOf(games) >= trial.wanted || raise == kMaxRaises) break;
            level.moves += 2;
        }
    }
    return {level.moves, thresholdsOf(games), noteOf(games, level.moves)};
}

// The levels of the range that one process plays: every jobs-th, from its index. Each process
// has a profile of its own: the settings store is not shared between processes.
void playShare(int job, const CalibrateOptions& options, CalibrationTable& out) {
    std::string profileDir = (fs::path(options.workDir) / ("profile" + std::to_string(job))).string();
    for (int number = options.first + job; number <= options.last; number += options.jobs) {
        if (options.handmade.count(number)) continue;
        out[number] = calibrateLevel(number, options, profileDir);
        if (unreadable) return;
        std::fprintf(stderr, "level %d: %d moves, %s\n", number, out[number].moves, out[number].note.c_str());
    }
}

}  // namespace

double requiredWins(const Recipe& recipe) {
    return recipe.teaching ? 0.9 : 0.9 - 0.35 * recipe.difficulty;
}

bool calibrate(const CalibrateOptions& options, CalibrationTable& table) {
    fs::create_directories(options.workDir);
    std::ofstream((fs::path(options.workDir) / kTilesetFile).string()) << writeTileset();
    // The board's notes on every game would drown the results.
    engine::setLogSink([](std::string_view line) {
        if (line.find("cannot be read") == std::string_view::npos) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        unreadable = true;
    });
    if (options.jobs <= 1) {
        playShare(0, options, table);
        return !unreadable;
    }
    // The engine is one director per process: the jobs are processes, each writing its lines.
    std::vector<pid_t> children;
    for (int job = 0; job < options.jobs; ++job) {
        pid_t pid = fork();
        if (pid == 0) {
            CalibrationTable share;
            playShare(job, options, share);
            std::ofstream((fs::path(options.workDir) / ("part" + std::to_string(job))).string())
                << writeCalibration(share);
            std::_Exit(unreadable ? 1 : 0);
        }
        if (pid > 0) children.push_back(pid);
    }
    bool ok = static_cast<int>(children.size()) == options.jobs;
    for (pid_t child : children) {
        int status = 0;
        ok = waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0 && ok;
    }
    for (int job = 0; job < options.jobs; ++job) {
        std::ifstream part((fs::path(options.workDir) / ("part" + std::to_string(job))).string());
        for (auto& [number, line] : readCalibration(part)) table[number] = line;
    }
    return ok;
}

}  // namespace levelgen
