// The committed levels: every one reads through the engine's TMX reader, builds a board, can be
// won (each target is one the board can produce), never starves a column of new pieces, and is
// byte for byte what the generator writes.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "engine/backend/headless/headless_backend.h"
#include "engine/base/random.h"
#include "engine/scene/director.h"
#include "engine/tilemap/tmx_map.h"
#include "game/board/layer_board.h"
#include "tests/support/log_capture.h"
#include "tools/levelgen/generate.h"

namespace {

namespace fs = std::filesystem;

fs::path levelPath(int number) {
    return fs::path(VINTARO_LEVELS_DIR) / levelgen::levelFileName(number);
}

bool isObstacle(const ElementsCell* piece) {
    return piece && (piece->eleType == ELE_STONE || piece->eleType == ELE_CLOUD);
}

// What the board holds that a target can count. In a tall level, only what lies in the window's
// last position counts: the rows the window leaves above become holes, and what they held is lost.
struct Supply {
    int glass = 0, diamonds = 0, stones = 0, specialNormals = 0;
};

Supply supplyOf(const LayerBoard& board) {
    Supply s;
    auto lasts = [&](const ElementsCell* piece) { return piece->row < board.config().row; };
    for (const auto& glass : board.glassCells())
        s.glass += glass && glass->glassLevel > 0 && lasts(glass.get());
    for (const auto& piece : board.cells()) {
        if (!piece) continue;
        if (auto* cloud = dynamic_cast<const Diamond*>(piece.get())) s.diamonds += cloud->hasDiamond;
        s.stones += dynamic_cast<const Stone*>(piece.get()) && lasts(piece.get());
        s.specialNormals += piece->eleType == ELE_SPECIAL_NORMAL && lasts(piece.get());
    }
    return s;
}

// An area is freed when the last glass over it breaks: it needs some glass over it to start with.
bool isUnderGlass(const LayerBoard& board, const engine::Sprite& area) {
    auto inner = [](engine::Rect r) {
        return engine::Rect(r.minX() + 1, r.minY() + 1, r.size.width - 2, r.size.height - 2);
    };
    for (const auto& glass : board.glassCells()) {
        if (glass && inner(glass->boundingBox()).intersects(inner(area.boundingBox()))) return true;
    }
    return false;
}

void expectReachableTargets(const LayerBoard& board) {
    EXPECT_FALSE(board.collectItems().empty()) << "a level without targets is never won";
    EXPECT_LE(board.collectItems().size(), 4u) << "the play display shows four targets";
    Supply supply = supplyOf(board);
    for (const CollectItem& item : board.collectItems()) {
        SCOPED_TRACE("target kind " + std::to_string(item.kind));
        if (isColorType(item.kind)) {
            EXPECT_NE(std::find(board.colorList().begin(), board.colorList().end(), item.kind),
                      board.colorList().end());
            EXPECT_GT(board.colorProbability(item.kind - 1), 0);
            continue;
        }
        switch (item.kind) {
            case COL_STAR:
                EXPECT_FALSE(board.spawnPoints().empty()) << "stars enter with new pieces";
                break;
            case COL_GLASS:
                EXPECT_LE(item.count, supply.glass);
                break;
            case COL_CLOUD:
                EXPECT_LE(item.count, supply.diamonds);
                break;
            case COL_ANIMA:
                EXPECT_LE(item.count, static_cast<int>(board.animaSprites().size()));
                for (const auto& area : board.animaSprites()) {
                    EXPECT_TRUE(isUnderGlass(board, *area));
                    EXPECT_LE(area->boundingBox().maxY(), board.config().row * LayerBoard::kCellSize);
                }
                break;
            case COL_STONE:
                EXPECT_LE(item.count, supply.stones);
                break;
            case COL_SPECIAL_NORMAL:
                EXPECT_LE(item.count, supply.specialNormals);
                break;
            default:
                ADD_FAILURE() << "the board never counts this kind";
        }
    }
}

// In every position of the shown window (the top of the map first, then four rows further down
// at a time), each column's top cell holds a piece that falls away, so new pieces can enter.
void expectEveryColumnRefills(const LayerBoard& board) {
    int shown = std::min(board.config().row, board.rows());
    for (int bottom = board.rows() - shown;; bottom = std::max(0, bottom - 4)) {
        for (int column = 0; column < board.columns(); ++column) {
            for (int row = bottom + shown - 1; row >= bottom; --row) {
                const ElementsCell* piece = board.safeGetCell(row, column, true);
                if (piece && piece->eleType == ELE_GAP) continue;
                EXPECT_FALSE(isObstacle(piece))
                    << "column " << column << " of the window from row " << bottom;
                break;
            }
        }
        if (bottom == 0) break;
    }
}

class Levels : public testing::Test {
protected:
    static void SetUpTestSuite() {
        backend_ = std::make_unique<engine::HeadlessBackend>();
        engine::Director::instance().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        engine::Director::instance().fileUtils().setSearchPaths({"res", "effects"});
        engine::rng().setReplaySeed(1);
    }
    static void TearDownTestSuite() {
        engine::rng().setReplaySeed(std::nullopt);
        backend_.reset();
    }

