/*
 * Resets, drives and reads a board from outside the play scene. The simulator calls resetRandom()
 * before it builds the board, then aims touches with cellInWorld(), arms props with armProp() and
 * polls isBoardIdle() between frames. boardState() takes the board as const and copies its values
 * into JSON, so that two runs can be compared value by value.
 */
#include "harness/board/board_state.h"

#include "engine/base/random.h"

namespace sim {

// Every run starts from the random state of a fresh process, so a run in a test replays
// exactly as the same run of the tool.
void resetRandom(std::optional<uint32_t> seed) {
    // The whole generator is replaced before the seed is set; in the other order the fresh one
    // would wipe the seed out.
    engine::rng() = engine::Random();
    engine::rng().setReplaySeed(seed);
}

engine::Vec2 cellInWorld(const LayerBoard& board, int row, int column) {
    // The cell's position is relative to the map node, so the conversion has to start from that
    // node to follow the map when it scrolls.
    return board.tiledMap()->convertToWorldSpace(board.getNcellPosition(row, column));
}

void armProp(LayerBoard& board, int propId) {
    board.clearChoice();
    board.armedProp = propId;
    board.isPropArmed = propId != 0;
}

bool isBoardIdle(const LayerBoard& b) {
    if (b.state() != BoardState::Idle) return false;
    // Delays count as running actions too: the recording delegate's 0.6 s flight runs on the
    // board, which therefore is not idle until the flight has landed.
    if (b.numberOfRunningActions() > 0 || b.tiledMap()->numberOfRunningActions() > 0) return false;
    for (const engine::RefPtr<ElementsCell>& piece : b.cells()) {
        if (piece && piece->numberOfRunningActions() > 0) return false;
    }
    return true;
}

namespace {

Json dumpCell(const ElementsCell* piece) {
    // An empty cell becomes JSON null, so the later pieces of the row keep their column as index.
    if (!piece) return nullptr;
    int level = 0;
    bool diamond = false;
    // One "level" field serves both kinds: stoneLevel for a Stone, cloudLevel for a Diamond, 0 for
    // other pieces.
    if (auto* stone = dynamic_cast<const Stone*>(piece)) level = stone->stoneLevel;
    if (auto* cloud = dynamic_cast<const Diamond*>(piece)) {
        level = cloud->cloudLevel;
        diamond = cloud->hasDiamond;
    }
    return {{"type", piece->eleType},
            {"modifier", piece->modifier},
            {"locked", piece->isLocked},
            {"level", level},
            {"diamond", diamond}};
}

}  // namespace

Json boardState(const LayerBoard& b) {
    Json targets = Json::array();
    for (const CollectItem& item : b.collectItems())
        targets.push_back({{"kind", item.kind}, {"count", item.count}});
    Json flags = {{"isInputEnabled", b.isInputEnabled()},
                  {"isClearing", b.isClearing()},
                  {"isOutOfMoves", b.isOutOfMoves()},
                  {"isLevelWon", b.isLevelWon()},
                  {"isBonusRunning", b.isBonusRunning()},
                  {"isGameOverSent", b.isGameOverSent()},
                  {"isHypercubeRunning", b.isHypercubeRunning()},
                  {"isRefreshing", b.isRefreshing()},
                  {"allTargetsDone", b.allTargetsDone()},
                  {"isPropArmed", b.isPropArmed},
                  {"isMapScrolled", b.isMapScrolled()},
                  {"isRefreshGivenUp", b.isRefreshGivenUp()},
                  {"isTouching", b.isTouching()}};
    // Both grids are arrays of rows, so "/cells/3/4" in a difference is row 3, column 4.
    Json cells = Json::array(), glass = Json::array();
    for (int row = 0; row < b.rows(); ++row) {
        Json cellRow = Json::array(), glassRow = Json::array();
        for (int column = 0; column < b.columns(); ++column) {
            cellRow.push_back(dumpCell(b.safeGetCell(row, column, true)));
            const ElementsCell* layer = b.safeGetGlass(row, column);
            // 0 is written where there is no glass, which keeps this grid the same shape as the
            // cells.
            glassRow.push_back(layer ? layer->glassLevel : 0);
        }
        cells.push_back(std::move(cellRow));
        glass.push_back(std::move(glassRow));
    }
    Json bonus = {{"step", b.bonusStep()},
                  {"phase", b.bonusPhase()},
                  {"announced", b.isBonusAnnounced()},
                  {"flightArrived", b.isTargetFlightArrived}};
    // Json keeps keys in insertion order, so reordering these entries changes the dump's text
    // though not its values.
    return {{"level", b.level()},
            {"rows", b.rows()},
            {"columns", b.columns()},
            {"windowBottom", b.windowBottom()},
            {"windowTop", b.windowTop()},
            {"movesLeft", b.movesLeft},
            {"score", b.score()},
            {"comboCount", b.comboCount()},
            {"targets", std::move(targets)},
            {"flags", std::move(flags)},
            {"cells", std::move(cells)},
            {"glass", std::move(glass)},
            {"bonus", std::move(bonus)}};
}

}  // namespace sim
