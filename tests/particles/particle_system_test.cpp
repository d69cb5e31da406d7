/*
 * Drives particle systems on a headless backend and checks what they hold and draw after a known
 * stretch of simulated time. A test builds a system, adds it to the running scene, advances the
 * clock with steps(), then reads the particle count or the quads that draw() records. Where exact
 * numbers matter the system comes from plainSystem(), whose lack of variance lets them be worked
 * out by hand. The remaining tests cover reading the designer's file, seeding and batching.
 */
#include "engine/particles/particle_system.h"

#include <gtest/gtest.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/motion.h"
#include "engine/files/plist.h"
#include "engine/particles/particle_batch_node.h"
#include "engine/scene/director.h"
#include "tests/support/log_capture.h"
#include "tests/support/quad_recorder.h"

using engine::ParticleConfig;
using engine::ParticleSystem;
using engine::Quad;
using engine::RefPtr;
using engine::Vec2;

namespace {

// A running scene on the headless backend, assets from the fixtures folder: games/sparkle.plist
// with its 16-pixel games/sparkle.png, and games/other.png.
class ParticleTest : public testing::Test {
protected:
    // The asset root is set first so that names such as games/sparkle.png resolve to the fixtures.
    // The step of 0 runs a frame without letting time pass.
    ParticleTest() {
        director.fileUtils().setAssetRoot(VINTARO_PARTICLE_FIXTURES);
        director.runWithScene(scene);
        backend.step(0);
    }

    // A system without variance: `max` particles, one lifespan of 1 s, emitted straight up.
    RefPtr<ParticleSystem> plainSystem(int max) {
        // The emission rate is maximum over lifespan, so `max` is also the number emitted per
        // second. With a constant size and an alpha falling from 1 to 0, opacity shows a
        // particle's age.
        ParticleConfig config;
        config.maxParticles = max;
        config.lifespan = 1;
        config.angle = 90;
        config.speed = 100;
        config.startSize = config.finishSize = 32;
        config.startColor = {1, 0, 0, 1};
        config.finishColor = {1, 0, 0, 0};
        return engine::make<ParticleSystem>(config, director.textureCache().get("games/sparkle.png"));
    }

    std::vector<Quad> draw(engine::Node& node) {
        QuadRecorder recorder;
        node.visit(recorder, engine::AffineTransform::identity(), 255);
        return recorder.quads;
    }

    void steps(int count, float dt = 0.1f) {
        for (int i = 0; i < count; ++i) backend.step(dt);
    }

    // Declaration order matters: the backend exists before the scene is created, and the scene
    // reference is released before the backend goes.
    engine::HeadlessBackend backend;
    engine::Director& director = engine::Director::instance();
    RefPtr<engine::Scene> scene = engine::Scene::create();
};

}  // namespace

TEST_F(ParticleTest, ReadsTheDesignersKeys) {
    std::optional<engine::PlistValue> plist = engine::loadPlist(director.fileUtils(), "games/sparkle.plist");
    ASSERT_TRUE(plist);
    std::optional<ParticleConfig> config = engine::readParticleConfig(*plist, "sparkle");
    ASSERT_TRUE(config);
    EXPECT_EQ(config->maxParticles, 30);
    EXPECT_EQ(config->duration, -1);
    EXPECT_EQ(config->angleVariance, 30);
    EXPECT_EQ(config->gravity, (Vec2{0, -40}));
    EXPECT_EQ(config->emissionRate(), 20);  // 30 particles, each living 1.5 s
    EXPECT_EQ(config->finishColor.g, 0.9f);
    EXPECT_EQ(config->startColorVariance.b, 0.2f);
    EXPECT_EQ(config->positionVariance, (Vec2{40, 10}));
    EXPECT_EQ(config->finishSpin, 180);
    EXPECT_EQ(config->textureFile, "sparkle.png");
}

TEST_F(ParticleTest, RefusesWhatItCannotDraw) {
    using Dict = engine::PlistValue::Dict;
    LogCapture log;
    EXPECT_FALSE(engine::readParticleConfig(engine::PlistValue::string("x"), "s"));
    EXPECT_FALSE(engine::readParticleConfig(engine::PlistValue::dict({}), "s"));
    EXPECT_TRUE(log.contains("textureFileName"));
    // 1e12 does not fit a 32-bit int, so it has to be limited before it is narrowed; the config is
    // still accepted.
    std::optional<ParticleConfig> huge = engine::readParticleConfig(
        engine::PlistValue::dict(Dict{{"maxParticles", engine::PlistValue::real(1e12)},
                                      {"textureFileName", engine::PlistValue::string("a.png")}}),
        "s");
    ASSERT_TRUE(huge);
    EXPECT_EQ(huge->maxParticles, ParticleConfig::kMaxParticles);

    EXPECT_FALSE(ParticleSystem::create("games/none.plist"));
    EXPECT_TRUE(log.contains("games/none.plist"));
    RefPtr<ParticleSystem> sparkle = ParticleSystem::create("games/sparkle.plist");
    ASSERT_TRUE(sparkle);
    EXPECT_EQ(sparkle->position(), (Vec2{160, 240}));  // the designer's emitter position
}

