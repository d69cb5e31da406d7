/*
 * Sets up the view, search paths and saved motion setting at launch, then runs the preload scene.
 * Going to the background stops the animation, flushes the settings and silences the sound; coming
 * back starts the animation and has the sound manager update its music and effects.
 */
#include "game/shell/app_delegate.h"

#include <algorithm>
#include <string>
#include <vector>

#include "engine/base/motion.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/profile/user_data.h"
#include "game/shell/keyboard_play.h"
#include "game/shell/pre_load_scene.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr float kDesignWidth = 720;
constexpr float kDesignHeight = 1280;

// A second launch keeps the paths the first one appended.
void appendSearchPath(engine::FileUtils& files, const std::string& path) {
    std::vector<std::string> paths = files.searchPaths();
    // A path already in the list keeps its place and is not added twice.
    if (std::find(paths.begin(), paths.end(), path) != paths.end()) return;
    paths.push_back(path);
    files.setSearchPaths(std::move(paths));
}

}  // namespace

bool AppDelegate::applicationDidFinishLaunching() {
    engine::Director& director = engine::Director::instance();
    // A view that is already set is kept; only its design resolution is set again below.
    if (!director.view()) {
        director.setView(std::make_unique<engine::View>(
            "Vintaro", engine::Rect({0, 0}, {kDesignWidth, kDesignHeight}), 1.0f));
    }
    // ShowAll fits the whole 720 by 1280 design into the window at one scale, leaving borders
    // where the proportions differ.
    director.view()->setDesignResolutionSize(kDesignWidth, kDesignHeight, engine::ResolutionPolicy::ShowAll);
    director.setDisplayStats(false);
    director.setAnimationInterval(1.0 / 60);
    appendSearchPath(director.fileUtils(), "res");
    appendSearchPath(director.fileUtils(), "effects");
    // Applied before the first scene is created, so that scene already starts with the player's
    // choice.
    engine::setReducedMotion(UserData::getInstance().getReducedMotion());
    KeyboardPlay::install();
    director.runWithScene(PreLoadScene::createScene());
    return true;
}

void AppDelegate::applicationDidEnterBackground() {
    engine::Director::instance().stopAnimation();
    // The system may end a game in the background without a word: changes kept in memory go now.
    engine::settings().flush();
    SoundManager::getInstance().stopBackgroundMusic();
    SoundManager::getInstance().stopEffect();
}

void AppDelegate::applicationWillEnterForeground() {
    engine::Director::instance().startAnimation();
    SoundManager::getInstance().updateBackgroundMusicStatus();
    SoundManager::getInstance().updateEffectStatus();
}
