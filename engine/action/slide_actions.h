#pragma once

#include "engine/action/action.h"
#include "engine/base/geometry.h"

namespace engine {

class Node;

// Slides that only show where a panel comes from or goes: under reduced motion the panel fades
// in where it rests, or out where it is, over the same time, so whatever waits for the end of a
// slide waits just as long.

// Puts `node` at `from` and returns its slide back to where it was.
RefPtr<FiniteTimeAction> slideInFrom(Node& node, Vec2 from, float seconds);
// A slide by `delta`.
RefPtr<FiniteTimeAction> slideOutBy(Vec2 delta, float seconds);
// A slide to `to`, in its parent's space.
RefPtr<FiniteTimeAction> slideOutTo(Vec2 to, float seconds);

}  // namespace engine
