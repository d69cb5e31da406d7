/*
 * Runs a particle emitter described by a plist: create loads the description and texture, onEnter
 * schedules update, and draw turns each living particle into a quad. update settles whether
 * emission goes on, emits what the rate owes, moves the particles and drops the dead. emit fixes a
 * particle's starting values and rates of change, so update only adds rate times dt. Random draws
 * come from random_ alone, so the order of spread() calls decides what a seed produces.
 */
#include "engine/particles/particle_system.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/base/log.h"
#include "engine/base/motion.h"
#include "engine/files/plist.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

Color4F clamped(Color4F c) {
    return {std::clamp(c.r, 0.f, 1.f), std::clamp(c.g, 0.f, 1.f), std::clamp(c.b, 0.f, 1.f),
            std::clamp(c.a, 0.f, 1.f)};
}

uint8_t toByte(float unit) {
    return uint8_t(std::lround(std::clamp(unit, 0.f, 1.f) * 255));
}

}  // namespace

RefPtr<ParticleSystem> ParticleSystem::create(const std::string& plistPath) {
    Director& director = Director::instance();
    std::optional<PlistValue> plist = loadPlist(director.fileUtils(), plistPath);
    if (!plist) return nullptr;
    std::optional<ParticleConfig> config = readParticleConfig(*plist, plistPath);
    if (!config) return nullptr;
    std::string folder = FileUtils::directoryOf(plistPath);
    RefPtr<Texture> texture = director.textureCache().get(
        folder.empty() ? config->textureFile : folder + "/" + config->textureFile);
    if (!texture) {
        log("particles: %s has no texture %s", plistPath.c_str(), config->textureFile.c_str());
        return nullptr;
    }
    // Copied before config is moved into the system below.
    Vec2 start = config->sourcePosition;
    RefPtr<ParticleSystem> system = make<ParticleSystem>(std::move(*config), std::move(texture));
    system->setPosition(start);
    return system;
}

ParticleSystem::ParticleSystem(ParticleConfig config, RefPtr<Texture> texture)
    : config_(std::move(config)), texture_(std::move(texture)) {
    random_.seed(1);
    // update stops emitting at maxParticles, so this storage does not have to grow.
    particles_.reserve(size_t(config_.maxParticles));
}

// The random source is not reseeded, so the new run continues its sequence rather than repeating
// the last.
void ParticleSystem::resetSystem() {
    particles_.clear();
    active_ = true;
    elapsed_ = 0;
    emitBacklog_ = 0;
}

void ParticleSystem::onEnter() {
    Node::onEnter();
    scheduleUpdate();
}

void ParticleSystem::onExit() {
    unscheduleUpdate();
    Node::onExit();
}

float ParticleSystem::spread() {
    return float(random_.next()) / float(0x7FFFFFFF) * 2 - 1;
}

void ParticleSystem::emit() {
    const ParticleConfig& c = config_;
    Particle p;
    // Clamped because a variance larger than the lifespan could make it negative. A life of 0 gets
    // no rates of change and ends in the same update.
    float life = std::max(0.f, c.lifespan + c.lifespanVariance * spread());
    p.timeToLive = life;
    p.position = {c.positionVariance.x * spread(), c.positionVariance.y * spread()};
    float radians = (c.angle + c.angleVariance * spread()) * std::numbers::pi_v<float> / 180;
    float speed = c.speed + c.speedVariance * spread();
    p.velocity = Vec2{std::cos(radians), std::sin(radians)} * speed;

    // Braced initialisers are evaluated left to right, so the four draws keep the order r, g, b,
    // a.
    auto vary = [this](Color4F base, Color4F variance) {
        return clamped({base.r + variance.r * spread(), base.g + variance.g * spread(),
                        base.b + variance.b * spread(), base.a + variance.a * spread()});
    };
    p.color = vary(c.startColor, c.startColorVariance);
    Color4F end = vary(c.finishColor, c.finishColorVariance);
    float perSecond = life > 0 ? 1 / life : 0;
    p.colorPerSecond = {(end.r - p.color.r) * perSecond, (end.g - p.color.g) * perSecond,
                        (end.b - p.color.b) * perSecond, (end.a - p.color.a) * perSecond};

    p.size = std::max(0.f, c.startSize + c.startSizeVariance * spread());
    // A negative finish size also skips its draw, which shifts the draws that follow.
    float endSize = c.finishSize < 0 ? p.size : std::max(0.f, c.finishSize + c.finishSizeVariance * spread());
    p.sizePerSecond = (endSize - p.size) * perSecond;

    p.spin = c.startSpin + c.startSpinVariance * spread();
    float endSpin = c.finishSpin + c.finishSpinVariance * spread();
    p.spinPerSecond = (endSpin - p.spin) * perSecond;
    particles_.push_back(p);
}

