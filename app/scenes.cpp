#include "app/scenes.h"

#include "app/demo_scene.h"

engine::RefPtr<engine::Scene> firstScene(const SceneOptions& options) {
    return demoScene(options.onBack);
}
