// A 9 x 9 board filled at random (seed 1): one player swap through its cascades to the settle,
// in virtual time at 60 frames a second, and the search for possible moves on the full window.
#include <benchmark/benchmark.h>

#include <optional>

#include "bench/support/swap_to_settle.h"
#include "engine/base/log.h"
#include "harness/board/simulator.h"

namespace {

std::unique_ptr<sim::Simulator> startedBoard() {
    sim::Options options;
    options.levelFile = VINTARO_BENCH_LEVEL;
    options.assets = VINTARO_BOARD_FIXTURES;
    options.seed = 1;
    auto simulator = std::make_unique<sim::Simulator>(options);
    simulator->start();
    simulator->settle();
    return simulator;
}

// The first swap of the window, from the bottom row, that makes a match; nullopt for none.
std::optional<SwapOption> firstMatchingSwap(const LayerBoard& board) {
    for (const SwapOption& swap : board.legalSwaps()) {
        if (swap.kind == SwapOption::Match) return swap;
    }
    return std::nullopt;
}

void BM_SwapToTheSettle(benchmark::State& state) {
    timeSwapToTheSettle(state, startedBoard, firstMatchingSwap);
}
BENCHMARK(BM_SwapToTheSettle)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

void BM_HasPossibleCombos(benchmark::State& state) {
    engine::setLogSink([](std::string_view) {});
    std::unique_ptr<sim::Simulator> simulator = startedBoard();
    LayerBoard& board = simulator->board();
    int moveCell = -1;
    for (auto _ : state) benchmark::DoNotOptimize(board.hasPossibleCombos(moveCell));
    engine::setLogSink({});
}
BENCHMARK(BM_HasPossibleCombos)->Unit(benchmark::kMicrosecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace
