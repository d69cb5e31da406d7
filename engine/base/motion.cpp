#include "engine/base/motion.h"

namespace engine {

namespace {
bool reduced = false;
}  // namespace

bool reducedMotion() {
    return reduced;
}

void setReducedMotion(bool value) {
    reduced = value;
}

}  // namespace engine
