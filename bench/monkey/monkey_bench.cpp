// The monkey's speed on one core (events a minute, with its checks after each) and the memory it
// holds as its run grows: the resident size after 10,000 and after 100,000 events should be the
// same, and far under 80 MB.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <fstream>
#include <string>

#include "engine/base/log.h"
#include "harness/monkey/monkey.h"

namespace {

// The resident set now, in megabytes (the peak of a process only grows, so it is read as it goes).
double residentMegabytes() {
    std::ifstream statm("/proc/self/statm");
    long pages = 0, resident = 0;
    statm >> pages >> resident;
    return static_cast<double>(resident) * 4096 / (1024 * 1024);
}

void BM_MonkeyEvents(benchmark::State& state) {
    const auto events = static_cast<uint64_t>(state.range(0));
    uint32_t seed = 1;
    for (auto _ : state) {
        state.PauseTiming();
        sim::Options options;
        options.seed = seed++;
        sim::Monkey monkey(options);
        state.ResumeTiming();
        auto started = std::chrono::steady_clock::now();
        while (monkey.played() < events) {
            if (!monkey.playOne()) state.SkipWithError(monkey.breakage().c_str());
        }
        double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
        state.counters["events_a_minute"] = static_cast<double>(events) * 60 / seconds;
        state.counters["resident_MB"] = residentMegabytes();
    }
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    state.counters["peak_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_MonkeyEvents)->Arg(10000)->Arg(100000)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace
