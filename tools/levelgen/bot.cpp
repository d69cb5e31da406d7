#include "tools/levelgen/bot.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/random.h"
#include "harness/board/simulator.h"
#include "tools/levelgen/planner.h"
#include "tools/levelgen/swap_view.h"

namespace levelgen {

namespace {

constexpr double kMoveSeconds = 60;  // a move that takes longer never settles
constexpr int kMaxStalls = 5;        // waits for a reshuffle, or refused swaps, before the bot gives up
constexpr int kRandomMoveEvery = 4;  // one move in about four is any swap that matches
constexpr int kSpecialsSwapValue = 12;

struct Swap {
    int row, column, direction;
    int value;
};

bool isStarAbove(const AfterSwap& after, int row, int column) {
    for (int r = row + 1; r < after.board.shownRowEnd(); ++r) {
        const ElementsCell* piece = after.at(r, column);
        if (piece && piece->eleType == ELE_STAR) return true;
    }
    return false;
}

// A blast collects stars and hits obstacles and glass on its way.
int valueOfBlast(const AfterSwap& after, int modifier, int fromRow, int fromColumn) {
    int value = 0;
    for (auto [row, column] : blastOf(after.board, modifier, fromRow, fromColumn)) {
        const ElementsCell* piece = after.at(row, column);
        const ElementsCell* glass = after.board.safeGetGlass(row, column);
        if (piece && piece->eleType == ELE_STAR) value += 20;
        if (isObstacle(piece)) value += 3;
        if (glass && glass->glassLevel > 0) value += 2;
    }
    return value;
}

// What the cells the swap matches do for the level's targets.
int valueOfMatch(const AfterSwap& after) {
    const LayerBoard& board = after.board;
    const std::vector<int>& cells = after.swap.matchedCells;
    int value = static_cast<int>(cells.size()) + (cells.size() >= 4 ? 3 : 0);
    std::set<int> hitNeighbours;
    for (int cell : cells) {
        int row = cell / board.columns(), column = cell % board.columns();
        const ElementsCell* piece = after.at(row, column);
        const ElementsCell* glass = board.safeGetGlass(row, column);
        if (glass && glass->glassLevel > 0 && !piece->isLocked) value += 4;
        if (piece->isLocked) value += 2;
        if (board.getItemNum(piece->eleType) > 0) value += 2;
        if (isStarAbove(after, row, column)) value += 8;
        if (isSpecialModifier(piece->modifier)) value += valueOfBlast(after, piece->modifier, row, column);
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (isObstacle(after.at(row + dr, column + dc)))
                hitNeighbours.insert(board.index(row + dr, column + dc));
        }
    }
    return value + 3 * static_cast<int>(hitNeighbours.size());
}

int greedyValue(const LayerBoard& board, const SwapOption& option) {
    return option.kind == SwapOption::Match ? valueOfMatch({board, option}) : kSpecialsSwapValue;
}

// The swaps the board would take, each valued by what the player sees it do for the targets.
std::vector<Swap> acceptedSwaps(const LayerBoard& board, Player player) {
    std::vector<Swap> swaps;
    for (const SwapOption& option : board.legalSwaps()) {
        int value = player == Player::Greedy ? greedyValue(board, option) : plannedValue(board, option);
        swaps.push_back({option.row, option.column, option.direction, value});
    }
    return swaps;
}

// After a stall (a swap the board refused after all, or a wait for a reshuffle), any swap; the
// greedy player also makes one now and then.
const Swap& chooseSwap(const std::vector<Swap>& swaps, engine::Random& choose, Player player, bool anyOne) {
    if (anyOne || (player == Player::Greedy && choose.below(kRandomMoveEvery) == 0))
        return swaps[static_cast<size_t>(choose.below(static_cast<int>(swaps.size())))];
    int best = std::max_element(swaps.begin(), swaps.end(), [](const Swap& x, const Swap& y) {
                   return x.value < y.value;
               })->value;
    std::vector<const Swap*> bests;
    for (const Swap& swap : swaps)
        if (swap.value == best) bests.push_back(&swap);
    return *bests[static_cast<size_t>(choose.below(static_cast<int>(bests.size())))];
}

// Until the board takes a swap again or the level ends; without the bonus, also as soon as the
// targets are done.
bool settleMove(sim::Simulator& simulator, const PlayOptions& play) {
    if (play.withBonus) return simulator.settle(kMoveSeconds);
    for (int frame = 0; frame < kMoveSeconds * 60; ++frame) {
        if (simulator.board().allTargetsDone() || simulator.settle(1.0 / 60)) return true;
    }
    return false;
}

}  // namespace

const char* playerName(Player player) {
    return player == Player::Greedy ? "greedy" : "planner";
}

Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets,
              const std::string& profileDir, const PlayOptions& play) {
    sim::Options options;
    options.level = level;
    options.levelFile = levelFile;
    options.assets = assets;
    options.seed = seed;
    options.dataDir = profileDir;
    sim::Simulator simulator(options);
    Game game;
    if (!simulator.ok()) return game;
    LayerBoard& board = simulator.board();
    engine::Random choose;
    choose.seed(seed);
    simulator.start();
    simulator.settle(kMoveSeconds);
    for (int stalls = 0; board.state() != BoardState::Ended && stalls <= kMaxStalls;) {
        std::vector<Swap> swaps = acceptedSwaps(board, play.player);
        if (swaps.empty()) {
            // A dead board is reshuffled within a second or two.
            ++stalls;
            simulator.wait(1.5);
            simulator.settle(kMoveSeconds);
            continue;
        }
        const Swap& swap = chooseSwap(swaps, choose, play.player, stalls > 0);
        int movesBefore = board.movesLeft;
        simulator.swap(swap.row, swap.column, swap.direction);
        if (!settleMove(simulator, play)) {
            game.stuck = true;
            break;
        }
        stalls = board.movesLeft == movesBefore && board.state() != BoardState::Ended ? stalls + 1 : 0;
        // The bonus then spends the moves left; the targets were done with this swap's move.
        if (!game.won && board.allTargetsDone()) {
            game.won = true;
            game.movesUsed = board.config().moves - movesBefore + 1;
            if (!play.withBonus) break;
        }
    }
    game.moves = board.config().moves;
    if (!game.won) game.movesUsed = game.moves;
    bool stoppedAtWin = game.won && !play.withBonus;
    game.stuck = game.stuck || (board.state() != BoardState::Ended && !stoppedAtWin);
    game.score = board.score();
    return game;
}

}  // namespace levelgen
