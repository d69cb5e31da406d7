// Gravity and refill: falls through holes, slides past what does not fall, new pieces and their
// start heights, fillers, and the spawn rule's bound.
#include "tests/board/play/play.h"
#include "tests/support/log_capture.h"

namespace {

constexpr float kCell = LayerBoard::kCellSize;

float centreY(int row) {
    return row * kCell + kCell / 2;
}

// Row 1 column 2 holds `blocker`; removing the fruit under it shows who fills the cell.
fixture::Level blockedColumnLevel(int blocker, int moveType) {
    fixture::Level level =
        fixture::presetLevel({{1, 2, 3, 4, 5},  // row 3
                              {2, 3, 4, 5, 1},  // row 2
                              {3, 4, blocker, 1, 2},
                              {4, 5, 2, 3, 4}},  // row 0
                             {{"moves", "5"}, {"row", "4"}, {"move_type", std::to_string(moveType)}});
    return level;
}

TEST(Gravity, CellUnderWhatDoesNotFallIsFilledFromAboveLeftOrThroughAHole) {
    struct Case {
        const char* what;
        int blocker;
        bool hole, locked;
        int moveType;
        int fillerFromRow, fillerFromColumn;
    } cases[] = {
        {"under a stone", gid::stone(5), false, false, 0, 1, 1},
        {"under a locked fruit", 1, false, true, 0, 1, 1},
        {"under a hole that stops falls", 0, true, false, 1, 1, 1},
        {"under a hole that lets falls through", 0, true, false, 0, 2, 2},
    };
    for (const Case& c : cases) {
        fixture::Level level = blockedColumnLevel(c.blocker, c.moveType);
        if (c.hole) level.layers["bg"] = {{1, 1, 1, 1, 1}, {1, 1, 1, 1, 1}, {1, 1, 0, 1, 1}, {1, 1, 1, 1, 1}};
        if (c.locked) level.layers["lock"] = {{0}, {0}, {0, 0, gid::kLock}, {0}};
        play::Board b(level, std::string(c.what) + ".tmx");
        ElementsCell* blocker = b.at(1, 2);
        ElementsCell* filler = b.at(c.fillerFromRow, c.fillerFromColumn);
        b.sim.prop(1001);
        b.sim.touch(0, 2);
        ASSERT_TRUE(b.sim.settle()) << c.what;
        EXPECT_EQ(b.at(0, 2), filler) << c.what;
        EXPECT_EQ(b.at(1, 2), blocker) << c.what;
        EXPECT_EQ(blocker->isLocked, c.locked) << c.what;
        EXPECT_EQ(filler->position(), b.board().getNcellPosition(0, 2)) << c.what;
    }
}

TEST(Gravity, NewPiecesStartOneTwoAndThreeCellsAboveTheSpawnCell) {
    // Swapping (4,3) right lines up three 5s at the top of column 4.
    play::Board b(fixture::presetLevel(
        {{1, 2, 3, 5, 4}, {2, 3, 4, 1, 5}, {3, 4, 1, 2, 5}, {4, 5, 2, 3, 1}, {5, 1, 3, 4, 2}},
        {{"moves", "5"}, {"row", "5"}}));
    b.sim.swap(4, 3, DRAG_RIGHT);
    ASSERT_TRUE(b.stepUntil([&] { return b.board().isClearing(); }));
    ASSERT_TRUE(b.stepUntil([&] { return b.at(2, 4) && b.at(2, 4)->movePath.size() > 0; }));
    for (int row = 2; row <= 4; ++row) {
        EXPECT_EQ(b.at(row, 4)->position().y, centreY(row + 3)) << "row " << row;
        EXPECT_EQ(b.at(row, 4)->movePath.back()->y, centreY(row)) << "row " << row;
        EXPECT_EQ(b.at(row, 4)->getMovePosCount(), 3) << "row " << row;
    }
    // A spawn point never gives three pieces of one type in a row.
    EXPECT_FALSE(b.type(2, 4) == b.type(3, 4) && b.type(3, 4) == b.type(4, 4));

    // Three straight steps of 0.092 s, then the settle delay of 0.28 s.
    ASSERT_TRUE(b.stepUntil([&] { return b.at(2, 4)->moveDuration > 0; }));
    EXPECT_FLOAT_EQ(b.at(2, 4)->moveDuration, 3 * 0.092f);
    double fallStart = b.sim.time();
    ASSERT_TRUE(b.stepUntil([&] { return !b.board().isClearing(); }));
    // The settle delay starts with the step after the falls started, in the next frame.
    EXPECT_GE(b.sim.time() - fallStart, 3 * 0.092 + 0.28);
    EXPECT_LE(b.sim.time() - fallStart, 3 * 0.092 + 0.28 + 2.0 / 60);
}

TEST(Gravity, UnreachableCellGetsAFillerUntilTheNextFall) {
    // Column 2 is roofed by stones at row 1, and so are both its neighbours.
    fixture::Level level = fixture::presetLevel({{1, 2, 3, 4, 5},
                                                 {2, 3, 4, 5, 1},
                                                 {3, gid::stone(5), gid::stone(5), gid::stone(5), 2},
                                                 {4, 5, 2, 3, 4}},
                                                {{"moves", "5"}, {"row", "4"}});
    play::Board b(level);
    b.sim.prop(1001);
    b.sim.touch(0, 2);
    ASSERT_TRUE(b.sim.settle());
    ElementsCell* filler = b.at(0, 2);
    ASSERT_NE(filler, nullptr);
    EXPECT_EQ(filler->eleType, ELE_GAP2);
    EXPECT_FALSE(filler->isVisible());
    EXPECT_TRUE(b.board().enableExchange());

    b.sim.prop(1001);
    b.sim.touch(3, 4);
    ASSERT_TRUE(b.stepUntil([&] { return b.at(0, 2) == nullptr; }));
    ASSERT_TRUE(b.sim.settle());
    ASSERT_NE(b.at(0, 2), nullptr);
    EXPECT_EQ(b.type(0, 2), ELE_GAP2);
}

TEST(Gravity, ASingleColourLevelBoundsTheSpawnRedrawAndSaysSoOnce) {
    // "element_prob" gives colour 1 a weight of 99 and the four colours on the board 0.25 each:
    // every draw (0 to 99) gives colour 1.
    play::Board b(fixture::presetLevel({{2, 3, 2, 3, 4}, {3, 2, 3, 2, 5}, {2, 3, 2, 3, 4}, {3, 2, 3, 2, 5}},
                                       {{"moves", "5"}, {"row", "4"}, {"element_prob", "(1,99)"}}));
    LogCapture log;
    for (int tap = 0; tap < 4; ++tap) {
        b.sim.prop(1001);
        b.sim.touch(3, 4);
        ASSERT_TRUE(b.sim.settle());
        EXPECT_EQ(b.type(3, 4), ELE_COLOR_1);
    }
    int lines = 0;
    for (const std::string& line : log.lines) lines += line.find("three of a kind") != std::string::npos;
    EXPECT_EQ(lines, 1);
}

}  // namespace
