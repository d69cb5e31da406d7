#include "app/board_preview.h"

#include <charconv>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/board/layer_board.h"

namespace {

constexpr double kSecondsBetweenSwaps = 2;

// Writes every report of the board to the log.
class BoardReportLog : public LayerBoardDelegate {
public:
    void onLayerBoardGameOver(int score) override { engine::log("board: game over, score %d", score); }
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override {
        for (const CollectItem& item : items)
            engine::log("board: target %d, %d to go", item.kind, item.count);
    }
    void onUpdateMoves() override { engine::log("board: a move was spent"); }
    void onUpdateScores(int total) override { engine::log("board: score %d", total); }
    void onLayerBoardGameWin(int score, int stars) override {
        engine::log("board: won with %d points and %d stars", score, stars);
    }
    void onCreateComboEffect(int count) override { engine::log("board: settled, combo %d", count); }
    void onLayerBoardUpdateProps(int propId) override { engine::log("board: prop %d used", propId); }
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite*) override {
        engine::log("board: target %d collected at (%.0f, %.0f)", kind, point.x, point.y);
    }
    void onGameWinExplode() override { engine::log("board: the end-of-level bonus starts"); }
};

engine::RefPtr<engine::Scene> boardScene(const engine::RefPtr<LayerBoard>& board) {
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    if (engine::RefPtr<engine::Sprite> background = engine::Sprite::create("games/images_out/game_bg.jpg")) {
        engine::Size size = background->contentSize();
        background->setAnchorPoint({0, 0});
        if (size.width > 0 && size.height > 0) {
            background->setScale(engine::kDesignSize.width / size.width,
                                 engine::kDesignSize.height / size.height);
        }
        scene->addChild(background, 0);
    }
    scene->addChild(board, 1);
    return scene;
}

bool isStill(const LayerBoard& b) {
    return b.isInputEnabled && !b.isClearing && !b.isRefreshing && !b.isHypercubeRunning &&
           !b.isBonusRunning && !b.isSwapping && !b.isMapMoving && !b.isOutOfMoves;
}

// A finger drags the first piece of the window, from the bottom row, whose swap makes a match.
void swapFirstMatchingPair(engine::HeadlessBackend& backend, LayerBoard& board) {
    auto world = [&](int row, int column) {
        return board.tiledMap->convertToWorldSpace(board.getNcellPosition(row, column));
    };
    for (int row = board.shownRowBegin(); row < board.shownRowEnd(); ++row) {
        for (int column = 0; column < board.columns; ++column) {
            for (auto [toRow, toColumn] : {std::pair{row, column + 1}, std::pair{row + 1, column}}) {
                ElementsCell* a = board.safeGetCell(row, column, false);
                ElementsCell* b = board.safeGetCell(toRow, toColumn, false);
                if (!LayerBoard::canChangePosCell(a, b) || !board.findCombosIfSwitchNcell(a, b)) continue;
                engine::log("preview: swapping (%d, %d) with (%d, %d)", row, column, toRow, toColumn);
                backend.touchDown(world(row, column));
                backend.touchMove(world(toRow, toColumn));
                backend.touchUp(world(toRow, toColumn));
                return;
            }
        }
    }
}

}  // namespace

int runBoardPreview(const std::string& level, const std::string& assetRoot, double seconds) {
    engine::HeadlessBackend backend;
    engine::Director& director = engine::Director::instance();
    director.fileUtils().setAssetRoot(assetRoot);
    director.fileUtils().setSearchPaths({"res", "effects"});

    int number = 1;
    auto [end, status] = std::from_chars(level.data(), level.data() + level.size(), number);
    bool isNumber = status == std::errc() && end == level.data() + level.size();
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(isNumber ? number : 1, isNumber ? "" : level);
    if (!board || !board->tiledMap) {
        engine::log("preview: level %s cannot be built", level.c_str());
        return 1;
    }
    BoardReportLog reports;
    board->delegate = &reports;
    director.runWithScene(boardScene(board));
    backend.step();
    board->start();
    engine::log("preview: the desktop window is not built yet; playing level %s headless for %.0f s",
                level.c_str(), seconds);

    double nextSwap = backend.now() + kSecondsBetweenSwaps;
    while (backend.now() < seconds) {
        backend.step();
        if (backend.now() >= nextSwap && isStill(*board)) {
            swapFirstMatchingPair(backend, *board);
            nextSwap = backend.now() + kSecondsBetweenSwaps;
        }
    }
    engine::log("preview: %.1f s played, %d moves left, score %d", backend.now(), board->movesLeft,
                board->score);
    board->delegate = nullptr;
    return 0;
}
