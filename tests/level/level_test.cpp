// Building a board from a level file.
#include <fstream>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/level/level_format.h"
#include "game/level/level_number.h"
#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"
#include "tests/engine/engine_test.h"

namespace {

using fixture::Grid;

// The outer index is the file's row, counted from the top, while the board counts rows from the
// bottom. In a grid of height 3, grid[0] therefore lands in board row 2.
Grid filled(int width, int height, int gid) {
    return Grid(height, std::vector<int>(width, gid));
}

// Tells whether three equal colours stand side by side in a row or a column. Looking only right
// and up from each cell is enough, because every run has a leftmost or lowest cell. The lookups go
// up to two cells past the edge, so safeGetCellType has to accept positions off the board.
bool hasRunOfThree(LayerBoard& board) {
    for (int row = 0; row < board.rows(); ++row) {
        for (int column = 0; column < board.columns(); ++column) {
            int type = BoardTestAccess::safeGetCellType(board, row, column);
            // Only colours make a run; without this, three holes in a row would count as one.
            if (!isColorType(type)) continue;
            if (BoardTestAccess::safeGetCellType(board, row, column + 1) == type &&
                BoardTestAccess::safeGetCellType(board, row, column + 2) == type)
                return true;
            if (BoardTestAccess::safeGetCellType(board, row + 1, column) == type &&
                BoardTestAccess::safeGetCellType(board, row + 2, column) == type)
                return true;
        }
    }
    return false;
}

}  // namespace

TEST(Level, PropertiesFillTheConfigAndTargets) {
    fixture::Level level = fixture::presetLevel(filled(3, 3, 0));
    // The numN entries are collecting targets. They are given out of order and with useless values
    // on purpose: of the six, only num5, num2 and num13 may survive.
    level.properties = {{"moves", "25"},      {"move_type", "1"},     {"score_one", "100"},
                        {"score_two", "200"}, {"score_three", "300"}, {"score_max", "400"},
                        {"row", "3"},         {"stars", "2"},         {"color_num", "4"},
                        {"num5", "12"},       {"num2", "7"},          {"num8", "0"},
                        {"num9", "-4"},       {"num13", "1"},         {"num14", "9"}};
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    ASSERT_TRUE(simulator.ok());
    LayerBoard& board = simulator.board();
    const ConfigMapItem& c = board.config();
    EXPECT_EQ(c.moves, 25);
    EXPECT_EQ(c.move_type, 1);
    EXPECT_EQ(c.score_one, 100);
    EXPECT_EQ(c.score_two, 200);
    EXPECT_EQ(c.score_three, 300);
    EXPECT_EQ(c.score_max, 400);
    EXPECT_EQ(c.row, 3);
    EXPECT_EQ(c.stars, 2);
    EXPECT_EQ(c.color_num, 4);
    EXPECT_EQ(board.movesLeft, 25);
    EXPECT_EQ(board.colorCount(), 4);
    // The list has to come out as long as color_num says, though this map presets no piece that
    // would name a colour.
    EXPECT_EQ(board.colorList().size(), 4u);
    // In kind order whatever the order in the file; 0, negative and unknown kinds add nothing.
    ASSERT_EQ(board.collectItems().size(), 3u);
    // num2 with 7 comes before num5 with 12 although the file has them the other way round, and
    // num13 becomes the lock target at the end.
    EXPECT_EQ(board.collectItems()[0].kind, COL_COLOR_2);
    EXPECT_EQ(board.collectItems()[0].count, 7);
    EXPECT_EQ(board.collectItems()[1].kind, COL_COLOR_5);
    EXPECT_EQ(board.collectItems()[2].kind, COL_LOCK);
}

TEST(Level, MissingPropertiesReadAsZero) {
    // The empty list leaves out every property, so what the checks below see are the reader's own
    // defaults.
    sim::Simulator simulator(fixture::options(fixture::write(fixture::presetLevel(filled(9, 9, 0), {}))));
    LayerBoard& board = simulator.board();
    EXPECT_EQ(board.config().moves, 0);
    // Two values do not end up as zero: row reads as 9, which opens the window from 0 to 9, and
    // the colour count as 5.
    EXPECT_EQ(board.config().row, 9);
    EXPECT_EQ(board.windowBottom(), 0);
    EXPECT_EQ(board.windowTop(), 9);
    EXPECT_EQ(board.colorCount(), 5);
    EXPECT_TRUE(board.collectItems().empty());
}

