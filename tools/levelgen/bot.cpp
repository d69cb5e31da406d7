#include "tools/levelgen/bot.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/random.h"
#include "harness/board/simulator.h"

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

// The board as the swap would leave it, before anything is cleared.
struct AfterSwap {
    const LayerBoard& board;
    const SwapOption& swap;
    const ElementsCell* at(int row, int column) const { return board.pieceAfterSwap(swap, row, column); }
};

bool isStarAbove(const AfterSwap& after, int row, int column) {
    for (int r = row + 1; r < after.board.shownRowEnd(); ++r) {
        const ElementsCell* piece = after.at(r, column);
        if (piece && piece->eleType == ELE_STAR) return true;
    }
    return false;
}

bool isObstacle(const ElementsCell* piece) {
    return piece && (piece->eleType == ELE_STONE || piece->eleType == ELE_CLOUD ||
                     piece->eleType == ELE_SPECIAL_NORMAL);
}

// What a matched special's blast reaches from its cell: its row, its column, or the cells
// around it.
std::vector<std::pair<int, int>> blastOf(const LayerBoard& board, int modifier, int fromRow, int fromColumn) {
    std::vector<std::pair<int, int>> reached;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            bool hit = (modifier == MODIFIER_ROW_REMOVE && row == fromRow) ||
                       (modifier == MODIFIER_COLUMN_REMOVE && column == fromColumn) ||
                       (modifier == MODIFIER_EXPLOSIVE && std::abs(row - fromRow) <= 1 &&
                        std::abs(column - fromColumn) <= 1);
            if (hit) reached.emplace_back(row, column);
        }
    }
    return reached;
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

// The swaps the board would take, each valued by what it does for the targets.
std::vector<Swap> acceptedSwaps(const LayerBoard& board) {
    std::vector<Swap> swaps;
    for (const SwapOption& option : board.legalSwaps()) {
        int value = option.kind == SwapOption::Match ? valueOfMatch({board, option}) : kSpecialsSwapValue;
        swaps.push_back({option.row, option.column, option.direction, value});
    }
    return swaps;
}

// After a stall (a swap the board refused after all, or a wait for a reshuffle), any swap.
const Swap& chooseSwap(const std::vector<Swap>& swaps, engine::Random& choose, bool anyOne) {
    if (anyOne || choose.below(kRandomMoveEvery) == 0)
        return swaps[static_cast<size_t>(choose.below(static_cast<int>(swaps.size())))];
    int best = std::max_element(swaps.begin(), swaps.end(), [](const Swap& x, const Swap& y) {
                   return x.value < y.value;
               })->value;
    std::vector<const Swap*> bests;
    for (const Swap& swap : swaps)
        if (swap.value == best) bests.push_back(&swap);
    return *bests[static_cast<size_t>(choose.below(static_cast<int>(bests.size())))];
}

}  // namespace

Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets,
              const std::string& profileDir) {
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
        std::vector<Swap> swaps = acceptedSwaps(board);
        if (swaps.empty()) {
            // A dead board is reshuffled within a second or two.
            ++stalls;
            simulator.wait(1.5);
            simulator.settle(kMoveSeconds);
            continue;
        }
        const Swap& swap = chooseSwap(swaps, choose, stalls > 0);
        int movesBefore = board.movesLeft;
        simulator.swap(swap.row, swap.column, swap.direction);
        if (!simulator.settle(kMoveSeconds)) {
            game.stuck = true;
            break;
        }
        stalls = board.movesLeft == movesBefore && board.state() != BoardState::Ended ? stalls + 1 : 0;
        // The bonus then spends the moves left; the targets were done with this swap's move.
        if (!game.won && board.allTargetsDone()) {
            game.won = true;
            game.movesUsed = board.config().moves - movesBefore + 1;
        }
    }
    if (!game.won) game.movesUsed = board.config().moves;
    game.stuck = game.stuck || board.state() != BoardState::Ended;
    game.score = board.score();
    return game;
}

}  // namespace levelgen
