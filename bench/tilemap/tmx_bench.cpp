// Reading maps: a level as the game loads it, and a layer at the largest size the reader accepts.
#include <benchmark/benchmark.h>

#include <fstream>
#include <sstream>
#include <string>

#include "engine/tilemap/tmx_map.h"

namespace {

const std::string kFixtures = VINTARO_TMX_FIXTURES;

std::string readFixture(const std::string& name) {
    std::ifstream in(kFixtures + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

void BM_ParseLevel(benchmark::State& state) {
    const std::string xml = readFixture("level.tmx");
    for (auto _ : state) benchmark::DoNotOptimize(engine::TmxMap::parse(xml, kFixtures));
}
BENCHMARK(BM_ParseLevel);

// 1024 x 1024 tiles written as Tiled writes CSV.
void BM_ParseLargestCsvLayer(benchmark::State& state) {
    const int side = 1024;
    std::string xml =
        "<map width=\"1024\" height=\"1024\" tilewidth=\"64\" tileheight=\"64\">"
        "<layer name=\"bg\"><data encoding=\"csv\">\n";
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) xml += std::to_string(1 + (x + y) % 40) + (x + 1 < side ? "," : "");
        xml += y + 1 < side ? ",\n" : "\n";
    }
    xml += "</data></layer></map>";
    for (auto _ : state) benchmark::DoNotOptimize(engine::TmxMap::parse(xml, ""));
    state.SetBytesProcessed(state.iterations() * static_cast<int64_t>(xml.size()));
}
BENCHMARK(BM_ParseLargestCsvLayer)->Unit(benchmark::kMillisecond);

}  // namespace