TEST(Level, BadValuesGetSensibleOnesAndALogLine) {
    // The text in log is the part of the line that must appear. The three numbers are the state
    // after loading, and moves is 0 wherever the row sets another key.
    struct Case {
        std::string key, value, log;
        int moves, row, colorCount;
    };
    // Out of range numbers move to the nearest limit: moves -5 becomes 0 and 100000 becomes 9999.
    // Text is read up to its first character that is no digit, so "1e9" gives 1. A colour count of
    // 9 or -1 falls back to 5.
    const Case cases[] = {
        {"moves", "-5", "\"moves\" -5", 0, 9, 5},
        {"moves", "100000", "\"moves\" 100000", 9999, 9, 5},
        {"row", "-2", "\"row\" -2", 0, 9, 5},
        {"row", "99999999999", "\"row\" \"99999999999\" is beyond the int range; using 9", 0, 9, 5},
        {"color_num", "9", "\"color_num\" 9", 0, 9, 5},
        {"color_num", "-1", "\"color_num\" -1", 0, 9, 5},
        {"element_prob", "c1:x0;", "\"element_prob\" \"c1:x0;\": group 1 is not digits (ignored)", 0, 9, 5},
        // Text that is no whole number reads as atoi reads it, with a word.
        {"moves", "abc", "\"moves\" \"abc\" is not a whole number; using 0", 0, 9, 5},
        {"moves", "", "\"moves\" \"\" is not a whole number; using 0", 0, 9, 5},
        {"moves", "1e9", "\"moves\" \"1e9\" is not a whole number; using 1", 1, 9, 5},
        {"row", "x", "\"row\" \"x\" is not a whole number; using 9", 0, 9, 5},
        {"num1", "99999999999", "\"num1\" \"99999999999\" is beyond the int range; using 2147483647", 0, 9,
         5},
        {"element_prob", "(7,20)", "\"element_prob\" \"(7,20)\": group 1 names colour 7 (ignored)", 0, 9, 5},
        {"element_prob", "(((", "\"element_prob\" \"(((\": the last 3 characters make no group (ignored)", 0,
         9, 5},
        {"element_prob", "(1,20", "\"element_prob\" \"(1,20\": group 1 is cut short (read all the same)", 0,
         9, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.key + " " + c.value);
        // The capture has to exist before the simulator, because the lines are written while the
        // level loads. A new one for each case keeps the counts apart.
        LogCapture log;
        sim::Simulator simulator(
            fixture::options(fixture::write(fixture::presetLevel(filled(9, 9, 0), {{c.key, c.value}}))));
        ASSERT_TRUE(simulator.ok());
        EXPECT_EQ(simulator.board().movesLeft, c.moves);
        EXPECT_EQ(simulator.board().config().row, c.row);
        EXPECT_EQ(simulator.board().colorCount(), c.colorCount);
        EXPECT_TRUE(log.contains(c.log)) << (log.lines.empty() ? "no log" : log.lines[0]);
        // One bad value gives exactly one line and one entry in the board's list of problems, so a
        // second message caused by the first would fail here.
        EXPECT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(simulator.board().levelProblems().size(), 1u);
    }
}

TEST(Level, MissingLevelFallsBackToLevelOne) {
    LogCapture log;
    sim::Options options = fixture::options("");
    options.level = 77;
    sim::Simulator simulator(options);
    ASSERT_TRUE(simulator.ok());
    // The board keeps the number that was asked for, 77, while its map and its 11 moves are those
    // of level 1.
    EXPECT_EQ(simulator.board().level(), 77);
    EXPECT_EQ(simulator.board().movesLeft, 11);
    EXPECT_TRUE(log.contains("map/level77.tmx cannot be read"));

    // The same options are used again with level 77 still set, now with a file that does not
    // exist. This way also ends at level 1 and its 11 moves.
    options.levelFile = "no/such/level.tmx";
    sim::Simulator fromFile(options);
    ASSERT_TRUE(fromFile.ok());
    EXPECT_EQ(fromFile.board().movesLeft, 11);
}

