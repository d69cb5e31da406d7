// One long seeded run of the whole game, pinned by a hash of the boards it went through: a cheap
// alarm for a compiler, a flag or a library that changes a result (the random source's draws, a
// rounding, an order). A change that moves the game's play on purpose pins the new hash, which
// the failure prints.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "game/board/layer_board.h"
#include "game/shell/loading_scene.h"
#include "tests/whole_game/app_fixture.h"

namespace {

constexpr uint64_t kPinnedHash = 0xe840c57b1afaa884;
constexpr int kLevels = 3;
constexpr int kSwapsPerLevel = 40;

// FNV-1a, 64 bits.
uint64_t hashed(uint64_t hash, const std::string& text) {
    for (unsigned char c : text) hash = (hash ^ c) * 0x100000001b3ULL;
    return hash;
}

// The board's play alone, so that what the screens show around it may change freely.
std::string playOf(const sim::Json& board) {
    return sim::Json{board["level"],   board["movesLeft"], board["score"],
                     board["targets"], board["cells"],     board["glass"]}
        .dump();
}

TEST_F(AppTest, ALongSeededRunGoesThroughTheBoardsItIsPinnedTo) {
    toHome();
    uint64_t hash = 0xcbf29ce484222325ULL;
    uint64_t choice = 1;
    for (int level = 1; level <= kLevels; ++level) {
        engine::Director::instance().replaceScene(LoadingScene::createScene(level));
        run("until GameFightScene\nsettle");
        for (int swap = 0; swap < kSwapsPerLevel; ++swap) {
            LayerBoard* board = sim::AppDriver::board();
            ASSERT_NE(board, nullptr);
            if (board->isGameOverSent() || board->isLevelWon()) break;
            std::vector<SwapOption> swaps = board->legalSwaps();
            if (swaps.empty()) break;
            choice = choice * 6364136223846793005ULL + 1442695040888963407ULL;
            const SwapOption& chosen = swaps[(choice >> 33) % swaps.size()];
            ASSERT_TRUE(app->swap(chosen.row, chosen.column, chosen.direction));
            app->settle();
            hash = hashed(hash, playOf(app->dump()["board"]));
        }
    }
    EXPECT_GT(app->frames(), 3000u);
    EXPECT_EQ(hash, kPinnedHash) << "the run went through other boards: its hash is now 0x" << std::hex
                                 << hash;
}

}  // namespace
