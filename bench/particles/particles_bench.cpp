// One frame of particle systems and bitmap-font labels: stepping and drawing through a renderer
// that only counts.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/particles/particle_system.h"
#include "engine/render/renderer.h"
#include "engine/scene/director.h"
#include "engine/text/bmfont.h"
#include "engine/text/label.h"

namespace {

using namespace engine;

class NullRenderer : public Renderer {
public:
    void drawQuad(const Quad&) override {}
};

// A sparkle: 50 particles living a second, drifting up and fading.
ParticleConfig sparkle() {
    ParticleConfig config;
    config.maxParticles = 50;
    config.lifespan = 1;
    config.lifespanVariance = 0.3f;
    config.angle = 90;
    config.angleVariance = 40;
    config.speed = 60;
    config.speedVariance = 20;
    config.startSize = 24;
    config.finishSize = 4;
    config.startColor = {1, 1, 0.6f, 1};
    config.finishColor = {1, 0.9f, 0.5f, 0};
    return config;
}

// state.range(0) systems, warmed up to their steady number of particles.
void BM_ParticleFrame(benchmark::State& state) {
    HeadlessBackend backend;
    auto texture = make<Texture>("sparkle.png", LoadedImage{{16, 16}, nullptr}, nullptr);
    auto scene = Scene::create();
    for (int64_t i = 0; i < state.range(0); ++i) scene->addChild(make<ParticleSystem>(sparkle(), texture));
    Director& director = Director::instance();
    NullRenderer renderer;
    director.setRenderer(&renderer);
    director.runWithScene(scene);
    for (int frame = 0; frame < 120; ++frame) director.tick(HeadlessBackend::kFrameTime);
    for (auto _ : state) director.tick(HeadlessBackend::kFrameTime);
    state.SetItemsProcessed(state.iterations() * state.range(0) * 50);
}

// Laying out a score label, as the board does for every cleared piece.
void BM_LabelSetString(benchmark::State& state) {
    std::optional<BMFont> parsed = parseBMFont(
        "common lineHeight=40 base=32 scaleW=256 scaleH=64 pages=1\npage id=0 file=\"n.png\"\n"
        "char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0\n"
        "char id=49 x=20 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0\n"
        "char id=50 x=40 y=0 width=20 height=30 xoffset=1 yoffset=4 xadvance=22 page=0\n",
        "bench");
    auto font = std::make_shared<const BMFont>(*parsed);
    auto page = make<Texture>("n.png", LoadedImage{{256, 64}, nullptr}, nullptr);
    auto label = make<Label>(font, std::vector<RefPtr<Texture>>{page});
    int score = 0;
    for (auto _ : state) label->setString(std::to_string(100 + (++score % 900)));
}

BENCHMARK(BM_ParticleFrame)->Arg(1)->Arg(20)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelSetString)->Unit(benchmark::kNanosecond);

}  // namespace
