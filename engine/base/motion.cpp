/*
 * Keeps one program-wide flag that the scaling functions read on each call.
 */
#include "engine/base/motion.h"

namespace engine {

namespace {
bool reduced = false;
constexpr float kReducedShare = 1.0f / 3;
}  // namespace

bool reducedMotion() {
    return reduced;
}

void setReducedMotion(bool value) {
    reduced = value;
}

float decorativeScale(float factor) {
    // Only the distance from 1 shrinks: 1.3 becomes 1.1, and 0.7 becomes 0.9.
    return reduced ? 1 + (factor - 1) * kReducedShare : factor;
}

float decorativeDistance(float distance) {
    return reduced ? distance * kReducedShare : distance;
}

}  // namespace engine
