#pragma once

namespace engine {

// The player's "reduced motion" choice, for whatever moves only to look alive: the particles
// emit a third as many, and the game tones its decorations down. Nothing that times a rule
// looks at it. Off until set.
bool reducedMotion();
void setReducedMotion(bool reduced);

}  // namespace engine
