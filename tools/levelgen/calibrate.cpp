#include "tools/levelgen/calibrate.h"

#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <vector>

#include "engine/base/log.h"
#include "engine/base/string_format.h"
#include "tools/levelgen/bot.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/tmx_writer.h"

namespace levelgen {

namespace {

namespace fs = std::filesystem;

constexpr int kMinMoves = 5, kMaxMoves = 60;
// A budget that misses the target is moved a move at a time, this often at most.
constexpr int kMaxSteps = 3;
// Two and three stars: wins above these shares of the planner's winning scores.
constexpr double kTwoStarsPercentile = 0.5, kThreeStarsPercentile = 0.85;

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

int winsOf(const std::vector<Game>& games) {
    return static_cast<int>(std::count_if(games.begin(), games.end(), [](const Game& g) { return g.won; }));
}

// One star for any win, from the lowest winning score on; two and three for the better wins.
// The marks stay apart on the score bar.
Scores thresholdsOf(const std::vector<Game>& games) {
    std::vector<int> scores;
    for (const Game& game : games)
        if (game.won) scores.push_back(game.score);
    if (scores.empty())
        for (const Game& game : games) scores.push_back(game.score);
    Scores s;
    s.one = std::max(100, roundTo100(percentile(scores, 0) - 50));
    s.two = roundTo100(percentile(scores, kTwoStarsPercentile));
    s.three = roundTo100(percentile(scores, kThreeStarsPercentile));
    int gap = std::max(1000, roundTo100(0.1 * s.three));
    s.two = std::max(s.two, s.one + gap);
    s.three = std::max(s.three, s.two + gap);
    s.max = roundTo100(s.three * 1.2);
    return s;
}

// A level file played under every seed.
std::vector<Game> playSeeds(const std::string& file, int number, Seeds seeds, const CalibrateOptions& options,
                            const std::string& profileDir, const PlayOptions& play) {
    std::vector<Game> games;
    for (int seed = seeds.first; seed <= seeds.last; ++seed)
        games.push_back(
            playGame(file, number, static_cast<uint32_t>(seed), options.assets, profileDir, play));
    return games;
}

struct Trial {
    const CalibrateOptions& options;
    std::string file;  // the level as it is being tried
    std::string profileDir;
    int played = 0;

