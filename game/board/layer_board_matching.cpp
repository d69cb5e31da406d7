/*
 * Finds runs of three or more equal colours in the shown window, on the board as it stands or as
 * it would look with two cells exchanged. One scanner, forEachRun, walks a line and hands each run
 * to a callback, which lets the same walk answer yes or no, collect cells or mark pieces.
 * lineTriple instead asks whether one given cell belongs to a triple, for hints and for
 * intersections. markIntersections looks only at marked pieces, so markCombo has to run before it.
 */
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
    if (direction == LayerBoard::COMBO_ROW) return {0, board.columns()};
    // A window whose end lies at or below its beginning gives length 0, so the scan visits nothing
    // instead of running over a negative span.
    return {board.shownRowBegin(), std::max(board.shownRowEnd() - board.shownRowBegin(), 0)};
}

// swapA and swapB are cell indexes, and -1 for both means no exchange, since no cell has that
// index. Only the lookup is redirected: the piece returned still carries its real row and col. The
// bounds test applies to the cell asked for, not to the one it is redirected to.
ElementsCell* LayerBoard::pieceSeen(int row, int column, bool wholeBoard, int swapA, int swapB) const {
    if (wholeBoard ? !cellInBoard(row, column) : !cellInCurShowBoard(row, column)) return nullptr;
    int cell = index(row, column);
    if (cell == swapA)
        cell = swapB;
    else if (cell == swapB)
        cell = swapA;
    return cells_[cell].get();
}

// Runs of equal values along the line; only colours make a match, so the values the Part keeps
// apart (type 7, fillers) need no telling apart here.
template <typename Visit>
bool LayerBoard::forEachRun(int line, int direction, int swapA, int swapB, Visit visit) const {
    Line span = lineOf(*this, direction);
    auto valueAt = [&](int p) {
        ElementsCell* piece = direction == COMBO_ROW ? pieceSeen(line, p, false, swapA, swapB)
                                                     : pieceSeen(p, line, false, swapA, swapB);
        return piece ? piece->eleType : 0;
    };
    int end = span.first + span.length;
    for (int start = span.first; start < end;) {
        int value = valueAt(start), length = 1;
        while (start + length < end && valueAt(start + length) == value) ++length;
        // The callback returns true to stop the scan and false to go on. With values 2 2 2 5 5,
        // the run at 0 of length 3 is visited, the run at 3 of length 2 is passed over, and the
        // scan ends at 5.
        if (length >= 3 && isColorType(value) && visit(start, length)) return true;
        start += length;
    }
    return false;
}

bool LayerBoard::hasRunInWindow(int swapA, int swapB) const {
    auto any = [](int, int) { return true; };
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        if (forEachRun(row, COMBO_ROW, swapA, swapB, any)) return true;
    }
    for (int column = 0; column < columns_; ++column) {
        if (forEachRun(column, COMBO_COLUMN, swapA, swapB, any)) return true;
    }
    return false;
}

bool LayerBoard::findComboInLine(int line, int direction) const {
    return forEachRun(line, direction, -1, -1, [](int, int) { return true; });
}

bool LayerBoard::findCombo() const {
    return hasRunInWindow(-1, -1);
}

bool LayerBoard::swapMakesMatch(const ElementsCell* a, const ElementsCell* b) const {
    // Any run in the window counts, not just one through the two exchanged cells.
    return a && b && hasRunInWindow(index(a->row, a->col), index(b->row, b->col));
}

std::vector<int> LayerBoard::matchesIfSwapped(const ElementsCell* a, const ElementsCell* b) const {
    std::vector<int> matched;
    if (!a || !b) return matched;
    int swapA = index(a->row, a->col), swapB = index(b->row, b->col);
    for (int direction : {COMBO_ROW, COMBO_COLUMN}) {
        int lines = direction == COMBO_ROW ? shownRowEnd() : columns_;
        for (int line = direction == COMBO_ROW ? shownRowBegin() : 0; line < lines; ++line) {
            forEachRun(line, direction, swapA, swapB, [&](int start, int length) {
                // The indexes name cells as they would be after the exchange, so they can include
                // a swapped cell whose present piece has another colour.
                for (int p = start; p < start + length; ++p)
                    matched.push_back(direction == COMBO_ROW ? index(line, p) : index(p, line));
                return false;
            });
        }
    }
    // A cell where a row run and a column run cross was pushed twice. Two runs of three sharing
    // one cell push six indexes and leave five.
    std::sort(matched.begin(), matched.end());
    matched.erase(std::unique(matched.begin(), matched.end()), matched.end());
    return matched;
}

