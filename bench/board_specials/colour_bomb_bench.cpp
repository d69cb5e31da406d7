// The heaviest cascade of a 9 x 9 level, a colour bomb swapped with a remover on a board full
// of the remover's colour, played to the settle at 60 frames a second; beside it a plain swap
// of three fruits on the same size of board, for scale.
#include <benchmark/benchmark.h>

#include "bench/support/swap_to_settle.h"
#include "harness/board/simulator.h"

namespace {

struct Swap {
    const char* level;
    int row, column, direction;
};

// Plays one swap to the settle per iteration; the level is built outside the timing.
void playToTheSettle(benchmark::State& state, const Swap& swap) {
    sim::Options options;
    options.levelFile = std::string(VINTARO_BENCH_LEVELS) + "/" + swap.level;
    options.assets = VINTARO_ASSET_ROOT;
    options.seed = 1;
    auto startBoard = [&options] {
        auto simulator = std::make_unique<sim::Simulator>(options);
        simulator->start();
        simulator->settle();
        return simulator;
    };
    SwapOption played;
    played.row = swap.row, played.column = swap.column, played.direction = swap.direction;
    timeSwapToTheSettle(state, startBoard, [&played](const LayerBoard&) { return played; });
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
