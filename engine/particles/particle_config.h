#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "engine/base/geometry.h"

namespace engine {

class PlistValue;

// A colour with components from 0 to 1.
struct Color4F {
    float r = 0, g = 0, b = 0, a = 0;
};

// An emitter as particle-design tools describe it in a plist, gravity mode. Every "variance" is
// the most a particle may differ either way from the value beside it.
struct ParticleConfig {
    static constexpr int kMaxParticles = 10000;

    int maxParticles = 0;
    float duration = -1;                 // seconds of emission; negative emits for ever
    float angle = 0, angleVariance = 0;  // degrees, counter-clockwise from the x axis
    float speed = 0, speedVariance = 0;
    Vec2 gravity;
    float lifespan = 0, lifespanVariance = 0;
    float startSize = 0, startSizeVariance = 0;
    float finishSize = -1, finishSizeVariance = 0;  // a negative finish size keeps the start size
    float startSpin = 0, startSpinVariance = 0;     // degrees, clockwise
    float finishSpin = 0, finishSpinVariance = 0;
    Color4F startColor, startColorVariance, finishColor, finishColorVariance;
    Vec2 sourcePosition;      // where the design tool put the emitter: a created system starts there
    Vec2 positionVariance;    // around the emitter's origin
    std::string textureFile;  // relative to the plist's folder

    // Particles a second: as many as the emitter holds, once per lifespan.
    float emissionRate() const { return lifespan > 0 ? float(maxParticles) / lifespan : 0; }
};

// Reads the keys this engine supports ("maxParticles", "angle", "gravityx", "startColorRed", ...)
// and ignores the others. nullopt with a log line naming `source` when it is not a dict or has
// no texture file.
std::optional<ParticleConfig> readParticleConfig(const PlistValue& plist, std::string_view source);

}  // namespace engine
