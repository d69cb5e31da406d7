#include "app/board_preview.h"

#include <charconv>
#include <filesystem>
#include <optional>

#include "app/level_hud.h"
#include "engine/action/actions.h"
#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/scene/sprite.h"
#include "game/board/layer_board.h"

namespace {

constexpr int kLastLevel = 215;
// How long the end of a level stays on screen before the next board.
constexpr float kNextLevelDelay = 2.5f;

// Writes every report of the board to the log, shows it on the HUD and tells when the level
// ended. No collect flight is drawn: each lands at once, as the end-of-level bonus waits for one.
class BoardReportLog : public LayerBoardDelegate {
public:
    BoardReportLog(LayerBoard& board, LevelHud& hud, std::function<void(bool won)> onEnded)
        : board_(board), hud_(hud), onEnded_(std::move(onEnded)) {}

    void onLayerBoardGameOver(int score) override {
        engine::log("board: game over, score %d", score);
        hud_.showEnd("Out of moves");
        onEnded_(false);
    }
    void onUpdateCollectItemsNum(std::vector<CollectItem> items) override {
        for (const CollectItem& item : items)
            engine::log("board: target %d, %d to go", item.kind, item.count);
        hud_.showTargets(items);
    }
    void onUpdateMoves() override {
        engine::log("board: a move was spent");
        hud_.showMoves(board_.movesLeft);
    }
    void onUpdateScores(int total) override {
        engine::log("board: score %d", total);
        hud_.showScore(total);
    }
    void onLayerBoardGameWin(int score, int stars) override {
        engine::log("board: won with %d points and %d stars", score, stars);
        hud_.showEnd(levelCompleteLine(stars));
        onEnded_(true);
    }
    void onCreateComboEffect(int count) override { engine::log("board: settled, combo %d", count); }
    void onLayerBoardUpdateProps(int propId) override { engine::log("board: prop %d used", propId); }
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite*) override {
        engine::log("board: target %d collected at (%.0f, %.0f)", kind, point.x, point.y);
        board_.isTargetFlightArrived = true;
        // The board counts a target down when it is cleared; its flight has landed already.
        hud_.showTargets(board_.collectItems);
    }
    void onGameWinExplode() override { engine::log("board: the end-of-level bonus starts"); }

private:
    LayerBoard& board_;
    LevelHud& hud_;
    std::function<void(bool won)> onEnded_;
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

std::optional<int> levelNumber(const std::string& level) {
    int number = 0;
    auto [end, status] = std::from_chars(level.data(), level.data() + level.size(), number);
    if (status != std::errc() || end != level.data() + level.size()) return std::nullopt;
    return number;
}

// The level's number, or the name of its file.
std::string levelTitle(const std::string& level) {
    return levelNumber(level) ? level : std::filesystem::path(level).stem().string();
}

// A level file is played again whatever its end; numbered levels go on, after the last the first.
std::string levelAfter(const std::string& level, bool won) {
    std::optional<int> number = levelNumber(level);
    if (!number || !won) return level;
    return std::to_string(*number >= kLastLevel ? 1 : *number + 1);
}

void onBackKey(engine::Scene& scene, const std::function<void()>& onBack) {
    if (!onBack) return;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack](int code) {
        if (code == engine::KEY_BACK) onBack();
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, &scene);
}

// The scene keeps the board's delegate as long as the board, and puts the next level's board on
// screen once this one has ended.
class LevelScene : public engine::Scene {
public:
    LevelScene(const engine::RefPtr<LayerBoard>& board, LevelRun run)
        : board_(board),
          run_(std::move(run)),
          hud_(LevelHud::create(levelTitle(run_.level), board->movesLeft, board->collectItems)),
          reports_(*board, *hud_, [this](bool won) { onLevelEnded(won); }) {
        board_->delegate = &reports_;
        addChild(hud_, 2);
    }
    ~LevelScene() override { board_->delegate = nullptr; }

private:
    void onLevelEnded(bool won) {
        LevelRun next{levelAfter(run_.level, won), run_.onBack};
        scheduleOnce(
            [next](float) {
                if (engine::RefPtr<engine::Scene> scene = levelScene(next))
                    engine::Director::instance().replaceScene(scene);
            },
            kNextLevelDelay, "next level");
    }

    engine::RefPtr<LayerBoard> board_;
    LevelRun run_;
    engine::RefPtr<LevelHud> hud_;
    BoardReportLog reports_;
};

}  // namespace

engine::RefPtr<engine::Scene> levelScene(const LevelRun& run) {
    std::optional<int> number = levelNumber(run.level);
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(number.value_or(1), number ? "" : run.level);
    if (!board || !board->tiledMap) {
        engine::log("level %s cannot be built", run.level.c_str());
        return nullptr;
    }
    if (run.exactLevel && board->fellBackToLevelOne) {
        engine::log("level %s cannot be played", run.level.c_str());
        return nullptr;
    }
    engine::log("level %s", run.level.c_str());
    auto scene = engine::make<LevelScene>(board, run);
    addBoardOverBackground(*scene, board);
    onBackKey(*scene, run.onBack);
    // The board starts in the first frame of the running scene.
    scene->runAction(engine::CallFunc::create([board] { board->start(); }));
    return scene;
}