// The number is read from the file's own name, by plain parsing: a name of any length is fine.
TEST(Level, AFileNamedLikeALevelPlaysAsThatLevel) {
    // Far longer than a real file name. It stands alone, as a folder and, in another row, as a run
    // of digits.
    const std::string longName(50000, 'a');
    // The last part of the path must be "level", one to six digits and ".tmx", with nothing before
    // or after; a backslash separates folders like a slash. 123456 is taken as it is, one digit
    // more gives 1, and so does every other name that does not fit.
    const struct {
        std::string path;
        int level;
    } cases[] = {
        {"level7.tmx", 7},
        {"maps/level34.tmx", 34},
        {"a\\b\\level9.tmx", 9},
        {"level123456.tmx", 123456},
        {"level1234567.tmx", 1},
        {"level.tmx", 1},
        {"level7.tmx.bak", 1},
        {"mylevel7.tmx", 1},
        {"level7/test.tmx", 1},
        {"level-7.tmx", 1},
        {"level 7.tmx", 1},
        {"", 1},
        {longName, 1},
        {"level" + std::string(50000, '1') + ".tmx", 1},
        {longName + "/level3.tmx", 3},
    };
    // The message shows only the first 40 characters, since some of the paths are 50000 long.
    for (const auto& c : cases) EXPECT_EQ(levelNumberOfFile(c.path), c.level) << c.path.substr(0, 40);
}

TEST(Level, AbsurdMapSizeFallsBackToLevelOne) {
    fixture::Level level;
    // One cell over the limit of 100. The height is well within it, so one side that is too long
    // is enough to refuse the map.
    level.width = 101;
    level.height = 3;
    LogCapture log;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    ASSERT_TRUE(simulator.ok());
    // The refused map is 101 wide, so a board of 3 columns can only have come from level 1.
    EXPECT_EQ(simulator.board().columns(), 3);
    EXPECT_TRUE(log.contains("is 101 x 3 cells, more than 100 a side"));
}

TEST(Level, NoLevelAtAllLeavesTheBoardWithoutAMap) {
    LogCapture log;
    sim::Options options = fixture::options("");
    // The test's temporary folder serves as the asset root and holds no level 1, so the fallback
    // fails as well.
    options.assets = testing::TempDir();
    EXPECT_FALSE(sim::Simulator(options).ok());
    EXPECT_TRUE(log.contains("map/level1.tmx cannot be read either"));
    // Without any map the factory returns null, so its callers have to check the result.
    EXPECT_EQ(LayerBoard::createLayer(1), nullptr);
}

// Gids 0 to 41 in reading order on a 6 x 7 map: the top row holds 0-5.
TEST(Level, EveryElementGidMakesItsPiece) {
    // Seven rows of six give 42 cells, one for each gid from 0 to 41.
    Grid grid(7, std::vector<int>(6));
    for (int gid = 0; gid < 42; ++gid) grid[gid / 6][gid % 6] = gid;
    // The last cell, where 41 stood, gets a gid far beyond the known ones. The loop below makes
    // the same swap when it asks what to expect.
    grid[6][5] = 100000;
    sim::Simulator simulator(fixture::options(fixture::write(fixture::presetLevel(grid, {{"row", "7"}}))));
    LayerBoard& board = simulator.board();
    for (int gid = 0; gid < 42; ++gid) {
        SCOPED_TRACE(gid);
        // Turns reading order into board coordinates. Gid 13 stands in file row 2, column 1, which
        // is board row 6 - 2 = 4.
        int row = 6 - gid / 6, column = gid % 6;
        ElementsCell* piece = board.safeGetCell(row, column, true);
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->position(), board.getNcellPosition(row, column));
        // The expected piece comes from the game's own decoder, so this test checks that the board
        // builds what the decoder says, not that the decoder is right.
        ElementGid expected = decodeElementGid(gid == 41 ? 100000 : gid);
        if (expected.kind == ElementKind::None) {
            // Filled at random like any cell the file leaves empty.
            EXPECT_TRUE(isColorType(piece->eleType));
            EXPECT_EQ(piece->modifier, 0);
            continue;
        }
        EXPECT_EQ(piece->eleType, expected.eleType);
        EXPECT_EQ(piece->modifier, expected.modifier);
        EXPECT_EQ(piece->delegate, &board);
        if (auto* stone = dynamic_cast<Stone*>(piece)) {
            EXPECT_EQ(stone->stoneLevel, expected.level);
        }
        if (auto* cloud = dynamic_cast<Diamond*>(piece)) {
            EXPECT_EQ(cloud->cloudLevel, expected.level);
            EXPECT_EQ(cloud->hasDiamond, expected.hasDiamond);
        }
        // Compared in both directions: a stone gid must make a Stone, and no other gid may make
        // one. The next line does the same for clouds.
        EXPECT_EQ(dynamic_cast<Stone*>(piece) != nullptr, expected.kind == ElementKind::Stone);
        EXPECT_EQ(dynamic_cast<Diamond*>(piece) != nullptr, expected.kind == ElementKind::Cloud);
    }
    EXPECT_TRUE(board.presetPositions().empty());
    // Row 7 is just above the top row, 6, and column -1 is left of the board. Both give null
    // instead of a piece, although their gids are known ones.
    EXPECT_EQ(BoardTestAccess::createElementOnElementsLayer(board, 7, 0, 35), nullptr);
    EXPECT_EQ(BoardTestAccess::createElementOnElementsLayer(board, 0, -1, 1), nullptr);
    // Colours enter the list in the walk order, column by column from the top: gid 6 comes first.
    EXPECT_EQ(board.colorList().front(), ELE_COLOR_6);
}

