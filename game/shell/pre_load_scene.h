#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// The first screen: the loading picture while the music and every sound effect are preloaded,
// then the home screen once more than 0.1 s of frame time has passed.
class PreLoadScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene();

    bool init();
    void onEnter() override;
    void update(float dt) override;

private:
    float W = 0;
    float H = 0;
    float elapsed_ = 0;
};
