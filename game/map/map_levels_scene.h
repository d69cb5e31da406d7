#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// The level map. For now a stand-in that goes straight on to the next level to play.
class MapLevelsScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();
};
