#include "app/board_preview.h"

#include <charconv>

#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/board/layer_board.h"

namespace {

// Writes every report of the board to the log. No collect flight is drawn: each lands at once,
// as the end-of-level bonus waits for one.
class BoardReportLog : public LayerBoardDelegate {
public:
    explicit BoardReportLog(LayerBoard& board) : board_(board) {}
    bool levelEnded() const { return ended_ && board_.isGameOverSent; }

    void onLayerBoardGameOver(int score) override {
        engine::log("board: game over, score %d", score);
        ended_ = true;
    }
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override {
        for (const CollectItem& item : items)
            engine::log("board: target %d, %d to go", item.kind, item.count);
    }
    void onUpdateMoves() override { engine::log("board: a move was spent"); }
    void onUpdateScores(int total) override { engine::log("board: score %d", total); }
    void onLayerBoardGameWin(int score, int stars) override {
        engine::log("board: won with %d points and %d stars", score, stars);
        ended_ = true;
    }
    void onCreateComboEffect(int count) override { engine::log("board: settled, combo %d", count); }
    void onLayerBoardUpdateProps(int propId) override { engine::log("board: prop %d used", propId); }
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite*) override {
        engine::log("board: target %d collected at (%.0f, %.0f)", kind, point.x, point.y);
        board_.isTargetFlightArrived = true;
    }
    void onGameWinExplode() override { engine::log("board: the end-of-level bonus starts"); }

private:
    LayerBoard& board_;
    bool ended_ = false;
};

void addBoardOverBackground(engine::Scene& scene, const engine::RefPtr<LayerBoard>& board) {
    if (engine::RefPtr<engine::Sprite> background = engine::Sprite::create("games/images_out/game_bg.jpg")) {
        engine::Size size = background->contentSize();
        background->setAnchorPoint({0, 0});
        if (size.width > 0 && size.height > 0) {
            background->setScale(engine::kDesignSize.width / size.width,
                                 engine::kDesignSize.height / size.height);
        }
        scene.addChild(background, 0);
    }
    scene.addChild(board, 1);
}

// The scene keeps the board's delegate as long as the board.
class PreviewScene : public engine::Scene {
public:
    explicit PreviewScene(const engine::RefPtr<LayerBoard>& board) : board_(board), reports_(*board) {
        board_->delegate = &reports_;
    }
    ~PreviewScene() override { board_->delegate = nullptr; }

private:
    engine::RefPtr<LayerBoard> board_;
    BoardReportLog reports_;
};

}  // namespace

engine::RefPtr<engine::Scene> boardPreviewScene(const std::string& level) {
    int number = 1;
    auto [end, status] = std::from_chars(level.data(), level.data() + level.size(), number);
    bool isNumber = status == std::errc() && end == level.data() + level.size();
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(isNumber ? number : 1, isNumber ? "" : level);
    if (!board || !board->tiledMap) {
        engine::log("preview: level %s cannot be built", level.c_str());
        return nullptr;
    }
    engine::RefPtr<engine::Scene> scene = engine::make<PreviewScene>(board);
    addBoardOverBackground(*scene, board);
    // The board starts in the first frame of the running scene.
    scene->runAction(engine::CallFunc::create([board] { board->start(); }));
    return scene;
}
