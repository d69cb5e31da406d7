/*
 * Tells obstacles by their element type and lists the cells a blast covers, changing nothing on
 * the board.
 */
#include "tools/levelgen/swap_view.h"

#include <cstdlib>

namespace levelgen {

bool isObstacle(const ElementsCell* piece) {
    return piece && (piece->eleType == ELE_STONE || piece->eleType == ELE_CLOUD ||
                     piece->eleType == ELE_SPECIAL_NORMAL);
}

std::vector<std::pair<int, int>> blastOf(const LayerBoard& board, int modifier, int fromRow, int fromColumn) {
    std::vector<std::pair<int, int>> reached;
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            // Only shown cells are tried, so a blast is cut at the edges: an explosive in a corner
            // reaches 4 cells, not 9. The cell it starts from is included, and another modifier
            // reaches none.
            bool hit = (modifier == MODIFIER_ROW_REMOVE && row == fromRow) ||
                       (modifier == MODIFIER_COLUMN_REMOVE && column == fromColumn) ||
                       (modifier == MODIFIER_EXPLOSIVE && std::abs(row - fromRow) <= 1 &&
                        std::abs(column - fromColumn) <= 1);
            if (hit) reached.emplace_back(row, column);
        }
    }
    return reached;
}

}  // namespace levelgen