    std::vector<Game> play(const Level& level, const PlayOptions& play) {
        std::ofstream(file) << writeTmx(level);
        played += options.seeds.count();
        return playSeeds(file, level.number, options.seeds, options, profileDir, play);
    }
};

// The budget whose share of the probe's games won within it lies nearest the target: the
// fewest moves that win that share, and of two shares as near, the greater.
int budgetFor(const std::vector<Game>& probe, double target) {
    int best = kMaxMoves, bestWins = -1;
    double bestOff = 2;
    for (int moves = kMinMoves; moves <= kMaxMoves; ++moves) {
        int wins = static_cast<int>(std::count_if(
            probe.begin(), probe.end(), [moves](const Game& g) { return g.won && g.movesUsed <= moves; }));
        double off = std::abs(wins / double(probe.size()) - target);
        bool nearer = off < bestOff - 1e-9, asNear = std::abs(off - bestOff) <= 1e-9;
        if (nearer || (asNear && wins > bestWins)) best = moves, bestOff = off, bestWins = wins;
    }
    return best;
}

double offTarget(const std::vector<Game>& games, double target) {
    return winsOf(games) / double(games.size()) - target;
}

std::string noteOf(const std::vector<Game>& games, const std::vector<Game>& greedy, int moves,
                   double target) {
    std::vector<int> used;
    for (const Game& game : games)
        if (game.won) used.push_back(game.movesUsed);
    bool stuck = std::any_of(games.begin(), games.end(), [](const Game& g) { return g.stuck; });
    return engine::formatString(
        "target %.0f %%, planner %.0f %%, greedy %.0f %%, median win %d of %d moves%s", 100 * target,
        100.0 * winsOf(games) / games.size(), 100.0 * winsOf(greedy) / greedy.size(),
        used.empty() ? 0 : percentile(used, 0.5), moves, stuck ? ", some games stuck" : "");
}

// First with room to spare, stopping at each win, to see how many moves the planner needs; then
// with the budget that gives, to the end of the bonus. A budget changes the end of some games
// (stars come more often in the last moves), so one that misses the target is moved a move at a
// time while that brings it nearer.
Calibration calibrateLevel(int number, const CalibrateOptions& options, const std::string& profileDir,
                           int& played) {
    double target = recipeOf(number).targetWins;
    Level level = buildLevel(number, {});
    Trial trial{options, (fs::path(options.workDir) / levelFileName(number)).string(), profileDir};
    level.moves = kMaxMoves;
    level.moves = budgetFor(trial.play(level, {Player::Planner, false}), target);
    std::vector<Game> games = trial.play(level, {Player::Planner, true});
    for (int step = 0; step < kMaxSteps && std::abs(offTarget(games, target)) > kWinTolerance; ++step) {
        Level moved = level;
        moved.moves += offTarget(games, target) < 0 ? 1 : -1;
        if (moved.moves < kMinMoves || moved.moves > kMaxMoves) break;
        std::vector<Game> again = trial.play(moved, {Player::Planner, true});
        if (std::abs(offTarget(again, target)) >= std::abs(offTarget(games, target))) break;
        level = moved;
        games = std::move(again);
    }
    std::vector<Game> greedy = trial.play(level, {Player::Greedy, false});
    Calibration c{level.moves, thresholdsOf(games), noteOf(games, greedy, level.moves, target)};
    c.games = static_cast<int>(games.size());
    c.plannerWins = winsOf(games);
    c.greedyWins = winsOf(greedy);
    c.firstSeed = options.seeds.first;
    played = trial.played;
    return c;
}

// How far the run has come, a line for each level done: levels, games a second, time left.
class Progress {
public:
    explicit Progress(int levels) : levels_(levels), start_(std::chrono::steady_clock::now()) {}

