#pragma once

namespace engine {

// The player's "reduced motion" choice, for whatever moves only to look alive: the particles
// emit a third as many, timelines do not turn, and decorations swing and travel less. Nothing
// that times a rule looks at it: a decoration keeps its time, since the rules may wait for its
// end. Off until set.
bool reducedMotion();
void setReducedMotion(bool reduced);

// A decoration's swing of scale (1.2: up by a fifth), a third as wide under reduced motion.
float decorativeScale(float factor);
// A decoration's travel, a third as far under reduced motion.
float decorativeDistance(float distance);

}  // namespace engine
