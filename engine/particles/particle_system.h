#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/random.h"
#include "engine/particles/particle_config.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

// Particles emitted at the node's origin and moved in its own space, so they follow the node.
// It runs while in the running scene. Its random source is its own (seed 1 unless set), so a
// run replays exactly and never disturbs the game's draws.
class ParticleSystem : public Node {
public:
    // A plist description through the search paths, its texture beside it; nullptr with a log
    // line when either cannot be read.
    static RefPtr<ParticleSystem> create(const std::string& plistPath);
    ParticleSystem(ParticleConfig config, RefPtr<Texture> texture);

    const ParticleConfig& config() const { return config_; }
    Texture* texture() const { return texture_.get(); }
    int particleCount() const { return int(particles_.size()); }
    // Still emitting: not stopped, and its duration (if any) not over.
    bool isActive() const { return active_; }
    // No more emission; the living particles finish their lives.
    void stopSystem() { active_ = false; }
    // Starts again from no particles.
    void resetSystem();
    // Leaves its parent once it has stopped and its last particle has died.
    void setAutoRemoveOnFinish(bool remove) { autoRemoveOnFinish_ = remove; }
    void setRandomSeed(uint32_t seed) { random_.seed(seed); }

    void onEnter() override;
    void onExit() override;
    void update(float dt) override;
    void draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) override;

private:
    struct Particle {
        Vec2 position, velocity;
        Color4F color, colorPerSecond;
        float size, sizePerSecond;
        float spin, spinPerSecond;
        float timeToLive;
    };
    void emit();
    // -1 to 1.
    float spread();

    ParticleConfig config_;
    RefPtr<Texture> texture_;
    std::vector<Particle> particles_;
    Random random_;
    bool active_ = true;
    bool autoRemoveOnFinish_ = false;
    float elapsed_ = 0;
    float emitBacklog_ = 0;  // particles owed by the emission rate
};

}  // namespace engine
