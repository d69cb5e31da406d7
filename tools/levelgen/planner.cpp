#include "tools/levelgen/planner.h"

#include <algorithm>
#include <set>
#include <vector>

#include "tools/levelgen/swap_view.h"

namespace levelgen {

namespace {

// What a special made now is worth: the cells it will clear later.
constexpr int kLineWorth = 10, kBombWorth = 12, kColourBombWorth = 22;

// What one swap sets off at once: the cells its matches clear, the cells blasts reach, the
// special its match makes. Cells by index.
struct Outcome {
    std::set<int> matched, blasted;
    int special = MODIFIER_NONE;
};

// The targets still open.
struct Needs {
    const LayerBoard& board;
    bool open(int kind) const { return board.getItemNum(kind) > 0; }
};

int colourOf(const ElementsCell* piece) {
    return piece && isColorType(piece->eleType) ? piece->eleType : 0;
}

// A blast from a cell, and the blasts of the specials it reaches in turn.
void addBlast(const AfterSwap& after, int modifier, int row, int column, Outcome& out) {
    std::vector<std::pair<int, int>> reached = blastOf(after.board, modifier, row, column);
    for (auto [r, c] : reached) {
        if (!out.blasted.insert(after.board.index(r, c)).second) continue;
        const ElementsCell* piece = after.at(r, c);
        if (piece && isSpecialModifier(piece->modifier) && piece->modifier != MODIFIER_HYPERCUBE)
            addBlast(after, piece->modifier, r, c, out);
    }
}

void addSquare(const AfterSwap& after, int row, int column, int radius, Outcome& out) {
    for (int r = row - radius; r <= row + radius; ++r) {
        for (int c = column - radius; c <= column + radius; ++c)
            if (after.board.cellInCurShowBoard(r, c)) out.blasted.insert(after.board.index(r, c));
    }
}

// The longest run of one colour through a matched cell, along a row and along a column.
std::pair<int, int> runsThrough(const AfterSwap& after, const std::set<int>& matched, int row, int column) {
    int colour = colourOf(after.at(row, column));
    auto length = [&](int dr, int dc) {
        int n = 0;
        for (int r = row + dr, c = column + dc;
             matched.count(after.board.index(r, c)) && colourOf(after.at(r, c)) == colour; r += dr, c += dc)
            ++n;
        return n;
    };
    return {1 + length(0, 1) + length(0, -1), 1 + length(1, 0) + length(-1, 0)};
}

// The special a match makes: five in a line a colour bomb, a corner of two lines a bomb, four a
// remover.
int specialMadeBy(const AfterSwap& after, const std::set<int>& matched) {
    int special = MODIFIER_NONE;
    int columns = after.board.columns();
    for (int cell : matched) {
        auto [across, up] = runsThrough(after, matched, cell / columns, cell % columns);
        if (across >= 5 || up >= 5) return MODIFIER_HYPERCUBE;
        if (across >= 3 && up >= 3) special = MODIFIER_EXPLOSIVE;
        if ((across == 4 || up == 4) && special == MODIFIER_NONE) special = MODIFIER_ROW_REMOVE;
    }
    return special;
}

// Two specials swapped together.
void combine(const AfterSwap& after, Outcome& out) {
    const SwapOption& swap = after.swap;
    auto [row2, column2] = partnerOf(swap);
    const ElementsCell* a = after.at(swap.row, swap.column);
    const ElementsCell* b = after.at(row2, column2);
    int low = std::min(a->modifier, b->modifier), high = std::max(a->modifier, b->modifier);
    if (low == MODIFIER_HYPERCUBE) {
        addSquare(after, 0, 0, after.board.rows() + after.board.columns(), out);
    } else if (low == MODIFIER_EXPLOSIVE && high == MODIFIER_EXPLOSIVE) {
        addSquare(after, swap.row, swap.column, 2, out);
        addSquare(after, row2, column2, 2, out);
    } else if (low == MODIFIER_EXPLOSIVE) {
        for (int d = -1; d <= 1; ++d) {
            addBlast(after, high, swap.row + (high == MODIFIER_ROW_REMOVE ? d : 0),
                     swap.column + (high == MODIFIER_COLUMN_REMOVE ? d : 0), out);
        }
    } else {
        addBlast(after, a->modifier, swap.row, swap.column, out);
        addBlast(after, b->modifier, row2, column2, out);
    }
}

// A colour bomb with a fruit takes every piece of the fruit's colour; with a special fruit,
// each of them goes off as that special.
void colourBomb(const AfterSwap& after, Outcome& out) {
    const SwapOption& swap = after.swap;
    auto [row2, column2] = partnerOf(swap);
    const ElementsCell* a = after.at(swap.row, swap.column);
    const ElementsCell* b = after.at(row2, column2);
    const ElementsCell* fruit = a->modifier == MODIFIER_HYPERCUBE ? b : a;
    const LayerBoard& board = after.board;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            if (colourOf(after.at(row, column)) != fruit->eleType) continue;
            out.blasted.insert(board.index(row, column));
            if (isSpecialModifier(fruit->modifier)) addBlast(after, fruit->modifier, row, column, out);
        }
    }
}

