// Reading the values of a level file.
#include "game/level/level_format.h"

#include <gtest/gtest.h>

#include <climits>

#include "game/board/board_types.h"

// Values beyond int are held at INT_MAX or INT_MIN instead of wrapping, a case for which the C
// standard leaves atoi undefined.
TEST(LevelFormat, IntegersReadAsAtoiDoes) {
    struct Case {
        const char* text;
        int value;
    };
    // Leading space and one sign are accepted, and reading stops at the first character that is no
    // digit: "1.5" gives 1, and "abc" has no digits to read and gives 0.
    const Case cases[] = {{"12", 12},
                          {" -3", -3},
                          {"+4", 4},
                          {"7abc", 7},
                          {"", 0},
                          {"abc", 0},
                          {"1.5", 1},
                          {"99999999999", INT_MAX},
                          {"-99999999999", INT_MIN}};
    for (const Case& c : cases) EXPECT_EQ(levelPropertyInt(c.text), c.value) << c.text;
}

// A group takes six characters, with the colour digit second and the percent in the fourth and
// fifth. Slot i of the shares belongs to colour i + 1, so "c6:40;c3:05;" puts 40 in slot 5 and 5
// in slot 2. A bad group is reported by its number, counted from 1, and the groups after it are
// still read.
TEST(LevelFormat, ElementProbGroups) {
    struct Case {
        const char* text;
        std::vector<float> probability;
        std::vector<int> colors;
        std::vector<std::string> faults;
    };
    const Case cases[] = {
        {"", {0, 0, 0, 0, 0, 0}, {}, {}},
        {"c1:50;c2:50;", {50, 50, 0, 0, 0, 0}, {1, 2}, {}},
        // A group is read once its percent is there; a shorter tail is not.
        {"c1:50;c2:30", {50, 30, 0, 0, 0, 0}, {1, 2}, {"group 2 is cut short (read all the same)"}},
        {"c1:50;c2:3", {50, 0, 0, 0, 0, 0}, {1}, {"the last 4 characters make no group (ignored)"}},
        {"(((", {0, 0, 0, 0, 0, 0}, {}, {"the last 3 characters make no group (ignored)"}},
        // Colour 6 takes part in the draw without being a colour of the level.
        {"c6:40;c3:05;", {0, 0, 5, 0, 0, 40}, {3}, {}},
        // Digits other than 1-6 are ignored; other characters are bad data.
        {"c0:50;c7:50;c9:10;",
         {0, 0, 0, 0, 0, 0},
         {},
         {"group 1 names colour 0 (ignored)", "group 2 names colour 7 (ignored)",
          "group 3 names colour 9 (ignored)"}},
        {"cx:50;c2:5y;c4:20;",
         {0, 0, 0, 20, 0, 0},
         {4},
         {"group 1 is not digits (ignored)", "group 2 is not digits (ignored)"}},
        {"c1:10;c1:20;", {20, 0, 0, 0, 0, 0}, {1}, {"group 2 names colour 1 again (its share counts)"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        ElementProb prob = parseElementProb(c.text);
        // The six shares are copied out of the plain array, because a vector compares by value and
        // prints its elements on failure.
        EXPECT_EQ(std::vector<float>(prob.probability, prob.probability + 6), c.probability);
        EXPECT_EQ(prob.colors, c.colors);
        EXPECT_EQ(prob.faults, c.faults);
    }
}

// This check is stricter than the reading: " 3" reads as 3 and "1e9" as 1, yet both are reported.
// An empty answer means no problem. The range cases sit right at the edge, 2147483647 passing and
// 2147483648 not.
TEST(LevelFormat, IntegerProblems) {
    struct Case {
        const char* text;
        const char* problem;
    };
    const Case cases[] = {{"12", ""},
                          {"-5", ""},
                          {"+4", ""},
                          {"2147483647", ""},
                          {"-2147483648", ""},
                          {"", "is not a whole number"},
                          {"abc", "is not a whole number"},
                          {"1e9", "is not a whole number"},
                          {" 3", "is not a whole number"},
                          {"-", "is not a whole number"},
                          {"2147483648", "is beyond the int range"},
                          {"99999999999", "is beyond the int range"},
                          {"-2147483649", "is beyond the int range"}};
    for (const Case& c : cases) EXPECT_EQ(levelIntProblem(c.text), c.problem) << c.text;
    // Bytes outside printable ASCII turn into "?". The literal is split because "\xffb" would be
    // taken as one longer hex escape.
    EXPECT_EQ(levelExcerpt("a\x01\xff"
                           "b"),
              "a??b");
    // Text of 50 characters is cut to its first 40, with three dots to mark the cut.
    EXPECT_EQ(levelExcerpt(std::string(50, 'x')), std::string(40, 'x') + "...");
}

TEST(LevelFormat, EveryElementGid) {
    struct Case {
        int gid;
        ElementKind kind;
        int type, modifier, level;
        bool diamond;
    };
    std::vector<Case> cases;
    // A plain fruit's gid is the colour number itself, while the three special forms get theirs
    // from the gid helpers. That makes 24 cases for the six colours.
    for (int colour = 1; colour <= 6; ++colour) {
        cases.push_back({colour, ElementKind::Fruit, colour, MODIFIER_NONE, 0, false});
        cases.push_back(
            {gid::columnRemover(colour), ElementKind::Fruit, colour, MODIFIER_COLUMN_REMOVE, 0, false});
        cases.push_back({gid::rowRemover(colour), ElementKind::Fruit, colour, MODIFIER_ROW_REMOVE, 0, false});
        cases.push_back({gid::areaBomb(colour), ElementKind::Fruit, colour, MODIFIER_EXPLOSIVE, 0, false});
    }
    // The colour bomb counts as a fruit but has a type of its own in place of a colour.
    cases.push_back({gid::kColourBomb, ElementKind::Fruit, ELE_HYPERCUBE, MODIFIER_HYPERCUBE, 0, false});
    cases.push_back({gid::kSpecialNormal, ElementKind::SpecialNormal, ELE_SPECIAL_NORMAL, 0, 0, false});
    cases.push_back({gid::kCloudTwiceWithDiamond, ElementKind::Cloud, ELE_CLOUD, 0, 2, true});
    cases.push_back({gid::kCloudWithDiamond, ElementKind::Cloud, ELE_CLOUD, 0, 1, true});
    cases.push_back({gid::kEmptyCloud, ElementKind::Cloud, ELE_CLOUD, 0, 1, false});
    // A stone's level is the number passed to gid::stone, 1 to 5.
    for (int hits = 1; hits <= 5; ++hits)
        cases.push_back({gid::stone(hits), ElementKind::Stone, ELE_STONE, 0, hits, false});
    // Gids with a meaning in another layer (board cell, lock, glass) are no elements here, and
    // neither are 0, negative numbers or numbers from the tile count upwards. All of them decode
    // to zeros.
    for (int gid : {-1, 0, gid::kBoardCell, gid::kLock, gid::glass(1), gid::glass(2), gid::glass(3),
                    gid::kTileCount, gid::kTileCount + 1, 1000, INT_MAX})
        cases.push_back({gid, ElementKind::None, 0, 0, 0, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.gid);
        ElementGid e = decodeElementGid(c.gid);
        EXPECT_EQ(e.kind, c.kind);
        EXPECT_EQ(e.eleType, c.type);
        EXPECT_EQ(e.modifier, c.modifier);
        EXPECT_EQ(e.level, c.level);
        EXPECT_EQ(e.hasDiamond, c.diamond);
    }
}

// A gid that is no glass answers 0 layers, so 0 doubles as the sign for "not glass".
TEST(LevelFormat, GlassLayersOfGid) {
    for (int layers = 1; layers <= 3; ++layers) EXPECT_EQ(glassLayersOfGid(gid::glass(layers)), layers);
    EXPECT_EQ(glassLayersOfGid(1), 0);
    EXPECT_EQ(glassLayersOfGid(gid::kCloudTwiceWithDiamond), 0);
}

// With running sums 20, 40, 60, 80, 100 the first colour takes draws 0-20 (21 of them) and the
// last 81-99 (19).
TEST(LevelFormat, ColourDrawIsLessOrEqual) {
    const float probability[6] = {20, 20, 20, 20, 20, 0};
    std::vector<int> indexes;
    std::vector<float> cumulative;
    // The indexes count from 0, so index 0 stands for colour 1. Colours with a share of 0 get no
    // entry, which is why six shares give five rows.
    buildColorTable(probability, indexes, cumulative);
    EXPECT_EQ(indexes, (std::vector<int>{0, 1, 2, 3, 4}));
    EXPECT_EQ(cumulative, (std::vector<float>{20, 40, 60, 80, 100}));
    int counts[7] = {};
    // Each draw from 0 to 99 is made once, so the counts are exact and need no tolerance. Seven
    // slots let colours 1 to 6 index the array directly.
    for (int draw = 0; draw < 100; ++draw) ++counts[colorForDraw(indexes, cumulative, draw)];
    EXPECT_EQ(counts[1], 21);
    EXPECT_EQ(counts[2], 20);
    EXPECT_EQ(counts[4], 20);
    EXPECT_EQ(counts[5], 19);
    EXPECT_EQ(counts[6], 0);

    // Draws above the last sum, and an empty table, give colour 1.
    const float partial[6] = {0, 0, 0, 30, 0, 10};
    // The same vectors are passed again and end up with the new rows alone, so building replaces
    // their old content. The sums become 30 and 40: draw 30 still gives colour 4, draw 40 gives
    // colour 6, and 41 lies past the end.
    buildColorTable(partial, indexes, cumulative);
    EXPECT_EQ(indexes, (std::vector<int>{3, 5}));
    EXPECT_EQ(colorForDraw(indexes, cumulative, 30), ELE_COLOR_4);
    EXPECT_EQ(colorForDraw(indexes, cumulative, 40), ELE_COLOR_6);
    EXPECT_EQ(colorForDraw(indexes, cumulative, 41), ELE_COLOR_1);
    EXPECT_EQ(colorForDraw({}, {}, 0), ELE_COLOR_1);
}
