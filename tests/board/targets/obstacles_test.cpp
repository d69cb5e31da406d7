// Obstacles and the targets they count for: stones, clouds, ELE_SPECIAL_NORMAL pieces, glass,
// locks and anima areas.
#include <algorithm>

#include "tests/board/board_test_access.h"
#include "tests/board/targets/targets.h"

namespace {

using targets::Piece;

// Each hammer blow above the obstacle is one clearing next to it.
TEST(Obstacles, ANeighbourTakesOneHitPerClearingAndCountsWhenItGoes) {
    struct Case {
        const char* what;
        int gid;
        int kind;      // its target
        int hits;      // clearings until it goes
        bool counted;  // whether it counts when it goes
    } cases[] = {
        {"stone of level 3", gid::stone(3), COL_STONE, 3, true},
        {"cloud of level 2 hiding a diamond", gid::kCloudTwiceWithDiamond, COL_CLOUD, 2, true},
        {"cloud without a diamond", gid::kEmptyCloud, COL_CLOUD, 1, false},
        {"ELE_SPECIAL_NORMAL piece", gid::kSpecialNormal, COL_SPECIAL_NORMAL, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        play::Board b(
            targets::level(6, 4, {{1, 1, c.gid}}, {{"num" + std::to_string(c.kind), "3"}, {"num1", "50"}}));
        for (int hit = 1; hit <= c.hits; ++hit) {
            ASSERT_NE(b.at(1, 1), nullptr);
            ASSERT_NO_FATAL_FAILURE(targets::hammer(b, 2, 1));
            if (hit < c.hits) {
                EXPECT_EQ(b.sim.dump()["cells"][1][1]["level"], c.hits - hit) << "after hit " << hit;
                EXPECT_EQ(targets::targetCount(b.board(), c.kind), 3);
            }
        }
        int type = b.type(1, 1);
        EXPECT_TRUE(type != ELE_STONE && type != ELE_CLOUD && type != ELE_SPECIAL_NORMAL) << type;
        EXPECT_EQ(targets::targetCount(b.board(), c.kind), c.counted ? 2 : 3);
    }
}

// Two matches in one clearing touch the stone twice: it loses one level.
TEST(Obstacles, AStoneLosesOneLevelPerClearingHoweverManyPiecesTouchIt) {
    play::Board b(targets::level(6, 4,
                                 {{0, 0, targets::kRed},
                                  {0, 1, targets::kRed},
                                  {0, 2, targets::kRed},
                                  {1, 1, gid::stone(3)},
                                  {2, 0, targets::kRed},
                                  {2, 1, targets::kRed},
                                  {2, 2, targets::kRed}},
                                 {{"num11", "1"}, {"num1", "50"}}));
    auto* stone = dynamic_cast<Stone*>(b.at(1, 1));
    ASSERT_NE(stone, nullptr);
    BoardTestAccess::removeAll(b.board());
    ASSERT_TRUE(b.stepUntil([&] { return b.at(0, 1) == nullptr; })) << "the explosion step";
    EXPECT_EQ(stone->stoneLevel, 2);
    EXPECT_EQ(targets::targetCount(b.board(), COL_COLOR_1), 44);
    // Six matched pieces at 10 and one stone hit at 100.
    EXPECT_EQ(b.board().score(), 160);
}

TEST(Obstacles, ThreeGlassLayersBreakOverThreeClearings) {
    fixture::Level level = targets::level(6, 4, {}, {{"num8", "2"}, {"num1", "50"}});
    level.layers["glass"] = targets::layer(6, 4, {{0, 0, gid::glass(3)}, {5, 3, gid::glass(1)}});
    play::Board b(level);
    for (int layers = 2; layers >= 0; --layers) {
        ASSERT_NO_FATAL_FAILURE(targets::hammer(b, 0, 0));
        ElementsCell* glass = b.board().safeGetGlass(0, 0);
        EXPECT_EQ(glass ? glass->glassLevel : 0, layers);
        EXPECT_EQ(targets::targetCount(b.board(), COL_GLASS), layers > 0 ? 2 : 1);
    }
}

// A locked fruit in a match is only unlocked and counted; removed later, it counts again. The
// lock counts too.
TEST(Obstacles, ALockedRedFruitCountsWhenUnlockedAndAgainWhenRemoved) {
    fixture::Level level =
        targets::level(6, 4, {{0, 0, targets::kRed}, {0, 1, targets::kRed}, {0, 2, targets::kRed}},
                       {{"num1", "10"}, {"num13", "2"}});
    level.layers["lock"] = targets::layer(6, 4, {{0, 0, gid::kLock}});
    play::Board b(level);
    ElementsCell* locked = b.at(0, 0);
    ASSERT_TRUE(locked->isLocked);
    BoardTestAccess::removeAll(b.board());
    ASSERT_TRUE(b.sim.settle());
    EXPECT_EQ(b.at(0, 0), locked);
    EXPECT_FALSE(locked->isLocked);
    EXPECT_EQ(targets::targetCount(b.board(), COL_COLOR_1), 7);
    EXPECT_EQ(targets::targetCount(b.board(), COL_LOCK), 1);
    std::vector<int> kinds;
    sim::Json dump = b.sim.dump();
    for (const auto& report : dump["reports"]) {
        if (report["name"] == "onCellMoveToCollectPoint") kinds.push_back(report["args"][1]);
    }
    std::sort(kinds.begin(), kinds.end());
    EXPECT_EQ(kinds, (std::vector<int>{COL_COLOR_1, COL_COLOR_1, COL_COLOR_1, COL_LOCK}));

    ASSERT_NO_FATAL_FAILURE(targets::hammer(b, 0, 0));
    EXPECT_EQ(targets::targetCount(b.board(), COL_COLOR_1), 6);
    EXPECT_EQ(targets::targetCount(b.board(), COL_LOCK), 1);
}

// An anima area of two cells, half under glass, with more glass just beyond its far edge: the
// glass that only touches it does not keep it, the glass over its half does.
TEST(Obstacles, AnAnimaAreaIsFreedWhenTheLastGlassOverItBreaks) {
    struct Case {
        const char* what;
        fixture::Anima area;  // pixels, y down from the top of the map
        Piece over, beyond;   // glass over its second cell, and glass touching its far edge
    } cases[] = {
        {"wide", {0, 5 * 64, 128, 64}, {0, 1, gid::glass(1)}, {0, 2, gid::glass(1)}},
        {"tall", {0, 4 * 64, 64, 128}, {1, 0, gid::glass(1)}, {2, 0, gid::glass(1)}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fixture::Level level = targets::level(6, 4, {}, {{"num10", "1"}, {"num8", "9"}});
        level.layers["glass"] = targets::layer(6, 4, {c.over, c.beyond});
        level.objects.push_back(c.area);
        play::Board b(level);
        ASSERT_EQ(b.board().animaSprites().size(), 1u);

        ASSERT_NO_FATAL_FAILURE(targets::hammer(b, c.beyond.row, c.beyond.column));
        b.sim.wait(0.5);
        EXPECT_EQ(b.board().animaSprites().size(), 1u) << "glass touching its edge does not cover it";
        EXPECT_EQ(targets::targetCount(b.board(), COL_ANIMA), 1);

        ASSERT_NO_FATAL_FAILURE(targets::hammer(b, c.over.row, c.over.column));
        b.sim.wait(0.5);
        EXPECT_TRUE(b.board().animaSprites().empty());
        EXPECT_EQ(targets::targetCount(b.board(), COL_ANIMA), 0);
        int flights = 0;
        sim::Json dump = b.sim.dump();
        for (const auto& report : dump["reports"]) {
            if (report["name"] == "onCellMoveToCollectPoint" && report["args"][1] == COL_ANIMA) {
                ++flights;
                EXPECT_EQ(report["args"][2], true) << "the freed area's picture flies";
            }
        }
        EXPECT_EQ(flights, 1);
    }
}

}  // namespace
