#pragma once

#include <functional>

#include "engine/base/geometry.h"

namespace engine {
class Node;
class Sprite;
}  // namespace engine

// A collected piece flies in an arc from where it was cleared to the targets panel; the scene
// is told when it lands. Flights are children of the scene and go with it.

// Where every flight lands, over the targets panel.
engine::Vec2 collectTargetPoint(engine::Size window);
// How far to the side of the landing point the arc swings: at least 200 either way.
float flightSwing(float dx);
// The control point of an ordinary piece's arc from `from` to `to`.
engine::Vec2 pieceFlightControl(engine::Vec2 from, engine::Vec2 to);
// The length of a freed anima area's flight: its distance / 800, within 0.5 to 0.6 s.
float animaFlightSeconds(engine::Vec2 from, engine::Vec2 to);

// The target's picture, from `from` to the landing point in 0.6 s.
void flyCollectedPiece(engine::Node* scene, engine::Vec2 from, int kind, std::function<void()> onArrival);
// The freed anima area: its glass effect plays where it was, then flies, swelling and shrinking.
// `area` (may be null) is the area's sprite, hidden at once and removed when the effect leaves.
void flyFreedAnima(engine::Node* scene, engine::Vec2 from, engine::Sprite* area,
                   std::function<void()> onArrival);
