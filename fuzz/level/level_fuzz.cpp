// Building a board from arbitrary level bytes: any value may be refused or replaced, but the
// board must never crash, read outside its grid or hang.
#include <stdlib.h>
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string_view>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/board/layer_board.h"

namespace {

// Each run writes its inputs to a file of its own: parallel workers would otherwise build each
// other's levels, and a finding would not replay.
std::string levelPath;

void removeLevelFile() {
    std::error_code ignored;
    std::filesystem::remove(levelPath, ignored);
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    engine::setLogSink([](std::string_view) {});
    std::string pattern = (std::filesystem::temp_directory_path() / "vintaro-fuzz-level-XXXXXX.tmx").string();
    int file = mkstemps(pattern.data(), 4);
    if (file < 0) __builtin_trap();
    close(file);
    levelPath = pattern;
    std::atexit(removeLevelFile);
    // One engine for the whole run; boards are built off screen.
    static engine::HeadlessBackend backend;
    engine::Director::instance().fileUtils().setAssetRoot(VINTARO_BOARD_FIXTURES);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    // Maps larger than a few hundred cells only make the run slow.
    if (size > 16384) return 0;
    std::ofstream(levelPath, std::ios::binary).write(reinterpret_cast<const char*>(data), size);
    engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(1, levelPath);
    if (!board) __builtin_trap();
    // Every piece is registered where it stands, and the grid matches the map.
    if (board->cells().size() != static_cast<size_t>(board->rows()) * board->columns()) __builtin_trap();
    for (int i = 0; i < static_cast<int>(board->cells().size()); ++i) {
        ElementsCell* piece = board->cells()[i].get();
        if (piece && board->index(piece->row, piece->col) != i) __builtin_trap();
    }
    if (board->windowTop() != board->rows() || board->colorList().size() > 6) __builtin_trap();
    board->findCombo();
    board->markCombo();
    board->markIntersections();
    return 0;
}
