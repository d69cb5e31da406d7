/*
 * Builds the scene a run starts with, the demo or one level's board, and ties the back key to it.
 */
#include "app/scenes.h"

#include "app/board_preview.h"
#include "app/demo_scene.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace {

void onBackKey(engine::Scene* scene, std::function<void()> onBack) {
    if (!onBack) return;
    auto keys = engine::EventListenerKeyboard::create();
    keys->onKeyReleased = [onBack = std::move(onBack)](int code) {
        // Acts on the release, so holding the key down calls onBack once.
        if (code == engine::KEY_BACK) onBack();
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, scene);
}

}  // namespace

engine::RefPtr<engine::Scene> firstScene(const SceneOptions& options) {
    engine::RefPtr<engine::Scene> scene =
        options.level.empty() ? demoScene() : boardPreviewScene(options.level);
    // The scene is null when the level's board could not be built.
    if (scene) onBackKey(scene.get(), options.onBack);
    return scene;
}