void ParticleSystem::update(float dt) {
    if (active_) {
        elapsed_ += dt;
        // Cleared before the emission below, so the update that passes the duration emits nothing.
        if (config_.duration >= 0 && elapsed_ > config_.duration) active_ = false;
    }
    // With reduced motion a third as many, and never more than a third alive at once.
    int most = reducedMotion() ? std::max(1, config_.maxParticles / 3) : config_.maxParticles;
    if (active_ && particleCount() < most) {
        // The fraction carries over: 100 particles with a lifespan of 2 seconds make 50 a second,
        // so a dt of 0.05 owes 2.5, emits two and keeps 0.5.
        emitBacklog_ += dt * config_.emissionRate() * (reducedMotion() ? 1.0f / 3 : 1.0f);
        while (emitBacklog_ >= 1 && particleCount() < most) {
            emit();
            emitBacklog_ -= 1;
        }
    }
    // Particles emitted just now are moved by the whole dt as well. Velocity changes before
    // position, so gravity already counts in this step.
    for (Particle& p : particles_) {
        p.timeToLive -= dt;
        p.velocity += config_.gravity * dt;
        p.position += p.velocity * dt;
        p.color = {p.color.r + p.colorPerSecond.r * dt, p.color.g + p.colorPerSecond.g * dt,
                   p.color.b + p.colorPerSecond.b * dt, p.color.a + p.colorPerSecond.a * dt};
        p.size = std::max(0.f, p.size + p.sizePerSecond * dt);
        p.spin += p.spinPerSecond * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.timeToLive <= 0; });
    // Kept last, because leaving the parent may drop the final reference to this system.
    if (autoRemoveOnFinish_ && !active_ && particles_.empty()) removeFromParent();
}

void ParticleSystem::draw(Renderer& renderer, const AffineTransform& world, uint8_t opacity) {
    Size pixels = texture_->pixelSize();
    // A particle's size is the length of the picture's longer side: 64 by 32 pixels at size 16 are
    // scaled by 0.25 to 16 by 8.
    float side = std::max(pixels.width, pixels.height);
    if (side <= 0) return;
    for (const Particle& p : particles_) {
        Quad quad;
        quad.texture = texture_.get();
        quad.textureRect = Rect({0, 0}, pixels);
        // Takes effect from the last factor to the first: centre the picture on the origin, scale,
        // spin, move to the particle's place, then apply the node's world transform.
        quad.transform = world * AffineTransform::translation(p.position.x, p.position.y) *
                         AffineTransform::rotation(p.spin) *
                         AffineTransform::scaling(p.size / side, p.size / side) *
                         AffineTransform::translation(-pixels.width / 2, -pixels.height / 2);
        Color3 tint = color();
        // The product of two bytes is divided back by 255: 128 under a tint of 128 gives 64.
        quad.color = {uint8_t(toByte(p.color.r) * tint.r / 255), uint8_t(toByte(p.color.g) * tint.g / 255),
                      uint8_t(toByte(p.color.b) * tint.b / 255)};
        quad.opacity = uint8_t(toByte(p.color.a) * opacity / 255);
        quad.brightness = brightness();
        renderer.drawQuad(quad);
    }
}

}  // namespace engine
