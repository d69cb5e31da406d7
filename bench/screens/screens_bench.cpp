// What the game's screens draw while the player looks at them and does nothing: the frames drawn
// and the design pixels they cover, a second, over 20 s of each screen (headless, virtual time).
// A screen that does not change draws no frame; small moving things redraw only their area.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/play/game_fight_scene.h"
#include "game/shell/loading_scene.h"
#include "harness/game/app_driver.h"

namespace {

constexpr int kFrames = 20 * 60;

struct Screen {
    const char* name;
    bool inALevel;       // level 1's play, waiting for a move
    const char* script;  // then
    bool store = false;  // then the coin store over it
};

// clang-format off
const Screen kScreens[] = {
    {"home", false, ""},
    {"map", false, "tap btn_play\nuntil MapLevelsScene\nsettle"},
    {"level", true, ""},
    {"level_store", true, "", true},
    {"level_pause", true, "tap btn_setting\nsettle"},
};
// clang-format on

std::unique_ptr<sim::AppDriver> open(const Screen& screen) {
    sim::Options options;
    options.seed = 1;
    options.clock = 1700000000;
    auto app = std::make_unique<sim::AppDriver>(options);
    bool there = app->run("settle");
    if (screen.inALevel) {
        engine::Director::instance().replaceScene(LoadingScene::createScene(1));
        there = there && app->run("until GameFightScene\nsettle");
    }
    if (there && *screen.script) there = app->run(screen.script);
    if (there && screen.store) {
        auto* play = app->screenAs<GameFightScene>();
        if (play) play->showStoreLayer(0);
        there = play && app->run("settle");
    }
    if (!there) return nullptr;
    app->backend().setDrawing(true);
    app->step();  // the first frame is drawn whole
    return app;
}

void BM_StillScreen(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    const Screen& screen = kScreens[state.range(0)];
    state.SetLabel(screen.name);
    std::unique_ptr<sim::AppDriver> app = open(screen);
    if (!app) {
        state.SkipWithError("the screen could not be reached");
        engine::setLogSink({});
        return;
    }
    const engine::CountingRenderer& drawn = app->backend().renderer();
    uint64_t frames = drawn.frames();
    double pixels = drawn.pixelsDrawn();
    for (auto _ : state) app->step();
    double seconds = static_cast<double>(state.iterations()) / 60;
    state.counters["frames/s"] = static_cast<double>(drawn.frames() - frames) / seconds;
    state.counters["pixels/s"] = (drawn.pixelsDrawn() - pixels) / seconds;
    app.reset();
    engine::setLogSink({});
}
BENCHMARK(BM_StillScreen)
    ->DenseRange(0, std::size(kScreens) - 1)
    ->Iterations(kFrames)
    ->Unit(benchmark::kMicrosecond);

}  // namespace
