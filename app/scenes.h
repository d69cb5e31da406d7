#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

// What the command line asks to be shown.
struct SceneOptions {
    // A level number or file (--level): its board; empty: the demo.
    std::string level;
    // What the back key does (the window closes; nothing in a screenshot).
    std::function<void()> onBack;
};

// The first scene of a run; nullptr, with a log line, when it cannot be built.
engine::RefPtr<engine::Scene> firstScene(const SceneOptions& options);
