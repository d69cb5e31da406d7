#pragma once

#include <functional>

#include "engine/scene/scene.h"

// What the command line asks to be shown.
struct SceneOptions {
    // What the back key does on the first screen (the window closes; nothing in a screenshot).
    std::function<void()> onBack;
};

// The first scene of a run.
engine::RefPtr<engine::Scene> firstScene(const SceneOptions& options);
