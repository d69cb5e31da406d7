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

// The same effect with its pictures in image files, and in an atlas (as most effects are).
constexpr const char* kEffect = "effect/small_effect.csb";
constexpr const char* kEffectWithFrames = "effect/small_effect_frames.csb";

struct Fixture {
    explicit Fixture(const char* assetRoot = VINTARO_UI_FIXTURES) {
        Director::instance().fileUtils().setAssetRoot(assetRoot);
        setLogSink([](std::string_view) {});
        scene = Scene::create();
        Director::instance().runWithScene(scene);
        backend.step();
        LayoutLoader::instance().clearCache();
        Texture* texture = Director::instance().textureCache().get("images/picture.png");
        Director::instance().spriteFrameCache().addSpriteFrame(
            SpriteFrame::create(texture, Rect(0, 0, 40, 30)), "effect_frame.png");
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

void BM_InstantiateEffect(benchmark::State& state, const char* assetRoot, const char* path) {
    Fixture fixture(assetRoot);
    LayoutLoader& loader = LayoutLoader::instance();
    for (auto _ : state) {
        RefPtr<Node> effect = loader.loadNode(path);
        RefPtr<Timeline> timeline = loader.loadTimeline(path);
        fixture.scene->addChild(effect);
        effect->runAction(timeline);
        timeline->gotoFrameAndPlay(0, false);
        effect->removeFromParent();
    }
}
BENCHMARK_CAPTURE(BM_InstantiateEffect, small_from_image_files, VINTARO_UI_FIXTURES, kEffect);
BENCHMARK_CAPTURE(BM_InstantiateEffect, small_from_atlas_frames, VINTARO_UI_FIXTURES, kEffectWithFrames);
// What the board loads for every cleared red piece.
BENCHMARK_CAPTURE(BM_InstantiateEffect, game_crush_effect, VINTARO_ASSET_ROOT,
                  "effect/play_effect_normal_red.csb");

}  // namespace
}  // namespace engine