TEST(Level, BackgroundsAndHoles) {
    fixture::Level level = fixture::presetLevel(filled(3, 3, 0), {{"row", "3"}});
    // File row 0 is board row 2, so this piece and the first 0 of the background layer meet at row
    // 2, column 0.
    level.layers["elements"][0][0] = 4;  // a piece on a hole
    level.layers["bg"] = {{0, 1, 1}, {1, 1, 1}, {1, 1, 0}};
    LogCapture log;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    // The two zeros of the background layer seen from the board: the top left cell is (2, 0) and
    // the bottom right one (0, 2). A hole is still a piece in the grid, but one that is hidden and
    // can neither be swapped nor crushed.
    for (auto [row, column] : {std::pair{2, 0}, {0, 2}}) {
        ElementsCell* hole = board.safeGetCell(row, column, true);
        ASSERT_NE(hole, nullptr);
        EXPECT_EQ(hole->eleType, ELE_GAP);
        EXPECT_FALSE(hole->isVisible());
        EXPECT_FALSE(hole->canSwap);
        EXPECT_FALSE(hole->canCrush);
    }
    EXPECT_TRUE(log.contains("a piece at row 2 column 0 lies on a hole"));
    EXPECT_TRUE(board.presetPositions().empty());

    // The running count k = x * rows + y picks the background: even k "_2", odd k "_1".
    int backgrounds = 0;
    for (const engine::RefPtr<engine::Node>& child : board.tiledMap()->children()) {
        auto* sprite = dynamic_cast<engine::Sprite*>(child.get());
        // The map node has other children too; the cell backgrounds are the sprites at z order -1.
        if (!sprite || child->localZOrder() != -1) continue;
        ++backgrounds;
        // Positions are in pixels and a cell is 64 wide, so the whole-number division gives the
        // cell.
        int column = static_cast<int>(child->position().x) / 64,
            row = static_cast<int>(child->position().y) / 64;
        // The file's y runs downwards, hence 2 - row. The cell at row 1, column 2 has k = 2 * 3 +
        // 1 = 7, which is odd and shows "_1".
        int k = column * 3 + (2 - row);
        std::string path = sprite->texture()->path();
        EXPECT_NE(path.find(k % 2 == 0 ? "game_cell_bg_2.png" : "game_cell_bg_1.png"), std::string::npos)
            << k;
    }
    // Nine cells less the two holes, which have no background.
    EXPECT_EQ(backgrounds, 7);
    EXPECT_EQ(engine::Director::instance().spriteFrameCache().size() > 0, true);
}

TEST(Level, GlassLayersAndLocks) {
    fixture::Level level = fixture::presetLevel(filled(4, 2, 0), {{"row", "2"}});
    // File row 1 is the bottom row of this map, board row 0. Its four pieces are preset, while the
    // row above is left to the random fill.
    level.layers["elements"][1] = {1, 2, 3, 4};
    // The glass lies over the top row only. Gids 31, 30 and 29 stand for one, two and three
    // layers, and gid 5 means nothing here, so it makes glass with level 0.
    level.layers["glass"] = {{31, 30, 29, 5}, {0, 0, 0, 0}};
    level.layers["lock"] = {{0, 0, 0, 0}, {27, 26, 0, 27}};
    // This lock falls on a cell of the top row that has no preset piece.
    level.layers["lock"][0][2] = 27;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    const int layers[] = {1, 2, 3, 0};
    for (int column = 0; column < 4; ++column) {
        ElementsCell* glass = board.safeGetGlass(1, column);
        ASSERT_NE(glass, nullptr);
        EXPECT_EQ(glass->eleType, ELE_GLASS);
        EXPECT_EQ(glass->glassLevel, layers[column]);
        EXPECT_EQ(glass->localZOrder(), 1);
        EXPECT_EQ(glass->delegate, nullptr);
        // The cell above the glass is not preset: it gets a random fruit.
        EXPECT_TRUE(LayerBoard::isColorNcell(board.safeGetCell(1, column, true)));
        // The bottom row has no glass in the file, and a cell without glass answers null, not a
        // glass of level 0.
        EXPECT_EQ(board.safeGetGlass(0, column), nullptr);
    }
    // Locks fall on preset pieces and on randomly filled ones alike; gid 26 locks nothing.
    EXPECT_TRUE(board.safeGetCell(0, 0, true)->isLocked);
    EXPECT_FALSE(board.safeGetCell(0, 1, true)->isLocked);
    EXPECT_TRUE(board.safeGetCell(0, 3, true)->isLocked);
    EXPECT_TRUE(board.safeGetCell(1, 2, true)->isLocked);
    // The lock is also a child node of the piece, found by its tag, and not only a flag.
    EXPECT_NE(board.safeGetCell(1, 2, true)->getChildByTag(ElementsCell::kLockTag), nullptr);
}

