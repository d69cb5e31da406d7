#include "game/shell/loading_scene.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"
#include "game/map/map_levels_scene.h"
#include "game/play/game_fight_scene.h"
#include "game/shell/loading_picture.h"
#include "game/shell/scene_of.h"

namespace {
constexpr float kShownSeconds = 0.02f;
}  // namespace

engine::RefPtr<engine::Scene> LoadingScene::createScene(int level) {
    return sceneOf<LoadingScene>(level);
}

bool LoadingScene::init() {
    engine::Director& director = engine::Director::instance();
    W = director.winSize().width;
    H = director.winSize().height;
    director.spriteFrameCache().addSpriteFramesWithFile(LayerBoard::kPieceAtlas);
    addLoadingPicture(this);
    return true;
}

// The update waits for the entry: a loading screen replaced before it showed (two presses in one
// frame) must not build its scene too; and it builds the next scene once.
void LoadingScene::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
}

void LoadingScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ <= kShownSeconds) return;
    elapsed_ = 0;
    unscheduleUpdate();
    engine::Director& director = engine::Director::instance();
    director.purgeCachedData();
    engine::RefPtr<engine::Scene> next = level_ >= 1 ? GameFightScene::createScene(level_) : nullptr;
    if (level_ >= 1 && !next)
        engine::log("loading: level %d cannot be built; going to the map instead", level_);
    director.replaceScene(next ? next : MapLevelsScene::createScene());
}
