// Gravity and refill. A fall is computed in passes, one a frame: each pass moves pieces cell by
// cell in the grid and records the cells they pass; when a pass moves nothing, every piece plays
// its whole path at once and the board is examined again once the longest fall has landed.
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "game/board/layer_board.h"

namespace {

constexpr float kSettleDelaySeconds = 0.28f;
// Draws for a new piece that would be a spawn point's third of a kind in a row; a level with a
// single colour cannot avoid it.
constexpr int kMaxSpawnRedraws = 32;

}  // namespace

// A column refills at the lowest piece of the window that has only empty cells or holes above it.
void LayerBoard::setDataForCreateCellV() {
    spawnPoints_.clear();
    for (int column = 0; column < columns_; ++column) {
        for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece || piece->eleType == ELE_GAP || !onlyHolesAbove(row, column)) continue;
            spawnPoints_.push_back({index(row, column), 1, 0, 0});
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

CreatCellPosData* LayerBoard::isCanCreateNewCell(int cellIndex) {
    for (CreatCellPosData& spawn : spawnPoints_) {
        if (spawn.cellIndex == cellIndex) return &spawn;
    }
    return nullptr;
}

bool LayerBoard::isCanMove(const ElementsCell* piece) {
    if (!piece || piece->isLocked) return false;
    int type = piece->eleType;
    return isColorType(type) || type == ELE_HYPERCUBE || type == ELE_STAR || type == ELE_SPECIAL_NORMAL ||
           type == ELE_LOCK;
}

void LayerBoard::removeCellsToGaps() {
    isFalling_ = true;
    resetInvincibleStatus();
    removeGap2OnBoard();
    runAction(engine::CallFunc::create([this] { cbUpdownMoveAction(); }));
}

void LayerBoard::removeGap2OnBoard() {
    for (int column = 0; column < columns_; ++column) {
        for (int row = 0; row < rows_; ++row) {
            ElementsCell* piece = cells_[index(row, column)].get();
            if (!piece) continue;
            if (auto* stone = dynamic_cast<Stone*>(piece)) stone->hitThisTurn = false;
            if (auto* cloud = dynamic_cast<Diamond*>(piece)) cloud->hitThisTurn = false;
            if (piece->eleType == ELE_GAP2) removePiece(piece);
        }
    }
}

void LayerBoard::createGap2OnBoard() {
    for (int column = 0; column < columns_; ++column) {
        for (int row = rows_ - 1; row >= 0; --row) {
            if (!cells_[index(row, column)]) createSpecilBlock(row, column, SPE_GAP2);
        }
    }
}

void LayerBoard::cbUpdownMoveAction() {
    bool moved = fallVertically();
    moved = slideDiagonally() || moved;
    if (moved) {
        runAction(engine::CallFunc::create([this] { cbUpdownMoveAction(); }));
    } else {
        float longestFall = animateFalls();
        runAction(engine::CallFunc::create([this, longestFall] { cbFallAnimated(longestFall); }));
    }
    for (CreatCellPosData& spawn : spawnPoints_) spawn.pending = 1;
}

// Registers a piece at a lower cell and records the centres of the rows it passes, from
// `pathFromRow` down to its new row.
void LayerBoard::movePiece(ElementsCell* piece, int row, int column, int pathFromRow) {
    engine::RefPtr<ElementsCell> keep(piece);
    setCell(piece->row, piece->col, nullptr);
    setCell(row, column, piece);
    for (int passed = pathFromRow; passed >= row; --passed)
        piece->addPosToArrayPos(getNcellPosition(passed, column));
}

// A new piece enters above its spawn cell and falls into it; a spawn point never gives three
// pieces of one type in a row.
bool LayerBoard::spawnPiece(CreatCellPosData& spawn, int row, int column) {
    ElementsCell* piece =
        shouldCreateStar() > 0 ? createSpecilBlock(row, column, SPE_STAR) : createBlock(row, column, 0);
    if (!piece) return false;
    piece->setPosition(getNcellPosition(row + spawn.pending, column));
    int redraws = 0;
    while (piece->eleType == spawn.lastType && spawn.lastType == spawn.prevType &&
           redraws++ < kMaxSpawnRedraws) {
        piece->setElementTexture(getColorFromColorItems());
    }
    if (redraws > kMaxSpawnRedraws && !isSpawnRedrawLogged_) {
        engine::log("level %d: the colours cannot avoid three of a kind at a spawn point; kept type %d",
                    level_, piece->eleType);
        isSpawnRedrawLogged_ = true;
    }
    spawn.prevType = spawn.lastType;
    spawn.lastType = piece->eleType;
    newPieces_.push_back(piece);
    for (int passed = row + spawn.pending - 1; passed >= row; --passed) {
        piece->addPosToArrayPos(getNcellPosition(passed, column));
    }
    ++spawn.pending;
    return true;
}

// Phase A: straight falls, restarting a column from its top after every move.
bool LayerBoard::fallVertically() {
    bool moved = false;
    for (int column = 0; column < columns_; ++column) {
        int row = shownRowEnd() - 1;
        while (row >= shownRowBegin()) {
            ElementsCell* piece = cells_[index(row, column)].get();
            if (!piece) {
                CreatCellPosData* spawn = isCanCreateNewCell(index(row, column));
                // A piece that cannot be made leaves the cell empty; go on below.
                if (spawn && spawnPiece(*spawn, row, column)) {
                    moved = true;
                } else {
                    --row;
                }
                continue;
            }
            int landing = -1;
            if (isCanMove(piece) && cellInCurShowBoard(row - 1, column)) {
                int below = row - 1;
                // Holes let pieces through when the level says so.
                while (config_.move_type == 0 && cellInCurShowBoard(below, column) &&
                       safeGetCellType(below, column) == ELE_GAP) {
                    --below;
                }
                if (cellInCurShowBoard(below, column) && !cells_[index(below, column)]) landing = below;
            }
            if (landing < 0) {
                --row;
                continue;
            }
            movePiece(piece, landing, column, row - 1);
            moved = true;
            row = shownRowEnd() - 1;
        }
    }
    return moved;
}

// Phase B: slides past what does not fall, below-left first. After a slide the scan goes back
// one column and one row up, so the pieces the slide uncovered are looked at again.
bool LayerBoard::slideDiagonally() {
    bool moved = false;
    auto isEmpty = [this](int row, int column) {
        return cellInCurShowBoard(row, column) && !cells_[index(row, column)];
    };
    int column = 0;
    while (column < columns_) {
        int row = shownRowEnd() - 1;
        while (row >= shownRowBegin()) {
            ElementsCell* piece = safeGetCell(row, column, false);
            if (!piece) {
                CreatCellPosData* spawn =
                    cellInCurShowBoard(row, column) ? isCanCreateNewCell(index(row, column)) : nullptr;
                if (spawn && spawnPiece(*spawn, row, column)) {
                    moved = true;
                } else {
                    --row;
                }
                continue;
            }
            if (!isCanMove(piece)) {
                --row;
                continue;
            }
            int nextColumn = column > 0 ? column - 1 : column;
            if (isEmpty(row - 1, column - 1)) {
                movePiece(piece, row - 1, column - 1, row - 1);
            } else if (isEmpty(row - 1, column)) {
                movePiece(piece, row - 1, column, row - 1);
            } else if (isEmpty(row - 1, column + 1)) {
                ElementsCell* aboveIt = safeGetCell(row, column + 1, false);
                if (isCanMove(aboveIt)) {
                    movePiece(aboveIt, row - 1, column + 1, row - 1);
                    nextColumn = column;
                } else {
                    movePiece(piece, row - 1, column + 1, row - 1);
                }
            } else {
                --row;
                continue;
            }
            moved = true;
            column = nextColumn;
            ++row;
        }
        ++column;
    }
    return moved;
}

// Phase C: every piece of the window plays the path it gathered; gives the longest fall.
float LayerBoard::animateFalls() {
    if (isCascadeLong()) keepNewPiecesFromMatching();
    newPieces_.clear();
    float longest = 0;
    for (int row = shownRowBegin(); row < shownRowEnd(); ++row) {
        for (int column = 0; column < columns_; ++column) {
            ElementsCell* piece = cells_[index(row, column)].get();
            if (!isCanMove(piece)) continue;
            piece->runMoveAction();
            longest = std::max(longest, piece->moveDuration);
        }
    }
    return longest;
}

// A long cascade's new fruits take colours that complete no run where they have landed, as the
// starting board's do, so that it comes to an end even when few colours keep matching.
void LayerBoard::keepNewPiecesFromMatching() {
    for (const engine::RefPtr<ElementsCell>& piece : newPieces_) {
        if (isColorType(piece->eleType) && safeGetCell(piece->row, piece->col, true) == piece)
            redrawAwayFromRuns(piece.get());
    }
}

// Phase D: stars standing on a collection cell start a fall of their own; otherwise what no
// piece reached gets a filler, and the board is examined once the falls have landed.
void LayerBoard::cbFallAnimated(float longestFall) {
    if (isCanJudgeShouldCollectStar()) return;
    createGap2OnBoard();
    runAction(engine::Sequence::create(engine::DelayTime::create(longestFall + kSettleDelaySeconds),
                                       engine::CallFunc::create([this] { cbMarkComboAction(); })));
}

void LayerBoard::cbMarkComboAction() {
    isFalling_ = false;
    isRefreshing_ = false;
    removeAll();
}

// Sends each piece to the centre of its cell; the last entry of the list carries the callback,
// or the last piece when that entry is empty, so that the callback always comes.
void LayerBoard::shuffleDown(const std::vector<engine::RefPtr<ElementsCell>>& pieces, float duration,
                             std::function<void()> callback) {
    ElementsCell* carrier = nullptr;
    for (auto it = pieces.rbegin(); it != pieces.rend() && !carrier; ++it) carrier = it->get();
    for (const engine::RefPtr<ElementsCell>& piece : pieces) {
        if (!piece) continue;
        ncellMoveAction(piece.get(), getNcellPosition(piece->row, piece->col), duration,
                        piece.get() == carrier ? callback : nullptr);
    }
    if (!carrier && callback) runAction(engine::CallFunc::create(std::move(callback)));
}
