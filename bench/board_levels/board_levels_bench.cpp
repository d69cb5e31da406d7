// Whole levels played to their end with random legal swaps, in virtual time at 60 frames a
// second: the wall time per move, each move through its cascades, the targets and obstacles it
// reaches and, at the end, the bonus. Each iteration plays the level under another seed.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "engine/base/log.h"
#include "harness/board/simulator.h"

namespace {

struct Outcome {
    int moves = 0;
    double virtualSeconds = 0;
    bool ended = false;
    bool won = false;
};

Outcome playToTheEnd(const std::string& level, uint32_t seed) {
    sim::Options options;
    options.levelFile = std::string(VINTARO_BENCH_LEVELS) + "/" + level;
    options.assets = VINTARO_BOARD_FIXTURES;
    options.seed = seed;
    sim::Simulator simulator(options);
    simulator.startAndWaitForInput();
    std::minstd_rand player(seed);
    Outcome outcome;
    // A bound far beyond any level's moves, against a board that never ends.
    for (int attempt = 0; attempt < 1000; ++attempt) {
        simulator.settle();
        if (simulator.board().state() == BoardState::Ended) {
            sim::Json end = simulator.dump()["end"];
            outcome.ended = end.is_object();
            outcome.won = outcome.ended && end.contains("won");
            break;
        }
        std::vector<SwapOption> swaps = simulator.board().legalSwaps();
        if (swaps.empty()) {
            simulator.wait(1.5);  // the dead-board check reshuffles
            continue;
        }
        const SwapOption& swap = swaps[player() % swaps.size()];
        simulator.swap(swap.row, swap.column, swap.direction);
        ++outcome.moves;
    }
    outcome.virtualSeconds = simulator.time();
    return outcome;
}

void BM_PlayLevelToItsEnd(benchmark::State& state, const std::string& level) {
    engine::setLogSink([](std::string_view) {});
    int moves = 0, levels = 0, won = 0, unfinished = 0;
    double virtualSeconds = 0;
    for (auto _ : state) {
        Outcome outcome = playToTheEnd(level, static_cast<uint32_t>(++levels));
        moves += outcome.moves;
        virtualSeconds += outcome.virtualSeconds;
        won += outcome.won;
        unfinished += !outcome.ended;
    }
    state.counters["per_move"] =
        benchmark::Counter(moves, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["moves_per_level"] = static_cast<double>(moves) / levels;
    state.counters["virtual_s_per_move"] = virtualSeconds / moves;
    state.counters["won"] = static_cast<double>(won) / levels;
    if (unfinished > 0) state.SkipWithError("a level did not end");
    engine::setLogSink({});
}
BENCHMARK_CAPTURE(BM_PlayLevelToItsEnd, obstacles_9x9, "obstacles_9x9.tmx")->Unit(benchmark::kMillisecond);
BENCHMARK_CAPTURE(BM_PlayLevelToItsEnd, tall_stars_9x14, "tall_stars_9x14.tmx")
    ->Unit(benchmark::kMillisecond);

}  // namespace
