#pragma once

#include "engine/particles/particle_system.h"
#include "engine/render/texture.h"
#include "engine/scene/node.h"

namespace engine {

// Groups particle systems that share one texture, up to a number of particles in all, so that
// their quads reach the renderer together.
class ParticleBatchNode : public Node {
public:
    static RefPtr<ParticleBatchNode> createWithTexture(Texture* texture, int capacity = 500);
    ParticleBatchNode(RefPtr<Texture> texture, int capacity);

    // Adds the system as a child. A system drawn with another texture, or one whose particles
    // would go past the capacity, is refused with a log line.
    bool addSystem(RefPtr<ParticleSystem> system, int localZOrder = 0);

    Texture* texture() const { return texture_.get(); }
    int capacity() const { return capacity_; }

private:
    RefPtr<Texture> texture_;
    int capacity_;
};

}  // namespace engine
