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
#include "engine/base/random.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/tmx_writer.h"
#include "tools/sim/simulator.h"

namespace levelgen {

namespace {

constexpr double kMoveSeconds = 60;  // a move that takes longer never settles
constexpr int kMaxStalls = 5;        // waits for a reshuffle before the bot gives up
constexpr int kMaxRaises = 4;

// A level file that cannot be read plays level 1 instead; that stops the run.
bool unreadable = false;

struct Swap {
    int row, column, direction;
};

bool swappable(const ElementsCell* piece) {
    return piece && piece->canSwap && !piece->isLocked;
}

// What the board would accept: a swap that makes a match, two specials, or a colour bomb and a fruit.
bool acceptsSwap(LayerBoard& board, ElementsCell* a, ElementsCell* b) {
    if (!swappable(a) || !swappable(b)) return false;
    if (isSpecialModifier(a->modifier) && isSpecialModifier(b->modifier)) return true;
    if ((a->eleType == ELE_HYPERCUBE && isColorType(b->eleType)) ||
        (b->eleType == ELE_HYPERCUBE && isColorType(a->eleType)))
        return true;
    return isColorType(a->eleType) && isColorType(b->eleType) && a->eleType != b->eleType &&
           board.findCombosIfSwitchNcell(a, b);
}

std::vector<Swap> legalSwaps(LayerBoard& board) {
    std::vector<Swap> swaps;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns; ++column) {
            ElementsCell* piece = board.safeGetCell(row, column, false);
            if (acceptsSwap(board, piece, board.safeGetCell(row, column + 1, false)))
                swaps.push_back({row, column, DRAG_RIGHT});
            if (acceptsSwap(board, piece, board.safeGetCell(row + 1, column, false)))
                swaps.push_back({row, column, DRAG_UP});
        }
    }
    return swaps;
}

int percentile(std::vector<int> values, double p) {
    std::sort(values.begin(), values.end());
    size_t at = static_cast<size_t>(std::lround(p * static_cast<double>(values.size() - 1)));
    return values[at];
}

int roundTo100(double value) {
    return static_cast<int>(std::lround(value / 100)) * 100;
}

// The share of games the bot must win: most of them early, fewer as the game gets harder (a
// player does far better than random swaps).
double requiredWins(const Recipe& recipe) {
    return recipe.teaching ? 0.9 : 0.9 - 0.3 * recipe.difficulty;
}

// One star at the bot's median, two above its better games, three well above its best.
Scores thresholdsOf(const std::vector<int>& scores) {
    Scores s;
    s.one = std::max(100, roundTo100(percentile(scores, 0.5)));
    s.two = std::max(s.one + 1000, roundTo100(percentile(scores, 0.75) * 1.2));
    s.three = std::max(s.two + 2000, roundTo100(percentile(scores, 0.9) * 1.5));
    s.max = roundTo100(s.three * 1.2);
    return s;
}

// Starts from the estimate, so a level calibrates the same whatever the table held before.
Calibration calibrateLevel(int number, const CalibrateOptions& options) {
    Recipe recipe = recipeOf(number);
    Level level = buildLevel(number, {});
    std::string file = (std::filesystem::path(options.workDir) / levelFileName(number)).string();
    for (int raise = 0;; ++raise) {
        std::ofstream(file) << writeTmx(level);
        std::vector<int> scores;
        int wins = 0, stuck = 0, movesLeft = 0;
        for (int seed = 1; seed <= options.seeds; ++seed) {
            Game game = playGame(file, number, static_cast<uint32_t>(seed), options.assets);
            scores.push_back(game.score);
            wins += game.won;
            stuck += game.stuck;
            movesLeft += game.movesLeftAtWin;
        }
        bool enough = wins >= requiredWins(recipe) * options.seeds;
        if (enough || raise == kMaxRaises) {
            char note[128];
            std::snprintf(note, sizeof note, "wins %d/%d, moves left %.1f, median %d, stuck %d", wins,
                          options.seeds, wins ? double(movesLeft) / wins : 0.0, percentile(scores, 0.5),
                          stuck);
            return {level.moves, thresholdsOf(scores), note};
        }
        level.moves = std::max(level.moves + 2, static_cast<int>(std::ceil(level.moves * 1.25)));
    }
}

// The levels of the range that one process plays: every jobs-th, from its index.
void playShare(int job, const CalibrateOptions& options, CalibrationTable& out) {
    for (int number = options.first + job; number <= options.last; number += options.jobs) {
        if (options.handmade.count(number)) continue;
        out[number] = calibrateLevel(number, options);
        if (unreadable) return;
        std::fprintf(stderr, "level %d: %d moves, %s\n", number, out[number].moves, out[number].note.c_str());
    }
}

}  // namespace

Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets) {
    sim::Options options;
    options.level = level;
    options.levelFile = levelFile;
    options.assets = assets;
    options.seed = seed;
    sim::Simulator simulator(options);
    Game game;
    if (!simulator.ok()) return game;
    LayerBoard& board = simulator.board();
    engine::Random choose;
    choose.seed(seed);
    simulator.start();
    simulator.settle(kMoveSeconds);
    for (int stalls = 0; !board.isGameOverSent && stalls <= kMaxStalls;) {
        std::vector<Swap> swaps = legalSwaps(board);
        if (swaps.empty()) {
            // A dead board is reshuffled within a second or two.
            ++stalls;
            simulator.wait(1.5);
            simulator.settle(kMoveSeconds);
            continue;
        }
        stalls = 0;
        const Swap& swap = swaps[static_cast<size_t>(choose.below(static_cast<int>(swaps.size())))];
        int movesBefore = board.movesLeft;
        simulator.swap(swap.row, swap.column, swap.direction);
        if (!simulator.settle(kMoveSeconds)) {
            game.stuck = true;
            break;
        }
        if (board.allTargetsDone && game.movesLeftAtWin == 0 && !game.won) {
            game.won = true;
            game.movesLeftAtWin = movesBefore - 1;
        }
    }
    game.stuck = game.stuck || !board.isGameOverSent;
    game.score = board.score;
    return game;
}

bool calibrate(const CalibrateOptions& options, CalibrationTable& table) {
    std::filesystem::create_directories(options.workDir);
    std::ofstream((std::filesystem::path(options.workDir) / kTilesetFile).string()) << writeTileset();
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
            std::ofstream((std::filesystem::path(options.workDir) / ("part" + std::to_string(job))).string())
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
        std::ifstream part(
            (std::filesystem::path(options.workDir) / ("part" + std::to_string(job))).string());
        for (auto& [number, line] : readCalibration(part)) table[number] = line;
    }
    return ok;
}

}  // namespace levelgen
