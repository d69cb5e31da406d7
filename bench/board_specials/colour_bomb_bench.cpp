// The heaviest cascade of a 9 x 9 level, a colour bomb swapped with a remover on a board full
// of the remover's colour, played to the settle at 60 frames a second; beside it a plain swap
// of three fruits on the same size of board, for scale.
#include <benchmark/benchmark.h>

#include "engine/base/log.h"
#include "harness/board/simulator.h"

namespace {

struct Swap {
    const char* level;
    int row, column, direction;
};

// Plays one swap to the settle per iteration; the level is built outside the timing.
void playToTheSettle(benchmark::State& state, const Swap& swap) {
    engine::setLogSink([](std::string_view) {});
    sim::Options options;
    options.levelFile = std::string(VINTARO_BENCH_LEVELS) + "/" + swap.level;
    options.assets = VINTARO_ASSET_ROOT;
    options.seed = 1;
    double virtualSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        auto simulator = std::make_unique<sim::Simulator>(options);
        simulator->start();
        simulator->settle();
        double before = simulator->time();
        state.ResumeTiming();

        simulator->swap(swap.row, swap.column, swap.direction);
        if (!simulator->settle()) {
            state.SkipWithError("the board never settled");
            break;
        }

        state.PauseTiming();
        virtualSeconds = simulator->time() - before;
        simulator.reset();
        state.ResumeTiming();
    }
    state.counters["virtual_s"] = virtualSeconds;
    engine::setLogSink({});
}

void BM_ColourBombWithRemoverOnAFullBoard(benchmark::State& state) {
    playToTheSettle(state, {"full_of_one_colour.tmx", 4, 4, DRAG_RIGHT});
}
BENCHMARK(BM_ColourBombWithRemoverOnAFullBoard)->Unit(benchmark::kMillisecond);

void BM_PlainSwap(benchmark::State& state) {
    playToTheSettle(state, {"plain_swap.tmx", 5, 3, DRAG_DOWN});
}
BENCHMARK(BM_PlainSwap)->Unit(benchmark::kMillisecond);

}  // namespace
