/*
 * Turns a parsed plist into a ParticleConfig, key by key. readParticleConfig rejects a value that
 * is not a dict, fills the numbers through number() and the colours through color(), and checks
 * the texture name last, so the caller gets either a config that names a texture or nullopt. A
 * missing number falls back to a default instead of failing the read.
 */
#include "engine/particles/particle_config.h"

#include <algorithm>

#include "engine/base/log.h"
#include "engine/files/plist.h"

namespace engine {

namespace {

float number(const PlistValue& plist, std::string_view key, float fallback = 0) {
    const PlistValue* value = plist.find(key);
    return value ? float(value->asNumber(fallback)) : fallback;
}

// The prefix builds four keys: "startColor" reads startColorRed, startColorGreen, startColorBlue
// and startColorAlpha. A missing component counts as 0.
Color4F color(const PlistValue& plist, const std::string& prefix) {
    return {number(plist, prefix + "Red"), number(plist, prefix + "Green"), number(plist, prefix + "Blue"),
            number(plist, prefix + "Alpha")};
}

}  // namespace

std::optional<ParticleConfig> readParticleConfig(const PlistValue& plist, std::string_view source) {
    auto refuse = [source](const char* reason) {
        // A string_view need not end in a zero byte, so its length is passed along with its data.
        log("particles: %.*s: %s", int(source.size()), source.data(), reason);
        return std::nullopt;
    };
    if (!plist.isDict()) return refuse("not a dict");
    if (number(plist, "emitterType") != 0)
        log("particles: %.*s: radial emitters are drawn as gravity ones", int(source.size()), source.data());
    ParticleConfig config;
    const PlistValue* maxParticles = plist.find("maxParticles");
    int64_t wanted = maxParticles ? maxParticles->asInteger() : 0;
    // Clamped while still 64 bits wide, so the narrowing to int cannot overflow: -5 becomes 0 and
    // 20000 becomes 10000.
    config.maxParticles = int(std::clamp<int64_t>(wanted, 0, ParticleConfig::kMaxParticles));
    config.duration = number(plist, "duration", -1);
    config.angle = number(plist, "angle");
    config.angleVariance = number(plist, "angleVariance");
    config.speed = number(plist, "speed");
    config.speedVariance = number(plist, "speedVariance");
    config.gravity = {number(plist, "gravityx"), number(plist, "gravityy")};
    config.lifespan = number(plist, "particleLifespan");
    config.lifespanVariance = number(plist, "particleLifespanVariance");
    config.startSize = number(plist, "startParticleSize");
    config.startSizeVariance = number(plist, "startParticleSizeVariance");
    // A missing key must give -1 here, not 0: the emitter reads a negative value as "keep the
    // start size", while 0 would shrink the particles to nothing.
    config.finishSize = number(plist, "finishParticleSize", -1);
    config.finishSizeVariance = number(plist, "finishParticleSizeVariance");
    config.startSpin = number(plist, "rotationStart");
    config.startSpinVariance = number(plist, "rotationStartVariance");
    config.finishSpin = number(plist, "rotationEnd");
    config.finishSpinVariance = number(plist, "rotationEndVariance");
    config.startColor = color(plist, "startColor");
    config.startColorVariance = color(plist, "startColorVariance");
    config.finishColor = color(plist, "finishColor");
    config.finishColorVariance = color(plist, "finishColorVariance");
    config.sourcePosition = {number(plist, "sourcePositionx"), number(plist, "sourcePositiony")};
    config.positionVariance = {number(plist, "sourcePositionVariancex"),
                               number(plist, "sourcePositionVariancey")};
    const PlistValue* texture = plist.find("textureFileName");
    config.textureFile = texture ? texture->asString() : "";
    if (config.textureFile.empty()) return refuse("no textureFileName (embedded textures are not supported)");
    return config;
}

}  // namespace engine
