#include "game/map/map_levels_scene.h"

#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"

engine::RefPtr<engine::Scene> MapLevelsScene::createScene() {
    return GameFightScene::createScene(std::max(1, UserData::getInstance().getNextLevel()));
}
