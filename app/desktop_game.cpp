#include "app/desktop_game.h"

#include <charconv>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/level/level_number.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "game/shell/app_delegate.h"
#include "game/shell/loading_scene.h"

namespace {

// A level number is a whole number of 0 or more; anything else names a file.
bool levelNumber(const std::string& level, int& number) {
    auto [end, status] = std::from_chars(level.data(), level.data() + level.size(), number);
    return status == std::errc() && end == level.data() + level.size() && number >= 0;
}

// The running play scene read another level than the one asked for.
bool fellBackToLevelOne(const engine::Scene* scene) {
    if (!scene) return false;
    for (const engine::RefPtr<engine::Node>& child : scene->children()) {
        auto* play = dynamic_cast<GameFightScene*>(child.get());
        if (play && play->layerBoard) return play->layerBoard->fellBackToLevelOne();
    }
    return false;
}

}  // namespace

DesktopGame::DesktopGame(const std::string& level, DesktopHost::Settings host, bool exactLevel)
    : host_(std::move(host)), level_(level), exactLevel_(exactLevel) {
    setHost(&host_);
    application_ = engine::Application::install(std::make_unique<AppDelegate>());
    application_->applicationDidFinishLaunching();
    if (!level.empty()) startLevel();
}

DesktopGame::~DesktopGame() {
    setHost(nullptr);
}

bool DesktopGame::playsTheLevelAskedFor() {
    if (levelBuilt_ && exactLevel_ && fellBackToLevelOne(engine::Director::instance().runningScene()))
        return failLevel("cannot be played");
    return levelBuilt_;
}

bool DesktopGame::failLevel(const char* why) {
    engine::log("level %s %s", level_.c_str(), why);
    levelBuilt_ = false;
    if (onLevelFailed) onLevelFailed();
    return false;
}

// The preload screen enters first (it preloads the sounds on entry); the level replaces it in
// the same frame. The home screen is skipped, so its first start's part is done here: a new
// player gets the first game's gifts either way.
void DesktopGame::startLevel() {
    engine::Director::instance().performOnNextFrame([this] {
        UserData::getInstance().grantFirstGameGifts();
        UserData::getInstance().initUserData();
        const std::string& level = level_;
        int number = 0;
        engine::RefPtr<engine::Scene> scene =
            levelNumber(level, number) ? LoadingScene::createScene(number)
                                       : GameFightScene::createScene(levelNumberOfFile(level), level);
        if (!scene) {
            failLevel("cannot be built");
        } else if (exactLevel_ && fellBackToLevelOne(scene.get())) {
            failLevel("cannot be played");
        } else {
            engine::Director::instance().replaceScene(scene);
        }
    });
}
