/*
 * Steps a 48-bit state and returns its upper bits, so equal seeds give equal sequences.
 */
#include "engine/base/random.h"

#include "engine/base/clock.h"

namespace engine {

namespace {
constexpr uint64_t kMultiplier = 0x5DEECE66DULL;
constexpr uint64_t kIncrement = 0xB;
constexpr uint64_t kMask = (1ULL << 48) - 1;
}  // namespace

void Random::seed(uint32_t value) {
    state_ = (static_cast<uint64_t>(value) << 16) | 0x330E;
}

void Random::seedFromClock() {
    uint32_t value = replaySeed_ ? *replaySeed_ : static_cast<uint32_t>(wallClock());
    seed(value);
    if (onClockSeed) onClockSeed(value);
}

uint32_t Random::next() {
    // The product may overflow 64 bits harmlessly: the mask keeps the low 48, which wrapping
    // leaves correct.
    state_ = (kMultiplier * state_ + kIncrement) & kMask;
    return static_cast<uint32_t>(state_ >> 17);
}

Random& rng() {
    static Random instance;
    return instance;
}

}  // namespace engine