    static std::unique_ptr<engine::HeadlessBackend> backend_;
};

std::unique_ptr<engine::HeadlessBackend> Levels::backend_;

TEST_F(Levels, EveryLevelBuildsAWinnableBoard) {
    LogCapture log;
    for (int number = 1; number <= levelgen::kLevelCount; ++number) {
        SCOPED_TRACE("level " + std::to_string(number));
        std::optional<engine::TmxMap> map = engine::TmxMap::loadFile(levelPath(number).string());
        ASSERT_TRUE(map);
        for (const char* layer : {"bg", "elements", "glass", "lock"}) EXPECT_TRUE(map->layer(layer)) << layer;
        EXPECT_TRUE(map->objectGroup("object"));
        ASSERT_EQ(map->tilesets().size(), 1u);
        for (const engine::TmxTileLayer& layer : map->layers()) {
            for (uint32_t gid : layer.gids)
                EXPECT_LE(gid, static_cast<uint32_t>(map->tilesets()[0].tileCount));
        }

        engine::RefPtr<LayerBoard> board = LayerBoard::createLayer(number, levelPath(number).string());
        ASSERT_TRUE(board && board->tiledMap());
        EXPECT_GE(board->colorCount(), 3);
        EXPECT_LE(board->colorCount(), 6);
        EXPECT_GT(board->config().moves, 0);
        EXPECT_LT(board->config().score_one, board->config().score_two);
        EXPECT_LT(board->config().score_two, board->config().score_three);
        EXPECT_LE(board->config().score_three, board->config().score_max);
        expectReachableTargets(*board);
        expectEveryColumnRefills(*board);
        // The board logs what it has to repair in a level file.
        for (const std::string& line : log.lines) ADD_FAILURE() << line;
        log.lines.clear();
    }
}

TEST(LevelFiles, AreWhatTheGeneratorWrites) {
    levelgen::Inputs inputs = levelgen::readInputs(VINTARO_LEVELS_DIR);
    for (const levelgen::OutputFile& file : levelgen::generateFiles(inputs)) {
        EXPECT_TRUE(levelgen::readFileBytes(fs::path(VINTARO_LEVELS_DIR) / file.name) == file.bytes)
            << file.name << " differs from the generator's: run vintaro-levelgen, or list the level in "
            << levelgen::kHandmadeFile;
    }
}

TEST(LevelFiles, TheBuildCopiesThemIntoTheAssetRoot) {
    fs::path map = fs::path(VINTARO_ASSET_ROOT) / "res" / "map";
    for (int number = 1; number <= levelgen::kLevelCount; ++number) {
        EXPECT_TRUE(levelgen::readFileBytes(map / levelgen::levelFileName(number)) ==
                    levelgen::readFileBytes(levelPath(number)))
            << number;
    }
    EXPECT_TRUE(fs::exists(map / "tiles.tsx"));
}

}  // namespace
