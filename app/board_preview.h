#pragma once

#include <string>

#include "engine/scene/scene.h"

// `vintaro --level N|FILE`: the board of one level alone in a scene over the background, ready to
// play, its reports written to the log. nullptr, with a log line, when the level cannot be built.
engine::RefPtr<engine::Scene> boardPreviewScene(const std::string& level);