Outcome outcomeOf(const AfterSwap& after) {
    Outcome out;
    const LayerBoard& board = after.board;
    switch (after.swap.kind) {
        case SwapOption::Match:
            out.matched.insert(after.swap.matchedCells.begin(), after.swap.matchedCells.end());
            out.special = specialMadeBy(after, out.matched);
            for (int cell : out.matched) {
                const ElementsCell* piece = after.at(cell / board.columns(), cell % board.columns());
                if (isSpecialModifier(piece->modifier) && piece->modifier != MODIFIER_HYPERCUBE)
                    addBlast(after, piece->modifier, cell / board.columns(), cell % board.columns(), out);
            }
            break;
        case SwapOption::TwoSpecials:
            combine(after, out);
            break;
        case SwapOption::ColourBomb:
            colourBomb(after, out);
            break;
    }
    return out;
}

// A cleared cell: its fruit, the glass under it, its lock, or a star a blast collects.
int valueOfCleared(const AfterSwap& after, const Needs& needs, int row, int column) {
    const ElementsCell* piece = after.at(row, column);
    if (!piece) return 0;
    if (piece->eleType == ELE_STAR) return needs.open(COL_STAR) ? 40 : 0;
    if (piece->eleType == ELE_SPECIAL_NORMAL) return needs.open(COL_SPECIAL_NORMAL) ? 8 : 1;
    if (!isColorType(piece->eleType)) return 0;
    if (piece->isLocked) return 3;
    int value = 1 + (needs.open(piece->eleType) ? 4 : 0);
    const ElementsCell* glass = after.board.safeGetGlass(row, column);
    if (glass && glass->glassLevel > 0 && (needs.open(COL_GLASS) || needs.open(COL_ANIMA))) value += 7;
    return value;
}

int valueOfHit(const ElementsCell* piece, const Needs& needs) {
    switch (piece->eleType) {
        case ELE_STONE:
            return needs.open(COL_STONE) ? 6 : 1;
        case ELE_CLOUD:
            return needs.open(COL_CLOUD) ? 7 : 1;
        case ELE_SPECIAL_NORMAL:
            return needs.open(COL_SPECIAL_NORMAL) ? 8 : 1;
        default:
            return 0;
    }
}

// Every cleared cell under a star brings it a row nearer the bottom.
int valueForStars(const AfterSwap& after, const std::set<int>& cleared) {
    const LayerBoard& board = after.board;
    int value = 0;
    for (int cell : cleared) {
        int row = cell / board.columns(), column = cell % board.columns();
        for (int r = row + 1; r < board.shownRowEnd(); ++r) {
            const ElementsCell* piece = after.at(r, column);
            if (piece && piece->eleType == ELE_STAR && !cleared.count(board.index(r, column))) {
                value += 6;
                break;
            }
        }
    }
    return value;
}

int specialWorth(int special) {
    switch (special) {
        case MODIFIER_HYPERCUBE:
            return kColourBombWorth;
        case MODIFIER_EXPLOSIVE:
            return kBombWorth;
        case MODIFIER_NONE:
            return 0;
        default:
            return kLineWorth;
    }
}

}  // namespace

int plannedValue(const LayerBoard& board, const SwapOption& swap) {
    AfterSwap after{board, swap};
    Needs needs{board};
    Outcome out = outcomeOf(after);
    std::set<int> cleared = out.matched;
    cleared.insert(out.blasted.begin(), out.blasted.end());
    int columns = board.columns();
    int value = specialWorth(out.special);
    for (int cell : cleared) value += valueOfCleared(after, needs, cell / columns, cell % columns);
    if (needs.open(COL_STAR)) value += valueForStars(after, cleared);
    // Matches hit the obstacles beside them, once each; blasts do not.
    std::set<int> hit;
    for (int cell : out.matched) {
        int row = cell / columns, column = cell % columns;
        for (auto [dr, dc] : {std::pair{1, 0}, {-1, 0}, {0, 1}, {0, -1}}) {
            const ElementsCell* piece = after.at(row + dr, column + dc);
            if (isObstacle(piece) && hit.insert(board.index(row + dr, column + dc)).second)
                value += valueOfHit(piece, needs);
        }
    }
    // A match low on the board shakes more of it: more falls, more chances of a cascade.
    if (!out.matched.empty()) {
        int lowest = *out.matched.begin() / columns - board.shownRowBegin();
        int shown = board.shownRowEnd() - board.shownRowBegin();
        value += 2 * (shown - lowest) / std::max(1, shown);
    }
    return value;
}

}  // namespace levelgen
