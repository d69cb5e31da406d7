// The cost of drawing a busy play screen with SDL's software renderer at the design size.
// `--screenshot=FILE` also saves the frame the benchmark draws.
#include <benchmark/benchmark.h>

#include <cstring>
#include <string>

#include "bench/render/busy_board.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/offscreen_backend.h"

using namespace engine;

namespace {

std::string screenshotFile;

size_t quadsOf(Scene* scene) {
    CountingRenderer counter;
    counter.beginFrame();
    scene->visit(counter, AffineTransform::identity(), 255);
    counter.endFrame();
    return counter.lastFrameQuads();
}

void BM_RenderBusyBoard(benchmark::State& state) {
    OffscreenBackend backend;
    Director::instance().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
    RefPtr<Scene> scene = busyBoard(VINTARO_BENCH_LEVEL);
    if (!scene) {
        state.SkipWithError("the level or the assets are missing");
        return;
    }
    Director::instance().runWithScene(scene);
    backend.advance(120);  // the board has come in and every texture and scaled copy is made
    for (auto _ : state) backend.step();
    state.counters["quads"] = static_cast<double>(quadsOf(scene.get()));
    if (!screenshotFile.empty()) backend.savePng(screenshotFile);
}
BENCHMARK(BM_RenderBusyBoard)->Unit(benchmark::kMillisecond)->Repetitions(5);

}  // namespace

int main(int argc, char** argv) {
    constexpr const char* kOption = "--screenshot=";
    for (int i = 1; i < argc; ++i) {
        if (std::strncmp(argv[i], kOption, std::strlen(kOption)) == 0)
            screenshotFile = argv[i] + std::strlen(kOption);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
