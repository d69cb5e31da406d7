// The play scene with SDL's software renderer at the design size: one frame of a busy moment,
// and the build of the scene as the loading screen makes it.
#include <benchmark/benchmark.h>

#include <functional>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

int childrenAt(const Node& scene, int z) {
    int count = 0;
    for (const RefPtr<Node>& child : scene.children()) count += child->localZOrder() == z;
    return count;
}

// Two pieces always in the air and a word always shown.
void keepBusy(GameFightScene& scene) {
    const Vec2 from[2] = {{150, 420}, {560, 820}};
    for (int i = childrenAt(scene, playz::kFlight); i < 2; ++i)
        scene.onCellMoveToCollectPoint(from[i], COL_COLOR_1 + 2 * i, nullptr);
    if (childrenAt(scene, playz::kComboWord) == 0) scene.onCreateComboEffect(5);
}

// The busy frame, with what `open` opens over the play scene first (a dialog costs a frame too:
// its backdrop, panel and buttons blended over the board).
void busyFrames(benchmark::State& state, const std::function<void(GameFightScene&)>& open) {
    TempFolder profile;
    settings().open(profile.path());
    OffscreenBackend backend;
    setLogSink([](std::string_view) {});
    Director::instance().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    rng().setReplaySeed(1);
    RefPtr<GameFightScene> scene = GameFightScene::create(1, VINTARO_BENCH_LEVEL);
    if (!scene) {
        state.SkipWithError("the level or the assets are missing");
        return;
    }
    RefPtr<Scene> holder = Scene::create();
    holder->addChild(scene);
    Director::instance().runWithScene(holder);
    backend.advance(150);  // past the intro, every texture made
    scene->onUpdateScores(7000);
    if (open) {
        open(*scene);
        backend.advance(60);  // the dialog has slid in
    }
    for (auto _ : state) {
        keepBusy(*scene);
        backend.step();
    }
    setLogSink({});
}

void BM_BusyPlayFrame(benchmark::State& state) {
    busyFrames(state, {});
}
BENCHMARK(BM_BusyPlayFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

// The coin store, the largest dialog of a level, open over the busy frame.
void BM_BusyPlayFrameUnderTheStore(benchmark::State& state) {
    busyFrames(state, [](GameFightScene& scene) { scene.showStoreLayer(0); });
}
BENCHMARK(BM_BusyPlayFrameUnderTheStore)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// What the loading screen does once the scene before has gone: purge what nothing uses (so
// every picture is decoded again), build the play scene and show its first frame.
void BM_BuildPlayScene(benchmark::State& state) {
    TempFolder profile;
    settings().open(profile.path());
    OffscreenBackend backend;
    setLogSink([](std::string_view) {});
    Director& director = Director::instance();
    director.fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    director.fileUtils().setSearchPaths({"res", "effects"});
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(Scene::create());
        backend.step();
        state.ResumeTiming();
        director.purgeCachedData();
        director.replaceScene(GameFightScene::createScene(level));
        backend.step();
    }
    setLogSink({});
}
BENCHMARK(BM_BuildPlayScene)
    ->Arg(5)
    ->Arg(131)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
