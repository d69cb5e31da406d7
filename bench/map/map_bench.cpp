// The level map with SDL's software renderer at the design size: its build as the loading
// screen makes it, and a frame while it scrolls with the next level sparkling.
#include <benchmark/benchmark.h>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/map/map_levels_scene.h"
#include "game/profile/user_data.h"
#include "tests/support/temp_folder.h"

using namespace engine;

namespace {

// A player on their way: every level before `next` won, with one to three stars.
void playUpTo(int next) {
    UserData& profile = UserData::getInstance();
    profile.batch([&] {
        profile.initUserData();
        for (int level = 1; level < next; ++level) {
            profile.setLevelOpen(level, true);
            profile.setLevelStar(level, level % 3 + 1);
        }
        profile.setNextLevel(next);
    });
}

// A map scene over a fresh profile that has come to `next`, with the assets found.
struct MapBench {
    explicit MapBench(int next) {
        settings().open(profile.path());
        setLogSink([](std::string_view) {});
        Director& director = Director::instance();
        director.fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        director.fileUtils().setSearchPaths({"res", "effects"});
        playUpTo(next);
    }
    ~MapBench() { setLogSink({}); }

    TempFolder profile;
    OffscreenBackend backend;
};

// What the loading screen does once the scene before has gone: purge what nothing uses (so
// every picture is decoded again), build the map and show its first frame.
void BM_BuildMapScene(benchmark::State& state) {
    MapBench bench(static_cast<int>(state.range(0)));
    Director& director = Director::instance();
    for (auto _ : state) {
        state.PauseTiming();
        director.replaceScene(Scene::create());
        bench.backend.step();
        state.ResumeTiming();
        director.purgeCachedData();
        director.replaceScene(MapLevelsScene::createScene());
        bench.backend.step();
    }
}
BENCHMARK(BM_BuildMapScene)
    ->Arg(1)
    ->Arg(120)
    ->Arg(215)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The map glides up and down across two lands around the sparkling level 120.
void BM_ScrollingMapFrame(benchmark::State& state) {
    MapBench bench(120);
    RefPtr<Scene> scene = MapLevelsScene::createScene();
    Director::instance().runWithScene(scene);
    auto* map = static_cast<MapLevelsScene*>(scene->children().front().get());
    Node* content = map->scrollView()->innerContainer();
    const float centre = -11.4f * 1280, reach = 700;
    float y = centre, step = 14;
    auto glide = [&] {
        y += step;
        if (y > centre + reach || y < centre - reach) step = -step;
        content->setPosition(0, y);
        bench.backend.step();
    };
    for (int frame = 0; frame < 240; ++frame) glide();  // every picture and scaled copy is made
    for (auto _ : state) glide();
}
BENCHMARK(BM_ScrollingMapFrame)->Unit(benchmark::kMillisecond)->Repetitions(5)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
