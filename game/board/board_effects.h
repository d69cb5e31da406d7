#pragma once

#include <functional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/scene/node.h"

// The board's animated effects: layouts with a timeline, asked for by their ".csb" path.
// Every caller skips its effect step when this gives nothing.

// The effect's node with its timeline playing from frame 0 in a loop; nullptr when the effect
// cannot be loaded.
engine::RefPtr<engine::Node> createLoopingEffect(const std::string& csbPath);

// Adds the effect to `parent` at `position` (anchored at its centre) and plays its timeline once
// from frame 0; at the last frame `onLastFrame` runs, when given, and the effect removes itself.
// nullptr, with nothing added, when the effect cannot be loaded.
engine::Node* playEffectOnce(const std::string& csbPath, engine::Node* parent, engine::Vec2 position,
                             int zOrder, float scale, std::function<void()> onLastFrame = {});
