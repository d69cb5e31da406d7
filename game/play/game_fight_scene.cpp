#include "game/play/game_fight_scene.h"

#include "engine/action/actions.h"
#include "engine/scene/director.h"
#include "game/shell/loading_scene.h"

namespace {
constexpr float kEndShownSeconds = 2.5f;
}  // namespace

engine::RefPtr<engine::Scene> GameFightScene::createScene(int level) {
    auto layer = engine::make<GameFightScene>(level);
    if (!layer->init()) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}

bool GameFightScene::init() {
    board_ = LayerBoard::createLayer(level_);
    if (!board_) return false;
    board_->delegate = this;
    addChild(board_);
    return true;
}

void GameFightScene::onEnterTransitionDidFinish() {
    engine::Layer::onEnterTransitionDidFinish();
    board_->start();
}

void GameFightScene::onLayerBoardGameOver(int) {
    leaveToMap();
}

void GameFightScene::onLayerBoardGameWin(int, int) {
    leaveToMap();
}

void GameFightScene::onCellMoveToCollectPoint(engine::Vec2, int, engine::Sprite*) {
    board_->isTargetFlightArrived = true;
}

void GameFightScene::leaveToMap() {
    runAction(
        engine::Sequence::create(engine::DelayTime::create(kEndShownSeconds), engine::CallFunc::create([] {
                                     engine::Director::instance().replaceScene(LoadingScene::createScene(0));
                                 })));
}