// The swap's own test asks without moving anything.
bool LayerBoard::findCombosIfSwitchNcell(ElementsCell* a, ElementsCell* b) {
    return swapMakesMatch(a, b);
}

bool LayerBoard::markComboInLine(int line, int direction) {
    bool marked = false;
    forEachRun(line, direction, -1, -1, [&](int start, int length) {
        for (int p = start; p < start + length; ++p) {
            ElementsCell* piece =
                direction == COMBO_ROW ? safeGetCell(line, p, false) : safeGetCell(p, line, false);
            // No null check is needed: an empty cell reads as 0 in the scan, which is no colour,
            // and without an exchange the scan and safeGetCell see the same piece.
            piece->isMarked = true;
            if (isPlayerClear_) piece->removeType = REMOVE_BY_MATCH;
        }
        marked = true;
        return false;
    });
    return marked;
}

bool LayerBoard::markCombo() {
    bool marked = false;
    // The |= calls markComboInLine for every line even once something is marked; a
    // short-circuiting || would leave later runs unmarked.
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) marked |= markComboInLine(row, COMBO_ROW);
    for (int column = 0; column < columns_; ++column) marked |= markComboInLine(column, COMBO_COLUMN);
    return marked;
}

bool LayerBoard::hasRowCombo(int row, int column) {
    return leaveHintOf(lineTriple(row, column, 0, 1, -1, -1));
}

bool LayerBoard::hasColumnCombo(int row, int column) {
    return leaveHintOf(lineTriple(row, column, 1, 0, -1, -1));
}

bool LayerBoard::leaveHintOf(const std::optional<std::pair<int, int>>& partners) {
    // Without a triple the earlier hint positions stay as they were; with one, even a plain query
    // through hasRowCombo or hasColumnCombo overwrites them.
    if (!partners) return false;
    hintPositionA_ = partners->first;
    hintPositionB_ = partners->second;
    return true;
}

// The three pairs of partners that make a triple with a cell along a line, in the order
// (-2, -1), (-1, +1), (+1, +2); the last pair that holds is the answer. The cell is read on the
// whole board, its partners in the window.
std::optional<std::pair<int, int>> LayerBoard::lineTriple(int row, int column, int rowStep, int columnStep,
                                                          int swapA, int swapB) const {
    static const int kPartners[3][2] = {{-2, -1}, {-1, 1}, {1, 2}};
    const ElementsCell* self = pieceSeen(row, column, true, swapA, swapB);
    int type = self ? self->eleType : ELE_NONE;
    if (type == ELE_NONE || type > ELE_COLOR_6) return std::nullopt;
    std::optional<std::pair<int, int>> found;
    // In a row with the same colour in columns 0 to 4, the cell at column 2 satisfies all three
    // pairs, and the answer is columns 3 and 4.
    for (const auto& pair : kPartners) {
        int firstRow = row + pair[0] * rowStep, firstColumn = column + pair[0] * columnStep;
        int secondRow = row + pair[1] * rowStep, secondColumn = column + pair[1] * columnStep;
        const ElementsCell* first = pieceSeen(firstRow, firstColumn, false, swapA, swapB);
        if (!first || first->eleType != type) continue;
        const ElementsCell* second = pieceSeen(secondRow, secondColumn, false, swapA, swapB);
        if (!second || second->eleType != type) continue;
        found = std::pair{index(firstRow, firstColumn), index(secondRow, secondColumn)};
    }
    return found;
}

void LayerBoard::markIntersections() {
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = safeGetCell(row, column, false);
            // The combo tests compare colours, not marks. If columns 0 to 2 of row 4 and rows 4 to
            // 6 of column 0 share a colour, only the corner at row 4, column 0 passes both.
            if (!piece || !piece->isMarked || !hasRowCombo(row, column) || !hasColumnCombo(row, column))
                continue;
            piece->isIntersection = true;
            grantModifier(piece, MODIFIER_EXPLOSIVE);
        }
    }
}
