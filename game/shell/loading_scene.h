#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"

// Between the map and a level, both ways: the loading picture for a little more than 0.02 s
// (about two frames, so the scene before is gone), then the caches that no node uses are purged
// and the next scene is built: the play scene of the level for 1 or more, the level map for 0.
class LoadingScene : public engine::Layer {
public:
    static engine::RefPtr<engine::Scene> createScene(int level);

    explicit LoadingScene(int level) : level_(level) {}
    bool init();
    void onEnter() override;
    void update(float dt) override;

    int level() const { return level_; }

private:
    float W = 0;
    float H = 0;
    float elapsed_ = 0;
    int level_;
};