TEST(Level, AnimaAreas) {
    fixture::Level level = fixture::presetLevel(filled(4, 4, 0), {{"row", "4"}});
    // Each object is x, y, width and height in pixels, with y running down, and then a flag. The
    // fourth has the flag 0 and makes no sprite, so three are expected.
    level.objects = {{0, 0, 128, 128, 1}, {0, 192, 192, 64, 1}, {192, 0, 64, 192, 1}, {64, 64, 64, 64, 0}};
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    ASSERT_EQ(board.animaSprites().size(), 3u);
    auto shows = [](engine::Sprite* sprite, const char* frame) {
        // Compares the frame with the one the cache holds under that name.
        return sprite->spriteFrame() == engine::Director::instance().spriteFrameCache().getSpriteFrame(frame);
    };
    // A square at the map's top-left: (x, y) turn into the board's space with y up.
    engine::Sprite* square = board.animaSprites()[0].get();
    EXPECT_TRUE(shows(square, "special_glass_1.png"));
    // The sprite sits at the middle of its area. The map is 4 * 64 = 256 high, so the middle at y
    // = 64 from the top becomes 256 - 64 = 192.
    EXPECT_EQ(square->position(), (engine::Vec2{64, 192}));
    EXPECT_FLOAT_EQ(square->scaleX(), 1);
    EXPECT_FLOAT_EQ(square->rotation(), 0);
    EXPECT_EQ(square->parent(), board.tiledMap());
    // Wider than high: turned a quarter, its scales swapped.
    engine::Sprite* wide = board.animaSprites()[1].get();
    EXPECT_TRUE(shows(wide, "special_glass_2.png"));
    // The middle is at x = 192 / 2 = 96 and at y = 192 + 32 = 224 from the top, which is 32 from
    // the bottom.
    EXPECT_EQ(wide->position(), (engine::Vec2{96, 32}));
    EXPECT_FLOAT_EQ(wide->rotation(), 90);
    // A scale of 1 stands for 128 pixels. The sprite is turned, so its x scale comes from the
    // height, 64 / 128, and its y scale from the width, 192 / 128.
    EXPECT_FLOAT_EQ(wide->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(wide->scaleY(), 1.5f);
    engine::Sprite* tall = board.animaSprites()[2].get();
    EXPECT_EQ(tall->position(), (engine::Vec2{224, 160}));
    EXPECT_FLOAT_EQ(tall->rotation(), 0);
    // The same scales as the wide area but without a turn: here 64 is really the width and 192 the
    // height.
    EXPECT_FLOAT_EQ(tall->scaleX(), 0.5f);
    EXPECT_FLOAT_EQ(tall->scaleY(), 1.5f);
}

TEST(Level, OtherTileSizesAreReadAsCells) {
    fixture::Level level = fixture::presetLevel(filled(4, 4, 0), {{"row", "4"}});
    level.tileSize = 32;
    // With tiles of 32 this area covers two cells each way, the same cells as an area of 128 on
    // tiles of 64.
    level.objects = {{0, 0, 64, 64, 1}};
    LogCapture log;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_TRUE(log.contains("tiles are 32 x 32"));
    // The board keeps its own cells of 64 whatever the file says: 4 * 64 = 256, not 4 * 32 = 128.
    EXPECT_EQ(board.tiledMap()->contentSize(), (engine::Size{256, 256}));
    ASSERT_EQ(board.animaSprites().size(), 1u);
    // The object is scaled along with the tiles, so its middle is where the 128 pixel square at
    // the top left corner would have it.
    EXPECT_EQ(board.animaSprites()[0]->position(), (engine::Vec2{64, 192}));
}

TEST(Level, ColourListAndTable) {
    // Two colours at 50 percent: the two random colours share the remaining 0 and never appear.
    fixture::Level level =
        fixture::presetLevel(filled(9, 9, 0), {{"element_prob", "c1:50;c2:50;"}, {"color_num", "4"}});
    // A preset piece of colour 5 brings that colour into the list. It comes third, after the two
    // that "element_prob" names.
    level.layers["elements"][0][0] = 5;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    ASSERT_EQ(board.colorList().size(), 4u);
    EXPECT_EQ(board.colorList()[0], 1);
    EXPECT_EQ(board.colorList()[1], 2);
    EXPECT_EQ(board.colorList()[2], 5);
    // The indexes count from 0, so colours 1 and 2 appear as 0 and 1. The cumulative shares beside
    // them are 50 and 50 + 50 = 100.
    EXPECT_EQ(board.colorIndexes(), (std::vector<int>{0, 1}));
    EXPECT_EQ(board.colorCumulative(), (std::vector<float>{50, 100}));
    // The two named colours fill the whole range up to 100, so none of the 200 draws may give
    // colour 5 or the fourth colour, although both are in the list.
    for (int i = 0; i < 200; ++i) EXPECT_LE(BoardTestAccess::getColorFromColorItems(board), 2);

    // Colour 6 named by "element_prob" is drawn without being a colour of the list.
    fixture::Level six =
        fixture::presetLevel(filled(9, 9, 0), {{"element_prob", "c6:40;"}, {"color_num", "2"}});
    sim::Simulator withSix(fixture::options(fixture::write(six, "six.tmx")));
    LayerBoard& sixBoard = withSix.board();
    EXPECT_EQ(std::count(sixBoard.colorList().begin(), sixBoard.colorList().end(), 6), 0);
    // Index 5 is colour 6. It stands in the table of shares with its 40 percent while the list
    // check above finds it missing there.
    EXPECT_EQ(sixBoard.colorIndexes().back(), 5);
    EXPECT_EQ(sixBoard.colorProbability(5), 40);
}

// The line names the level and the sum; what the Part does with the rest stays.
TEST(Level, ColourSharesThatDoNotAddUpGetALine) {
    struct Case {
        const char* prob;
        const char* colours;
        const char* line;  // "" for none
    };
    // Three shares of 20 leave 40 over, and three of 40 go 20 beyond 100; both are reported. With
    // a single share of 20 the sum is also short, but two colours without a share are there to
    // take the other 80.
    const Case cases[] = {
        {"(1,20)(2,20)(3,20)", "3",
         "level.tmx: the colour shares add up to 60, not 100; the other 40 go to colour 1"},
        {"(1,40)(2,40)(3,40)", "3",
         "level.tmx: the colour shares add up to 120, not 100; the last 20 are never drawn"},
        {"(1,30)(2,30)(3,40)", "3", ""},
        {"(1,20)", "3", ""},  // the two colours without a share take the rest
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prob);
        LogCapture log;
        sim::Simulator simulator(fixture::options(fixture::write(
            fixture::presetLevel(filled(9, 9, 0), {{"element_prob", c.prob}, {"color_num", c.colours}}))));
        ASSERT_TRUE(simulator.ok());
        if (*c.line) {
            EXPECT_TRUE(log.contains(c.line)) << (log.lines.empty() ? "no log" : log.lines[0]);
            EXPECT_EQ(log.lines.size(), 1u);
        } else {
            // The message reads lines[0] only when the check fails, and then there is at least one
            // line.
            EXPECT_TRUE(log.lines.empty()) << log.lines[0];
        }
    }
}

