#pragma once

#include <utility>

#include "engine/scene/scene.h"

// A fresh scene holding a new T (a screen's layer), initialised; nullptr when its init fails.
// The static factories of the screens wrap their layer with it.
template <class T, class... Args>
engine::RefPtr<engine::Scene> sceneOf(Args&&... args) {
    engine::RefPtr<T> layer = engine::make<T>(std::forward<Args>(args)...);
    if (!layer->init()) return nullptr;
    engine::RefPtr<engine::Scene> scene = engine::Scene::create();
    scene->addChild(layer);
    return scene;
}
