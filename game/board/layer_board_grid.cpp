/*
 * Gives bounds-checked access to the board's two layers, ordinary pieces and glass, and converts
 * cells to positions and colour numbers to piece types. Reads outside the board yield null or
 * ELE_NONE and writes there are dropped, so callers can probe neighbours freely. Both layers share
 * one index, and reSizeVector has to size them before cells are used.
 */
#include "game/board/layer_board.h"

bool LayerBoard::cellInBoard(int row, int column) const {
    return row >= 0 && row < rows_ && column >= 0 && column < columns_;
}

// A "row" property taller than the map puts windowBottom below row 0; the rows under the map
// are then part of the window but hold nothing.
bool LayerBoard::cellInCurShowBoard(int row, int column) const {
    return row >= windowBottom_ && row < windowTop_ && cellInBoard(row, column);
}

ElementsCell* LayerBoard::safeGetCell(int row, int column, bool wholeBoard) const {
    bool inside = wholeBoard ? cellInBoard(row, column) : cellInCurShowBoard(row, column);
    return inside ? cells_[index(row, column)].get() : nullptr;
}

int LayerBoard::safeGetCellType(int row, int column) const {
    ElementsCell* piece = safeGetCell(row, column, true);
    return piece ? piece->eleType : ELE_NONE;
}

ElementsCell* LayerBoard::safeGetGlass(int row, int column) const {
    return cellInBoard(row, column) ? glassCells_[index(row, column)].get() : nullptr;
}

// A null piece empties only the cells_ slot; glass there stays. The piece's former slot is not
// cleared, so a move must refill or empty it separately.
void LayerBoard::setCell(int row, int column, ElementsCell* piece, bool skip) {
    if (skip || !cellInBoard(row, column)) return;
    int i = index(row, column);
    if (!piece) {
        cells_[i] = nullptr;
        return;
    }
    piece->row = row;
    piece->col = column;
    (piece->eleType == ELE_GLASS ? glassCells_ : cells_)[i] = piece;
}

void LayerBoard::swapNcell(ElementsCell* a, ElementsCell* b) {
    if (!a || !b || a->eleType > ELE_SPECIAL_NORMAL || b->eleType > ELE_SPECIAL_NORMAL) return;
    // The first setCell overwrites b's slot, which may hold the last reference to b, so both
    // pieces are kept alive until the exchange is done.
    engine::RefPtr<ElementsCell> keepA(a), keepB(b);
    int rowA = a->row, colA = a->col;
    setCell(b->row, b->col, a);
    setCell(rowA, colA, b);
}

engine::Vec2 LayerBoard::getNcellPosition(int row, int column) const {
    return {column * kCellSize + kCellSize / 2, row * kCellSize + kCellSize / 2};
}

int LayerBoard::getEleTypeOfNum(int n) {
    return n >= 0 && n <= 5 ? n + 1 : ELE_NONE;
}

int LayerBoard::getNumberOfElement(int type) {
    // A type that is no colour gives 0, the same as type 1.
    return isColorType(type) ? type - 1 : 0;
}

bool LayerBoard::isColorNcell(const ElementsCell* piece) {
    return piece && isColorType(piece->eleType);
}

void LayerBoard::initScoreStruct() {
    scoreStruct_ = ScoreStruct{};
}

void LayerBoard::reSizeVector() {
    size_t count = static_cast<size_t>(rows_) * static_cast<size_t>(columns_);
    cells_.assign(count, nullptr);
    glassCells_.assign(count, nullptr);
}