TEST_F(ParticleTest, EmitsAtItsRateUpToItsMaximum) {
    auto system = plainSystem(10);  // 10 a second
    scene->addChild(system);
    steps(1, 0);
    // Five steps of 0.1 s at 10 a second give 5 particles.
    steps(5);
    EXPECT_EQ(system->particleCount(), 5);
    // Five lifespans, so particles die and are replaced; checking after each step catches even a
    // brief overshoot.
    for (int i = 0; i < 50; ++i) {
        steps(1);
        ASSERT_LE(system->particleCount(), 10);
    }
    // One particle may have expired in this frame before its replacement is out.
    EXPECT_GE(system->particleCount(), 9);
}

TEST_F(ParticleTest, ReducedMotionEmitsAThirdAsMany) {
    auto system = plainSystem(30);  // 30 a second, each alive 1 s
    scene->addChild(system);
    engine::setReducedMotion(true);
    steps(1, 0);
    steps(30);
    // The setting is global and would slow emission in later tests if left on.
    engine::setReducedMotion(false);
    EXPECT_GE(system->particleCount(), 9);
    EXPECT_LE(system->particleCount(), 10);
}

TEST_F(ParticleTest, ParticlesMoveFadeAndKeepTheirSize) {
    auto system = plainSystem(10);
    system->setPosition(100, 200);
    scene->addChild(system);
    steps(1, 0);
    steps(5);  // the first particle came in the first step, it is 0.5 s old now
    std::vector<Quad> quads = draw(*system);
    ASSERT_EQ(quads.size(), 5u);
    // (8, 8) is the middle of the 16-pixel texture. At 100 units a second for 0.5 s it has risen
    // 50, from 200 to 250.
    Vec2 centre = quads[0].transform.apply(Vec2{8, 8});
    EXPECT_NEAR(centre.x, 100, 1e-3);
    EXPECT_NEAR(centre.y, 250, 1e-3);
    EXPECT_NEAR(quads[0].transform.apply(Vec2{16, 8}).x - centre.x, 16, 1e-3);  // 32 units across
    EXPECT_EQ(quads[0].color, (engine::Color3{255, 0, 0}));
    EXPECT_NEAR(quads[0].opacity, 128, 1);  // half way from opaque to clear
}

TEST_F(ParticleTest, DurationEndsEmissionAndTheSystemCanRemoveItself) {
    auto system = plainSystem(10);
    // Only the config and texture of `system` are used; it never joins the scene.
    engine::ParticleConfig config = system->config();
    config.duration = 0.25f;
    auto timed = engine::make<ParticleSystem>(config, system->texture());
    timed->setAutoRemoveOnFinish(true);
    scene->addChild(timed);
    steps(1, 0);
    // At 0.3 s the duration of 0.25 s has passed, with particles emitted for 0.1 s and 0.2 s. Both
    // still live, so the system keeps its parent.
    steps(3);
    EXPECT_FALSE(timed->isActive());
    EXPECT_EQ(timed->particleCount(), 2);
    EXPECT_EQ(timed->parent(), scene.get());
    // Another 1.1 s outlasts the lifespan of 1 s. The test's own reference keeps `timed` valid
    // once the scene drops it.
    steps(11);
    EXPECT_EQ(timed->particleCount(), 0);
    EXPECT_EQ(timed->parent(), nullptr);
}

TEST_F(ParticleTest, ASeedReplaysTheSameParticles) {
    auto run = [this](uint32_t seed) {
        auto system = ParticleSystem::create("games/sparkle.plist");
        // Seeded before the first step, so that the very first particle already draws from this
        // sequence.
        system->setRandomSeed(seed);
        scene->addChild(system);
        steps(1, 0);
        steps(20, 1.0f / 60);
        std::vector<Vec2> corners;
        for (const Quad& quad : draw(*system)) corners.push_back(quad.transform.apply(Vec2{0, 0}));
        system->removeFromParent();
        return corners;
    };
    std::vector<Vec2> first = run(7);
    // Without this, two runs that drew nothing would count as equal.
    EXPECT_FALSE(first.empty());
    EXPECT_EQ(run(7), first);
    EXPECT_NE(run(8), first);
}

TEST_F(ParticleTest, BatchTakesSystemsOfItsTextureWithinCapacity) {
    LogCapture log;
    auto sparkle = director.textureCache().get("games/sparkle.png");
    auto batch = engine::ParticleBatchNode::createWithTexture(sparkle, 25);
    ASSERT_TRUE(batch);
    EXPECT_TRUE(batch->addSystem(plainSystem(10)));
    EXPECT_TRUE(batch->addSystem(plainSystem(15)));
    // Room is counted by each system's maximum, not its live particles: nothing has been emitted
    // here, yet 10 + 15 fill the batch.
    EXPECT_FALSE(batch->addSystem(plainSystem(1)));  // 26 > 25
    EXPECT_TRUE(log.contains("cannot hold"));

    ParticleConfig config;
    config.maxParticles = 1;
    auto other = engine::make<ParticleSystem>(config, director.textureCache().get("games/other.png"));
    EXPECT_FALSE(batch->addSystem(other));
    // The batch is full as well, so the texture's name in the log shows which reason refused this
    // system.
    EXPECT_TRUE(log.contains("other.png"));
    EXPECT_EQ(batch->children().size(), 2u);
}
