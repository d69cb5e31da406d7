#include "game/board/layer_board.h"

// A column refills at the lowest piece of the window that has only empty cells or holes above it.
void LayerBoard::setDataForCreateCellV() {
    spawnPoints.clear();
    for (int column = 0; column < columns; ++column) {
        for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || piece->eleType == ELE_GAP || !onlyHolesAbove(row, column)) continue;
            spawnPoints.push_back({index(row, column), 1, 0, 0});
            break;
        }
    }
}

bool LayerBoard::onlyHolesAbove(int row, int column) const {
    for (int above = row + 1; above < shownRowEnd(); ++above) {
        ElementsCell* piece = safeGetCell(above, column, false);
        if (piece && piece->eleType != ELE_GAP) return false;
    }
    return true;
}
