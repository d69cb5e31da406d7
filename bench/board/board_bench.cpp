// The board: building a 9 x 9 level from its file, and scanning its window for matches.
#include <benchmark/benchmark.h>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

namespace {

// A headless engine over the fixture assets; fixture level 2 is a 9 x 9 level with holes,
// obstacles, glass, locks and an anima area.
class Engine {
public:
    Engine() {
        engine::Director::instance().fileUtils().setAssetRoot(VINTARO_BOARD_FIXTURES);
        engine::setLogSink([](std::string_view) {});
    }
    ~Engine() { engine::setLogSink({}); }

private:
    engine::HeadlessBackend backend_;
};

void BM_BuildLevel(benchmark::State& state) {
    Engine engine;
    for (auto _ : state) benchmark::DoNotOptimize(LayerBoard::createLayer(2));
}
BENCHMARK(BM_BuildLevel)->Unit(benchmark::kMicrosecond);

// A full 9 x 9 window in which no line matches, so every scan goes to its end.
engine::RefPtr<LayerBoard> boardWithoutMatches() {
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(2);
    for (auto& piece : board->cells()) {
        if (piece->eleType == ELE_GAP || !LayerBoard::isColorNcell(piece.get())) piece->eleType = ELE_COLOR_1;
    }
    for (int row = 0; row < board->rows(); ++row) {
        for (int column = 0; column < board->columns(); ++column) {
            board->cells()[board->index(row, column)]->eleType = (row + 2 * column) % 3 + 1 + 3 * (row % 2);
        }
    }
    return board;
}

void BM_FindCombo(benchmark::State& state) {
    Engine engine;
    engine::RefPtr<LayerBoard> board = boardWithoutMatches();
    if (board->findCombo()) state.SkipWithError("the board has a match");
    for (auto _ : state) benchmark::DoNotOptimize(board->findCombo());
}
BENCHMARK(BM_FindCombo);

void BM_MarkCombo(benchmark::State& state) {
    Engine engine;
    engine::RefPtr<LayerBoard> board = boardWithoutMatches();
    for (auto _ : state) benchmark::DoNotOptimize(board->markCombo());
}
BENCHMARK(BM_MarkCombo);

}  // namespace
