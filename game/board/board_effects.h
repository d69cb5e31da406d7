#pragma once

#include <string>

#include "engine/scene/node.h"

// The board's animated effects: layouts with a timeline, asked for by their ".csb" path.
// Every caller skips its effect step when this gives nothing.

// The effect's node with its timeline playing from frame 0 in a loop; nullptr when the effect
// cannot be loaded.
engine::RefPtr<engine::Node> createLoopingEffect(const std::string& csbPath);
