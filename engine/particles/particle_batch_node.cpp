/*
 * Gathers particle systems that share one texture under a node with a fixed particle budget.
 * addSystem compares textures, then adds up the children's limits before handing the system to
 * addChild, so a system refused here leaves the batch as it was.
 */
#include "engine/particles/particle_batch_node.h"

#include "engine/base/log.h"

namespace engine {

RefPtr<ParticleBatchNode> ParticleBatchNode::createWithTexture(Texture* texture, int capacity) {
    if (!texture) {
        log("particles: a batch node needs a texture");
        return nullptr;
    }
    return make<ParticleBatchNode>(texture, capacity);
}

ParticleBatchNode::ParticleBatchNode(RefPtr<Texture> texture, int capacity)
    : texture_(std::move(texture)), capacity_(capacity) {}

bool ParticleBatchNode::addSystem(RefPtr<ParticleSystem> system, int localZOrder) {
    if (!system) return false;
    if (system->texture() != texture_.get()) {
        log("particles: a system drawn with %s cannot join a batch of %s", system->texture()->path().c_str(),
            texture_->path().c_str());
        return false;
    }
    // The sum takes each system's maxParticles, not its living particles: a batch of 500 that
    // holds a system of 300 refuses one of 250.
    int particles = system->config().maxParticles;
    for (const RefPtr<Node>& child : children()) {
        if (auto* other = dynamic_cast<ParticleSystem*>(child.get()))
            particles += other->config().maxParticles;
    }
    if (particles > capacity_) {
        log("particles: a batch of %d particles cannot hold %d", capacity_, particles);
        return false;
    }
    addChild(std::move(system), localZOrder);
    return true;
}

}  // namespace engine
