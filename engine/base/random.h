#pragma once

#include <cstdint>
#include <functional>
#include <optional>

namespace engine {

// The game's one random source: the 48-bit linear congruential generator of drand48
// (a = 0x5DEECE66D, c = 0xB, modulo 2^48), so a seed replays the same game.
class Random {
public:
    // Seeds as srand48 does: the seed's 32 bits above 0x330E.
    void seed(uint32_t value);
    // Where the game would seed from the clock (engine::wallClock). A replay seed, when set, wins
    // over the clock.
    void seedFromClock();
    void setReplaySeed(std::optional<uint32_t> value) { replaySeed_ = value; }
    std::optional<uint32_t> replaySeed() const { return replaySeed_; }
    // Hears the seed of every seedFromClock (a replay writes them down).
    std::function<void(uint32_t seed)> onClockSeed;

    // A non-negative 31-bit value, as lrand48 gives.
    uint32_t next();
    // 0 to 99, for weighted choices.
    int percent() { return static_cast<int>(next() % 100); }
    // 0 to n - 1; 0 when n <= 0.
    int below(int n) { return n > 0 ? static_cast<int>(next() % static_cast<uint32_t>(n)) : 0; }

private:
    uint64_t state_ = 0x1234ABCD330EULL;
    std::optional<uint32_t> replaySeed_;
};

Random& rng();

}  // namespace engine
