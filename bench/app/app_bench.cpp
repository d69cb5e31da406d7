// The whole game headless: from launch to the first frame of the home screen, and one scene
// change through the loading screen to a built play scene (levels 1, 60 and the tall 131).
// The whole process's start-up is timed from outside (docs/simulator.md, "How fast").
#include <benchmark/benchmark.h>

#include <memory>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/shell/loading_scene.h"
#include "harness/game/app_driver.h"

namespace {

std::unique_ptr<sim::AppDriver> launch() {
    sim::Options options;
    options.seed = 1;
    options.clock = 1700000000;
    return std::make_unique<sim::AppDriver>(options);
}

void BM_LaunchToHome(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    for (auto _ : state) {
        std::unique_ptr<sim::AppDriver> app = launch();
        if (!app->runUntil("MainHomeScene", 5)) state.SkipWithError("the home screen never came");
        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    engine::setLogSink({});
}
BENCHMARK(BM_LaunchToHome)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_LoadingToPlayScene(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    const int level = static_cast<int>(state.range(0));
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<sim::AppDriver> app = launch();
        app->runUntil("MainHomeScene", 5);
        app->settle();
        state.ResumeTiming();

        engine::Director::instance().replaceScene(LoadingScene::createScene(level));
        if (!app->runUntil("GameFightScene", 5)) state.SkipWithError("the play scene never came");

        state.PauseTiming();
        app.reset();
        state.ResumeTiming();
    }
    engine::setLogSink({});
}
BENCHMARK(BM_LoadingToPlayScene)
    ->Arg(1)
    ->Arg(60)
    ->Arg(131)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

}  // namespace