    void levelDone(int games, const std::string& line) {
        ++done_;
        games_ += games;
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        double left = seconds / done_ * (levels_ - done_);
        std::fprintf(stderr, "%s  [%d/%d levels, %.0f games/s, %d:%02d left]\n", line.c_str(), done_, levels_,
                     games_ / std::max(seconds, 1e-3), static_cast<int>(left) / 60,
                     static_cast<int>(left) % 60);
    }

private:
    int levels_, done_ = 0;
    long games_ = 0;
    std::chrono::steady_clock::time_point start_;
};

// One level's work: its line of the table, the games it played, and what the progress tells.
struct LevelDone {
    Calibration calibration;
    int played = 0;
    std::string line;
};
using LevelWork = std::function<LevelDone(int number, const std::string& profileDir)>;

// The levels of the range that one process plays: every jobs-th, from its index. Each process
// has a profile of its own: the settings store is not shared between processes. Each level done
// is told to `done`, with its games and its line.
void playShare(int job, const CalibrateOptions& options, const LevelWork& work, CalibrationTable& out,
               const std::function<void(int played, const std::string& line)>& done) {
    std::string profileDir = (fs::path(options.workDir) / ("profile" + std::to_string(job))).string();
    for (int number = options.first + job; number <= options.last; number += options.jobs) {
        if (options.handmade.count(number)) continue;
        LevelDone level = work(number, profileDir);
        if (unreadable) return;
        out[number] = level.calibration;
        done(level.played, "level " + std::to_string(number) + ": " + level.line);
    }
}

int levelsToPlay(const CalibrateOptions& options) {
    int levels = 0;
    for (int number = options.first; number <= options.last; ++number)
        levels += !options.handmade.count(number);
    return levels;
}

// The engine is one director per process: the jobs are processes, each writing its lines to a
// part file and telling the levels it has done through a pipe.
bool playInJobs(const CalibrateOptions& options, const LevelWork& work, CalibrationTable& table,
                Progress& progress) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) return false;
    std::vector<pid_t> children;
    for (int job = 0; job < options.jobs; ++job) {
        pid_t pid = fork();
        if (pid == 0) {
            close(pipeEnds[0]);
            CalibrationTable share;
            playShare(job, options, work, share, [&](int played, const std::string& line) {
                std::string message = std::to_string(played) + " " + line + "\n";
                ssize_t written = write(pipeEnds[1], message.data(), message.size());
                (void)written;
            });
            std::ofstream((fs::path(options.workDir) / ("part" + std::to_string(job))).string())
                << writeCalibration(share);
            std::_Exit(unreadable ? 1 : 0);
        }
        if (pid > 0) children.push_back(pid);
    }
    close(pipeEnds[1]);
    FILE* messages = fdopen(pipeEnds[0], "r");
    char buffer[512];
    while (messages && std::fgets(buffer, sizeof buffer, messages)) {
        int played = 0, consumed = 0;
        if (std::sscanf(buffer, "%d %n", &played, &consumed) != 1) continue;
        std::string line = buffer + consumed;
        if (!line.empty() && line.back() == '\n') line.pop_back();
        progress.levelDone(played, line);
    }
    if (messages) std::fclose(messages);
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

bool play(const CalibrateOptions& options, const LevelWork& work, CalibrationTable& table) {
    std::error_code made;
    fs::create_directories(options.workDir, made);
    if (made) {
        std::fprintf(stderr, "cannot make the work folder %s: %s\n", options.workDir.c_str(),
                     made.message().c_str());
        return false;
    }
    unreadable = false;
    std::ofstream((fs::path(options.workDir) / kTilesetFile).string()) << writeTileset();
    // The board's notes on every game would drown the results.
    engine::setLogSink([](std::string_view line) {
        if (line.find("cannot be read") == std::string_view::npos) return;
        std::fprintf(stderr, "%.*s\n", static_cast<int>(line.size()), line.data());
        unreadable = true;
    });
    Progress progress(levelsToPlay(options));
    bool ok = true;
    if (options.jobs > 1) {
        ok = playInJobs(options, work, table, progress);
    } else {
        playShare(0, options, work, table,
                  [&](int played, const std::string& line) { progress.levelDone(played, line); });
    }
    engine::setLogSink({});
    // The level files tried and the jobs' part files go, whether the run failed or not.
    std::error_code removed;
    fs::remove_all(options.workDir, removed);
    return ok && !unreadable;
}

}  // namespace

int jobsWithin(int asked, unsigned cores) {
    return std::min(asked, static_cast<int>(std::max(cores, 1u)));
}

bool calibrate(const CalibrateOptions& options, CalibrationTable& table) {
    return play(
        options,
        [&](int number, const std::string& profileDir) {
            LevelDone done;
            done.calibration = calibrateLevel(number, options, profileDir, done.played);
            done.line = std::to_string(done.calibration.moves) + " moves, " + done.calibration.note;
            return done;
        },
        table);
}

bool measureWins(const CalibrateOptions& options, const std::string& levelsDir,
                 const CalibrationTable& calibrated, CalibrationTable& measured) {
    return play(
        options,
        [&](int number, const std::string& profileDir) {
            std::string file = (fs::path(levelsDir) / levelFileName(number)).string();
            Seeds seeds = options.seeds;
            auto found = calibrated.find(number);
            if (!options.seedsGiven && found != calibrated.end() && found->second.games > 0)
                seeds = {found->second.firstSeed, found->second.firstSeed + found->second.games - 1};
            std::vector<Game> games =
                playSeeds(file, number, seeds, options, profileDir, {Player::Planner, false});
            LevelDone done;
            done.calibration.moves = games.front().moves;
            done.calibration.games = done.played = static_cast<int>(games.size());
            done.calibration.plannerWins = winsOf(games);
            done.line = std::to_string(done.calibration.moves) + " moves, planner wins " +
                        std::to_string(winsOf(games)) + "/" + std::to_string(games.size());
            return done;
        },
        measured);
}

}  // namespace levelgen