TEST(Level, GidsThatMeanNothingInTheirLayerGetALineALayer) {
    fixture::Level level = fixture::presetLevel(filled(3, 3, 0), {{"row", "3"}});
    // File row 2 is board row 0, so gid 45 lies at row 0, column 0 and gid 26 at row 2, column 1.
    // The message names 45 as the first, although 26 comes earlier in the file.
    level.layers["elements"] = {{0, 26, 0}, {0, 0, 0}, {45, 0, 0}};
    level.layers["bg"] = {{1, 1, 1}, {1, 99, 1}, {1, 1, 1}};
    level.layers["glass"] = {{0, 0, 5}, {0, 0, 0}, {0, 0, 0}};
    // Only 26 is counted here; 27 is the gid that does lock.
    level.layers["lock"] = {{0, 0, 0}, {0, 0, 0}, {0, 26, 27}};
    LogCapture log;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    ASSERT_TRUE(simulator.ok());
    EXPECT_EQ(
        simulator.board().levelProblems(),
        (std::vector<std::string>{
            "layer \"elements\" has 2 tiles whose gid means nothing there (first gid 45 at row 0 column 0); "
            "left to the random fill",
            "layer \"bg\" has 1 tiles whose gid means nothing there (first gid 99 at row 1 column 1); still "
            "board cells",
            "layer \"glass\" has 1 tiles whose gid means nothing there (first gid 5 at row 2 column 2); "
            "glass "
            "without a layer",
            "layer \"lock\" has 1 tiles whose gid means nothing there (first gid 26 at row 0 column 1); they "
            "lock nothing"}));
    // Four layers have something wrong and each gets one line, however many tiles it concerns:
    // "elements" has two.
    EXPECT_EQ(log.lines.size(), 4u);
    // The glass is still made, but without a layer.
    EXPECT_EQ(simulator.board().safeGetGlass(2, 2)->glassLevel, 0);
}

