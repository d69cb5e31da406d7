#include <algorithm>

#include "game/board/layer_board.h"

// A line of the shown window: a row walked over the columns, or a column walked upwards over
// the shown rows. Rows of a tall window that lie under the map hold nothing and are skipped.
namespace {
struct Line {
    int first = 0;
    int length = 0;
};
}  // namespace

static Line lineOf(const LayerBoard& board, int direction) {
    if (direction == LayerBoard::COMBO_ROW) return {0, board.columns};
    return {board.shownRowBegin(), std::max(board.shownRowEnd() - board.shownRowBegin(), 0)};
}

static ElementsCell* pieceOnLine(const LayerBoard& board, int line, int direction, int position) {
    return direction == LayerBoard::COMBO_ROW ? board.safeGetCell(line, position, false)
                                              : board.safeGetCell(position, line, false);
}

bool LayerBoard::findComboInLine(int line, int direction) const {
    Line span = lineOf(*this, direction);
    int previous = 0, run = 0;
    for (int p = span.first; p < span.first + span.length; ++p) {
        ElementsCell* piece = pieceOnLine(*this, line, direction, p);
        int value = piece && piece->eleType != 7 ? piece->eleType : 0;
        if (value == previous) {
            if (++run >= 3 && isColorType(value)) return true;
        } else {
            run = 1;
        }
        previous = value;
    }
    return false;
}

bool LayerBoard::findCombo() const {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        if (findComboInLine(row, COMBO_ROW)) return true;
    }
    for (int column = 0; column < columns; ++column) {
        if (findComboInLine(column, COMBO_COLUMN)) return true;
    }
    return false;
}

bool LayerBoard::findCombosIfSwitchNcell(ElementsCell* a, ElementsCell* b) {
    if (!a || !b) return false;
    engine::RefPtr<ElementsCell> keepA(a), keepB(b);
    int rowA = a->row, colA = a->col, rowB = b->row, colB = b->col;
    setCell(rowB, colB, a);
    setCell(rowA, colA, b);
    bool found = findCombo();
    setCell(rowA, colA, a);
    setCell(rowB, colB, b);
    return found;
}

bool LayerBoard::markComboInLine(int line, int direction) {
    Line span = lineOf(*this, direction);
    bool marked = false;
    auto endRun = [&](int start, int length, int value) {
        if (length < 3 || !isColorType(value)) return;
        for (int p = start; p < start + length; ++p) {
            ElementsCell* piece = pieceOnLine(*this, line, direction, p);
            piece->isMarked = true;
            if (isPlayerClear) piece->removeType = REMOVE_BY_MATCH;
        }
        marked = true;
    };
    int previous = 0, run = 0;
    int end = span.first + span.length;
    for (int p = span.first; p < end; ++p) {
        ElementsCell* piece = pieceOnLine(*this, line, direction, p);
        int value = piece && piece->eleType != ELE_GAP2 ? piece->eleType : 0;
        if (value == previous) {
            ++run;
            if (p == end - 1) endRun(p - run + 1, run, value);
        } else {
            endRun(p - run, run, previous);
            run = 1;
        }
        previous = value;
    }
    return marked;
}

bool LayerBoard::markCombo() {
    bool marked = false;
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) marked |= markComboInLine(row, COMBO_ROW);
    for (int column = 0; column < columns; ++column) marked |= markComboInLine(column, COMBO_COLUMN);
    return marked;
}

bool LayerBoard::hasRowCombo(int row, int column) {
    return hasLineCombo(row, column, 0, 1);
}

bool LayerBoard::hasColumnCombo(int row, int column) {
    return hasLineCombo(row, column, 1, 0);
}

// The three pairs of partners that make a triple with a cell along a line, in the order
// (-2, -1), (-1, +1), (+1, +2). Each pair that holds is left in the hint positions.
bool LayerBoard::hasLineCombo(int row, int column, int rowStep, int columnStep) {
    static const int kPartners[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    int type = safeGetCellType(row, column);
    if (type == ELE_NONE || type > ELE_COLOR_6) return false;
    bool found = false;
    for (const auto& pair : kPartners) {
        int firstRow = row + pair[0] * rowStep, firstColumn = column + pair[0] * columnStep;
        int secondRow = row + pair[1] * rowStep, secondColumn = column + pair[1] * columnStep;
        ElementsCell* first = safeGetCell(firstRow, firstColumn, false);
        if (!first || first->eleType != type) continue;
        ElementsCell* second = safeGetCell(secondRow, secondColumn, false);
        if (!second || second->eleType != type) continue;
        hintPositionA = index(firstRow, firstColumn);
        hintPositionB = index(secondRow, secondColumn);
        found = true;
    }
    return found;
}

void LayerBoard::markIntersections() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || !piece->isMarked || !hasRowCombo(row, column) || !hasColumnCombo(row, column))
                continue;
            piece->isIntersection = true;
            grantModifier(piece, MODIFIER_EXPLOSIVE);
        }
    }
}
