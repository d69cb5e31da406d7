#include "tools/levelgen/bot.h"

#include <algorithm>
#include <cstdlib>
#include <set>
#include <vector>

#include "engine/base/random.h"
#include "tools/sim/simulator.h"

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

// As the board's touch handling has it: a special made in the last clearing waits a move.
bool swappable(const ElementsCell* piece) {
    return piece && piece->canSwap && !piece->isLocked && !piece->isNewSpecial;
}

// Stars and special normals move too, and a fruit moved by them may line up.
bool takesPartInSwaps(int type) {
    return isColorType(type) || type == ELE_HYPERCUBE || type == ELE_STAR || type == ELE_SPECIAL_NORMAL;
}

bool swapsWithoutMatch(const ElementsCell* a, const ElementsCell* b) {
    return (isSpecialModifier(a->modifier) && isSpecialModifier(b->modifier)) ||
           (a->eleType == ELE_HYPERCUBE && isColorType(b->eleType)) ||
           (b->eleType == ELE_HYPERCUBE && isColorType(a->eleType));
}

// Adds the cells of the runs of three or more through the cell, along its row and its column.
void addRuns(const LayerBoard& board, int row, int column, std::set<int>& cells) {
    const ElementsCell* piece = board.safeGetCell(row, column, false);
    if (!piece || !isColorType(piece->eleType)) return;
    auto sameAt = [&](int r, int c) {
        const ElementsCell* other = board.safeGetCell(r, c, false);
        return other && other->eleType == piece->eleType;
    };
    for (auto [dr, dc] : {std::pair{0, 1}, std::pair{1, 0}}) {
        int back = 0, ahead = 0;
        while (sameAt(row - dr * (back + 1), column - dc * (back + 1))) ++back;
        while (sameAt(row + dr * (ahead + 1), column + dc * (ahead + 1))) ++ahead;
        if (back + ahead + 1 < 3) continue;
        for (int k = -back; k <= ahead; ++k) cells.insert(board.index(row + dr * k, column + dc * k));
    }
}

bool isStarAbove(const LayerBoard& board, int row, int column) {
    for (int r = row + 1; r < board.shownRowEnd(); ++r) {
        const ElementsCell* piece = board.safeGetCell(r, column, false);
        if (piece && piece->eleType == ELE_STAR) return true;
    }
    return false;
}

bool isObstacle(const ElementsCell* piece) {
    return piece && (piece->eleType == ELE_STONE || piece->eleType == ELE_CLOUD ||
                     piece->eleType == ELE_SPECIAL_NORMAL);
}

// What a matched special's blast reaches: its row, its column, or the cells around it.
std::vector<std::pair<int, int>> blastOf(const LayerBoard& board, const ElementsCell& piece) {
    std::vector<std::pair<int, int>> reached;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns; ++column) {
            bool hit = (piece.modifier == MODIFIER_ROW_REMOVE && row == piece.row) ||
                       (piece.modifier == MODIFIER_COLUMN_REMOVE && column == piece.col) ||
                       (piece.modifier == MODIFIER_EXPLOSIVE && std::abs(row - piece.row) <= 1 &&
                        std::abs(column - piece.col) <= 1);
            if (hit) reached.emplace_back(row, column);
        }
    }
    return reached;
}

// A blast collects stars and hits obstacles and glass on its way.
int valueOfBlast(const LayerBoard& board, const ElementsCell& special) {
    int value = 0;
    for (auto [row, column] : blastOf(board, special)) {
        const ElementsCell* piece = board.safeGetCell(row, column, false);
        const ElementsCell* glass = board.safeGetGlass(row, column);
        if (piece && piece->eleType == ELE_STAR) value += 20;
        if (isObstacle(piece)) value += 3;
        if (glass && glass->glassLevel > 0) value += 2;
    }
    return value;
}

// What the cleared cells do for the level's targets.
int valueOfCells(const LayerBoard& board, const std::set<int>& cells) {
    int value = static_cast<int>(cells.size()) + (cells.size() >= 4 ? 3 : 0);
    std::set<int> hitNeighbours;
    for (int cell : cells) {
        int row = cell / board.columns, column = cell % board.columns;
        const ElementsCell* piece = board.safeGetCell(row, column, false);
        const ElementsCell* glass = board.safeGetGlass(row, column);
        if (glass && glass->glassLevel > 0 && !piece->isLocked) value += 4;
        if (piece->isLocked) value += 2;
        if (board.getItemNum(piece->eleType) > 0) value += 2;
        if (isStarAbove(board, row, column)) value += 8;
        if (isSpecialModifier(piece->modifier)) value += valueOfBlast(board, *piece);
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            if (isObstacle(board.safeGetCell(row + dr, column + dc, false)))
                hitNeighbours.insert(board.index(row + dr, column + dc));
        }
    }
    return value + 3 * static_cast<int>(hitNeighbours.size());
}

// The value of a swap the board accepts, or -1 for one it refuses.
int swapValue(LayerBoard& board, ElementsCell* a, ElementsCell* b) {
    if (!swappable(a) || !swappable(b)) return -1;
    if (swapsWithoutMatch(a, b)) return kSpecialsSwapValue;
    if (!takesPartInSwaps(a->eleType) || !takesPartInSwaps(b->eleType) || a->eleType == b->eleType) return -1;
    board.swapNcell(a, b);
    std::set<int> cells;
    addRuns(board, a->row, a->col, cells);
    addRuns(board, b->row, b->col, cells);
    int value = cells.empty() ? -1 : valueOfCells(board, cells);
    board.swapNcell(a, b);
    return value;
}

std::vector<Swap> acceptedSwaps(LayerBoard& board) {
    std::vector<Swap> swaps;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns; ++column) {
            ElementsCell* piece = board.safeGetCell(row, column, false);
            int right = swapValue(board, piece, board.safeGetCell(row, column + 1, false));
            int up = swapValue(board, piece, board.safeGetCell(row + 1, column, false));
            if (right >= 0) swaps.push_back({row, column, DRAG_RIGHT, right});
            if (up >= 0) swaps.push_back({row, column, DRAG_UP, up});
        }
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
    for (int stalls = 0; !board.isGameOverSent && stalls <= kMaxStalls;) {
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
        stalls = board.movesLeft == movesBefore && !board.isGameOverSent ? stalls + 1 : 0;
        // The bonus then spends the moves left; the targets were done with this swap's move.
        if (!game.won && board.allTargetsDone) {
            game.won = true;
            game.movesUsed = board.config.moves - movesBefore + 1;
        }
    }
    if (!game.won) game.movesUsed = board.config.moves;
    game.stuck = game.stuck || !board.isGameOverSent;
    game.score = board.score;
    return game;
}

}  // namespace levelgen
