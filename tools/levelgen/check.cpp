/*
 * Builds a level's board with the game's own loading code and takes what that code logs as the
 * verdict. The constructor points the shared director at the assets; problemsOf then captures the
 * log while one board is built.
 */
#include "tools/levelgen/check.h"

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

namespace levelgen {

LevelCheck::LevelCheck(const std::string& assets) {
    backend_.setDrawing(false);
    engine::Director& director = engine::Director::instance();
    director.fileUtils().setAssetRoot(assets);
    director.fileUtils().setSearchPaths({"res", "effects"});
}

// The board's own log lines are the answer.
std::vector<std::string> LevelCheck::problemsOf(const std::string& file, int number) {
    std::vector<std::string> lines;
    engine::setLogSink([&lines](std::string_view line) { lines.emplace_back(line); });
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(number, file);
    // The sink holds a reference to the local `lines`, so it must be gone before this function
    // returns.
    engine::setLogSink({});
    bool sound = board && board->tiledMap() && !board->fellBackToLevelOne() && board->levelProblems().empty();
    return sound ? std::vector<std::string>{} : lines;
}

}  // namespace levelgen
