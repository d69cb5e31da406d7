#pragma once

#include "engine/scene/layer.h"
#include "engine/scene/scene.h"
#include "engine/ui/widget.h"

// The title screen: its music, one play button that leads through the loading screen to the
// level map, the first game's gifts, and the back key asking the host to exit.
class MainHomeScene : public engine::Layer {
public:
    static constexpr int kPlayButtonTag = 18;

    static engine::RefPtr<engine::Scene> createScene();

    bool init();
    void onEnter() override;

private:
    void onButtonTouch(engine::Widget* button, engine::Widget::TouchEventType type);

    float W = 0;
    float H = 0;
    engine::Node* root_ = nullptr;
};