// The file's text, written over a fixture so that it lands in the test's folder.
std::string writeRaw(const std::string& text, const std::string& name) {
    std::string path = fixture::write(fixture::Level{}, name);
    // Binary mode writes the bytes just as given, which the broken files below rely on. The stream
    // is a temporary and closes at the end of the statement, so the file is complete when the path
    // is returned.
    std::ofstream(path, std::ios::binary) << text;
    return path;
}

std::string withTileset(const std::string& tileset) {
    std::string text = fixture::tmx(fixture::presetLevel(filled(3, 3, 0), {{"row", "3"}}));
    // 11 is the length of "</tileset>" and its line end, so the whole block goes, from its indent
    // to its last line break. The new text has to bring its own indent and line end. Both searches
    // rely on the exact way the fixture writes its tile set.
    size_t begin = text.find(" <tileset"), end = text.find("</tileset>\n") + 11;
    return text.replace(begin, end - begin, tileset);
}

TEST(Level, TheTileSetStartsAtFirstgidOne) {
    LogCapture log;
    std::string text =
        withTileset(" <tileset firstgid=\"0\" name=\"t\" tilewidth=\"64\" tileheight=\"64\"/>\n");
    sim::Simulator simulator(fixture::options(writeRaw(text, "first.tmx")));
    ASSERT_TRUE(simulator.ok());
    EXPECT_EQ(simulator.board().levelProblems(),
              (std::vector<std::string>{
                  "its tile set starts at firstgid 0, not 1; its gids are read as they stand"}));
}

TEST(Level, AMissingTileSetFileIsOneLineNamingTheMap) {
    LogCapture log;
    std::string text = withTileset(" <tileset firstgid=\"1\" source=\"nothere.tsx\"/>\n");
    sim::Simulator simulator(fixture::options(writeRaw(text, "lost.tmx")));
    ASSERT_TRUE(simulator.ok());
    ASSERT_EQ(log.lines.size(), 1u);
    // The line number depends on what the fixture writes ahead of the tile set, so another
    // property in withTileset would move it.
    EXPECT_EQ(log.lines[0], "lost.tmx: line 6: tileset nothere.tsx is skipped: cannot open the file");
}

// One line that names the file and says why, in words of ours, with no byte of the file in it.
TEST(Level, ARefusedFileIsOneLineWithItsReason) {
    struct Case {
        std::string text, reason;
    };
    const Case cases[] = {
        {"<map><bad", "not well-formed XML at line 1: a tag is broken or cut short"},
        {std::string("\x01\x02garbage\xff\n", 11),
         "not well-formed XML at line 1: text stands where a tag should"},
        {"<map width=\"1\" height=\"1\" tilewidth=\"64\" tileheight=\"64\"/><map/>",
         "not well-formed XML: a second root element follows the <map>"},
        {"<map width=\"\x01\xfe\" height=\"1\" tilewidth=\"64\" tileheight=\"64\"/>",
         "<map> attribute width=\"??\" is not a valid number"},
        {"", "not well-formed XML: the file is empty"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reason);
        LogCapture log;
        std::string path = writeRaw(c.text, "refused.tmx");
        sim::Simulator simulator(fixture::options(path));
        // A refused file still gives a board that can be played, the one of level 1; only the flag
        // checked next and the log tell of it.
        ASSERT_TRUE(simulator.ok());
        EXPECT_TRUE(simulator.board().fellBackToLevelOne());
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_NE(log.lines[0].find("level: " + path + " cannot be read: "), std::string::npos)
            << log.lines[0];
        EXPECT_NE(log.lines[0].find(c.reason + "; falling back to level 1"), std::string::npos)
            << log.lines[0];
        // Printable ASCII runs from the space to the tilde. A byte above 0x7F fails one of the two
        // comparisons whether char is signed or not. The line contains the path too, so the test's
        // folder must have a plain name.
        for (char byte : log.lines[0]) EXPECT_TRUE(byte >= ' ' && byte <= '~') << log.lines[0];
    }
}

