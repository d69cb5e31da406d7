#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "game/board/layer_board.h"

// The scene that plays one level. For now a stand-in: the board alone, started at once, and back
// to the map a moment after the level ends.
class GameFightScene : public engine::Layer, public LayerBoardDelegate {
public:
    static engine::RefPtr<engine::Scene> createScene(int level);

    explicit GameFightScene(int level) : level_(level) {}
    bool init();
    void onEnterTransitionDidFinish() override;

    void onLayerBoardGameOver(int score) override;
    void onLayerBoardGameWin(int score, int stars) override;
    void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) override;

    LayerBoard* board() const { return board_.get(); }

private:
    void leaveToMap();

    int level_;
    engine::RefPtr<LayerBoard> board_;
};
