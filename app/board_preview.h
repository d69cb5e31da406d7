#pragma once

#include <functional>
#include <string>

#include "engine/scene/scene.h"

// What the command line asks to be played.
struct LevelRun {
    // A level number or the path of a level file (--level).
    std::string level = "1";
    // What the back key does (the window closes; nothing in a screenshot).
    std::function<void()> onBack;
    // No scene rather than level 1 when the level asked for cannot be read: a picture of level
    // 1 would pass for the level asked for.
    bool exactLevel = false;
};

// The board of one level alone in a scene over the background, ready to play, its reports
// written to the log. When the level ends, the next level follows after a won one and the same
// level again after a lost one. nullptr, with a log line, when the level cannot be built.
engine::RefPtr<engine::Scene> levelScene(const LevelRun& run);