TEST(Level, RandomFillMakesNoRuns) {
    // With three colours a cell by cell fill can still avoid every run: a cell can complete at
    // most one run across and one down, which rules out two colours and leaves the third. Twenty
    // seeds try that tight case on different boards.
    for (uint32_t seed = 1; seed <= 20; ++seed) {
        SCOPED_TRACE(seed);
        sim::Options options =
            fixture::options(fixture::write(fixture::presetLevel(filled(9, 9, 0), {{"color_num", "3"}})));
        options.seed = seed;
        sim::Simulator simulator(options);
        EXPECT_FALSE(hasRunOfThree(simulator.board()));
    }
}

TEST(Level, SameSeedSameBoard) {
    std::string path = fixture::write(fixture::presetLevel(filled(6, 6, 0), {{"row", "6"}}));
    // Builds a new simulator for each call, so nothing but the seed and the file can make two
    // boards agree.
    auto types = [&](uint32_t seed) {
        sim::Options options = fixture::options(path);
        options.seed = seed;
        sim::Simulator simulator(options);
        std::vector<int> out;
        for (const auto& piece : simulator.board().cells()) out.push_back(piece->eleType);
        return out;
    };
    EXPECT_EQ(types(7), types(7));
    // Both seeds are fixed, so the result is the same at every run and this check does not fail by
    // chance.
    EXPECT_NE(types(7), types(8));
}

TEST(Level, UnavoidableRunsAreBoundedAndLoggedOnce) {
    LogCapture log;
    // With a single colour every cell after the second completes a run whatever is drawn, so the
    // fill has to give up looking for another colour and go on.
    sim::Simulator simulator(fixture::options(
        fixture::write(fixture::presetLevel(filled(5, 5, 0), {{"color_num", "1"}, {"row", "5"}}))));
    ASSERT_TRUE(simulator.ok());
    int lines = 0;
    // Counts only the lines about runs, as the level may log others. Many of the 25 cells run into
    // the problem, but it is reported once for the board.
    for (const std::string& line : log.lines) lines += line.find("cannot avoid a run") != std::string::npos;
    EXPECT_EQ(lines, 1);
    ASSERT_EQ(simulator.board().colorList().size(), 1u);
    for (const auto& piece : simulator.board().cells())
        EXPECT_EQ(piece->eleType, simulator.board().colorList()[0]);
}

TEST(Level, SpawnPointsSitUnderTheHolesAtTheTop) {
    fixture::Level level = fixture::presetLevel(filled(3, 3, 0), {{"row", "3"}});
    // Column 0 is open to the top, column 1 has a hole in its top cell, and column 2 is nothing
    // but holes.
    level.layers["bg"] = {{1, 0, 0}, {1, 1, 0}, {1, 1, 0}};
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    // Two points for three columns: a column made of holes alone gets none.
    ASSERT_EQ(board.spawnPoints().size(), 2u);
    EXPECT_EQ(board.spawnPoints()[0].cellIndex, board.index(2, 0));
    // The hole fills row 2 of column 1, so the pieces enter one row lower, at row 1.
    EXPECT_EQ(board.spawnPoints()[1].cellIndex, board.index(1, 1));
    EXPECT_EQ(board.spawnPoints()[1].pending, 1);
    EXPECT_EQ(board.spawnPoints()[1].lastType, 0);
}

TEST(Level, MapWithoutLayersIsFilledWhole) {
    fixture::Level level;
    // The fixture is used without its preset, so the file has no layer at all and only this one
    // property.
    level.properties = {{"row", "4"}};
    level.width = 4;
    level.height = 4;
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    LayerBoard& board = simulator.board();
    EXPECT_EQ(board.rows(), 4);
    // Without a background layer no cell counts as a hole, so all 16 cells must hold a colour
    // piece, and the rule against runs applies as it does on a full map.
    for (const auto& piece : board.cells()) EXPECT_TRUE(LayerBoard::isColorNcell(piece.get()));
    EXPECT_FALSE(hasRunOfThree(board));
}
