#pragma once

#include <benchmark/benchmark.h>

#include <functional>
#include <memory>
#include <optional>

#include "engine/base/log.h"
#include "harness/board/simulator.h"

// One swap to the settle per iteration, timed alone: `startBoard` makes a started, settled board
// and `chooseSwap` the swap to play on it, both outside the timing, as is the board's teardown.
// The counter virtual_s holds the virtual seconds the last swap took to settle.
inline void timeSwapToTheSettle(
    benchmark::State& state, const std::function<std::unique_ptr<sim::Simulator>()>& startBoard,
    const std::function<std::optional<SwapOption>(const LayerBoard&)>& chooseSwap) {
    engine::setLogSink([](std::string_view) {});
    double virtualSeconds = 0;
    for (auto _ : state) {
        state.PauseTiming();
        std::unique_ptr<sim::Simulator> simulator = startBoard();
        double before = simulator->time();
        std::optional<SwapOption> swap = chooseSwap(simulator->board());
        state.ResumeTiming();

        if (!swap || !simulator->swap(swap->row, swap->column, swap->direction)) {
            state.SkipWithError("no move on the board");
            break;
        }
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
