/*
 * Keeps one optional time for the whole process: wallClock() returns it while it is set and asks
 * the system otherwise.
 */
#include "engine/base/clock.h"

namespace engine {

namespace {
std::optional<std::time_t> setClock;
}  // namespace

std::time_t wallClock() {
    return setClock ? *setClock : std::time(nullptr);
}

void setWallClock(std::optional<std::time_t> seconds) {
    setClock = seconds;
}

std::optional<std::time_t> fixedWallClock() {
    return setClock;
}

}  // namespace engine
