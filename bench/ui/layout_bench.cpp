// The board loads the same effect many times a second: parsing happens once, so what counts is
// building a fresh tree and timeline from the cache.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/director.h"
#include "engine/scene/scene.h"
#include "engine/ui/layout_loader.h"

namespace engine {
namespace {

constexpr const char* kEffect = "effect/small_effect.csb";

struct Fixture {
    Fixture() {
        Director::instance().fileUtils().setAssetRoot(VINTARO_UI_FIXTURES);
        setLogSink([](std::string_view) {});
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        backend.step();
        LayoutLoader::instance().clearCache();
    }
    ~Fixture() { setLogSink({}); }

    HeadlessBackend backend;
    RefPtr<Scene> scene;
};

void BM_ParseSmallEffect(benchmark::State& state) {
    Fixture fixture;
    auto text = Director::instance().fileUtils().readText(LayoutLoader::filePath(kEffect));
    for (auto _ : state) benchmark::DoNotOptimize(parseLayout(*text, "bench"));
}
BENCHMARK(BM_ParseSmallEffect);

void BM_InstantiateSmallEffect(benchmark::State& state) {
    Fixture fixture;
    LayoutLoader& loader = LayoutLoader::instance();
    for (auto _ : state) {
        RefPtr<Node> effect = loader.loadNode(kEffect);
        RefPtr<Timeline> timeline = loader.loadTimeline(kEffect);
        fixture.scene->addChild(effect);
        effect->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        effect->removeFromParent();
    }
}
BENCHMARK(BM_InstantiateSmallEffect);

}  // namespace
}  // namespace engine
