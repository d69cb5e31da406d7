/*
 * Checks the player's profile against the settings store beneath it: defaults, one-time gifts, id
 * ranges, stored keys and the handling of damaged values. Each test writes through UserData and
 * reads back through it, through the raw store, or through a second store opened on the same
 * folder. Damaged values are planted with SQL directly in the settings database, because the
 * store's int setter cannot write numbers wider than an int. Throughout, ids 1001 to 1004 are
 * props and 1005 to 1007 are boosters, each kind with its own accessors.
 */
#include "game/profile/user_data.h"

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <climits>
#include <ctime>
#include <functional>

#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// The members depend on each other in this order: the store opens in the folder and the profile
// works on the store. They are destroyed in reverse, so the store is gone before its folder. Every
// test starts with an empty profile.
class ProfileTest : public testing::Test {
protected:
    TempFolder folder;
    engine::SettingsStore store{folder.path()};
    UserData profile{store};
};

TEST_F(ProfileTest, AFreshInstallReadsTheStoreDefaultsUntilInitialised) {
    EXPECT_FALSE(profile.getIsFirst());
    EXPECT_EQ(profile.getNextLevel(), 0);
    EXPECT_FALSE(profile.getLevelIsOpen(1));
    EXPECT_EQ(profile.getUserCoins(), 0);
    EXPECT_EQ(profile.getOnePropInfo(1001), 0);
    EXPECT_EQ(profile.getOneOutPropInfo(1007), 0);
    EXPECT_FALSE(profile.isOutPropsSelected(1005));
    EXPECT_FALSE(profile.getMusicIsOff());
    EXPECT_EQ(profile.getScrollViewPosY(), 0.0f);
    EXPECT_EQ(profile.getAllStars(), 0);

    profile.initUserData();
    EXPECT_TRUE(profile.getIsFirst());
    EXPECT_EQ(profile.getNextLevel(), 1);
    EXPECT_EQ(profile.getAllStars(), 0);

    // A level other than 1 makes a second initialisation visible, as it would put the value back
    // to 1.
    profile.setNextLevel(7);
    profile.initUserData();
    EXPECT_EQ(profile.getNextLevel(), 7) << "only the very first start initialises";
}

TEST_F(ProfileTest, TheFirstGameGiftIsGivenOnce) {
    // The gift stamps the current time, so the stamp must lie between a reading taken before the
    // call and one taken after it.
    std::time_t before = std::time(nullptr);
    ASSERT_TRUE(profile.grantFirstGameGifts());
    EXPECT_TRUE(profile.getIsFirstGame());
    EXPECT_GE(profile.getBestValueTime(), before);
    EXPECT_LE(profile.getBestValueTime(), std::time(nullptr));
    EXPECT_EQ(profile.getUserCoins(), 100);
    for (int id = 1001; id <= 1004; ++id) EXPECT_EQ(profile.getOnePropInfo(id), 3) << id;
    for (int id = 1005; id <= 1007; ++id) {
        EXPECT_EQ(profile.getOneOutPropInfo(id), 3) << id;
        EXPECT_TRUE(profile.isOutPropsSelected(id)) << id;
    }

    // Both values are moved away from what the gift sets, so a second grant would show as 100
    // coins or as booster 1006 selected again.
    profile.setUserCoins(40);
    profile.setOutPropsSelected(1006, false);
    EXPECT_FALSE(profile.grantFirstGameGifts());
    EXPECT_EQ(profile.getUserCoins(), 40);
    EXPECT_FALSE(profile.isOutPropsSelected(1006));
}

TEST_F(ProfileTest, PropsAndBoostersAnswerOnlyToTheirOwnIds) {
    profile.updatePropInfo(1001, 5);
    profile.updatePropInfo(1001, 2);
    EXPECT_EQ(profile.getOnePropInfo(1001), 2) << "the count is replaced, not added";
    profile.updateOutPropInfo(1006, 4);
    profile.setOutPropsSelected(1007, true);

    // These ids lie just outside the range of the accessor they are given to. 1005 and 1004 are
    // valid for the other kind, so a write that crossed over would show up there.
    profile.updatePropInfo(1005, 9);
    profile.updatePropInfo(1000, 9);
    profile.updateOutPropInfo(1004, 9);
    profile.updateOutPropInfo(1008, 9);
    profile.setOutPropsSelected(1001, true);
    EXPECT_EQ(profile.getOnePropInfo(1005), 0);
    EXPECT_EQ(profile.getOneOutPropInfo(1001), 0);
    EXPECT_FALSE(profile.isOutPropsSelected(1004));

    PropInfo props = profile.getPropInfo();
    // A prop's index is its id less 1001, and a booster's is its id less 1005, so booster 1006 is
    // found in counts[1].
    EXPECT_EQ(props.counts[0], 2);
    EXPECT_EQ(props.counts[1] + props.counts[2] + props.counts[3], 0);
    outPropInfo boosters = profile.getOutPropInfo();
    EXPECT_EQ(boosters.counts[0], 0);
    EXPECT_EQ(boosters.counts[1], 4);
    EXPECT_EQ(boosters.counts[2], 0);

    profile.refreshOutPropsSelectedState(1007, false);
    EXPECT_FALSE(profile.isOutPropsSelected(1007));
}

TEST_F(ProfileTest, AllStarsCountTheLevelsBeforeTheNextOne) {
    profile.setLevelStar(1, 3);
    profile.setLevelStar(2, 1);
    profile.setLevelStar(3, 2);
    profile.setNextLevel(3);
    // Levels 1 and 2 give 3 + 1 = 4; the 2 stars of level 3 stay out because it is the next level
    // itself.
    EXPECT_EQ(profile.getAllStars(), 4);

    LogCapture log;
    // The sum now takes in level 3 as well, 3 + 1 + 2 = 6, and stops at the last level instead of
    // looking up two billion keys.
    profile.setNextLevel(2000000000);
    EXPECT_EQ(profile.getAllStars(), 6) << "a damaged next level is bounded by the last level";
    EXPECT_TRUE(log.contains("nextlevel"));
}

// Each accessor against the key and the kind the profile file keeps: other builds of the game
// and the level-start and store screens read the same keys.
struct KeyCase {
    // Only a label for failure messages. It may be a pattern, such as level%d, so it is not used
    // for a lookup.
    const char* key;
    std::function<void(UserData&)> write;
    // Reads the raw store, bypassing UserData, so a setter and getter that agreed on a wrong key
    // would still fail.
    std::function<bool(const engine::SettingsStore&)> stored;
};

TEST_F(ProfileTest, EveryValueLivesUnderItsKeyWithItsKind) {
    using Store = const engine::SettingsStore&;
    const KeyCase cases[] = {
        {"isfirst", [](UserData& p) { p.setIsFirst(true); }, [](Store s) { return s.getBool("isfirst"); }},
        {"nextlevel", [](UserData& p) { p.setNextLevel(12); },
         [](Store s) { return s.getInt("nextlevel") == 12; }},
        {"level%d", [](UserData& p) { p.setLevelOpen(9, true); },
         [](Store s) { return s.getBool("level9"); }},
        {"level_%d", [](UserData& p) { p.setLevelStar(9, 2); },
         [](Store s) { return s.getInt("level_9") == 2; }},
        {"usercoins", [](UserData& p) { p.setUserCoins(250); },
         [](Store s) { return s.getInt("usercoins") == 250; }},
        {"prop*",
         [](UserData& p) {
             // Four different counts, so that two swapped keys cannot pass unnoticed.
             p.setPropInfo({{1, 2, 3, 4}});
         },
         [](Store s) {
             return s.getInt("propone") == 1 && s.getInt("proptwo") == 2 && s.getInt("propthree") == 3 &&
                    s.getInt("propfour") == 4;
         }},
        {"oprop*",
         [](UserData& p) {
             p.setOutPropInfo({{5, 6, 7}});
         },
         [](Store s) {
             return s.getInt("opropone") == 5 && s.getInt("oproptwo") == 6 && s.getInt("opropthree") == 7;
         }},
        {"oprop*select",
         [](UserData& p) {
             p.setOutPropsSelected(1005, true);
             p.setOutPropsSelected(1006, false);
             p.refreshOutPropsSelectedState(1007, true);
         },
         [](Store s) {
             // The selection is kept as an int, not a bool. A deselected booster must be stored as
             // 0 and not merely absent: has() checks that the key exists, and the default of 9
             // would give away a missing value.
             return s.getInt("oproponeselect") == 1 && s.has("oproptwoselect") &&
                    s.getInt("oproptwoselect", 9) == 0 && s.getInt("opropthreeselect") == 1;
         }},
        {"music", [](UserData& p) { p.setMusicOff(true); }, [](Store s) { return s.getBool("music"); }},
        {"sound", [](UserData& p) { p.setSoundOff(true); }, [](Store s) { return s.getBool("sound"); }},
        {"scrollview_posy", [](UserData& p) { p.setScrollViewPosY(-812.5f); },
         [](Store s) { return s.getFloat("scrollview_posy") == -812.5f; }},
        {"setIsFirstGame", [](UserData& p) { p.setIsFirstGame(true); },
         [](Store s) { return s.getBool("setIsFirstGame"); }},
        {"bestvaluetime", [](UserData& p) { p.setBestValueTime(1700000000); },
         [](Store s) { return s.getInt("bestvaluetime") == 1700000000; }},
        {"PauseTimes", [](UserData& p) { p.setPauseTimes(3); },
         [](Store s) { return s.getInt("PauseTimes") == 3; }},
        {"losetimes", [](UserData& p) { p.setLoseTimes(4); },
         [](Store s) { return s.getInt("losetimes") == 4; }},
        {"deleteAdd5MovesTimes", [](UserData& p) { p.setdeleteAdd5MovesTimes(5); },
         [](Store s) { return s.getInt("deleteAdd5MovesTimes") == 5; }},
        {"setVideoLoginTime", [](UserData& p) { p.setVideoLoginTime(1700003600); },
         [](Store s) { return s.getInt("setVideoLoginTime") == 1700003600; }},
    };
    for (const KeyCase& c : cases) {
        c.write(profile);
        EXPECT_TRUE(c.stored(store)) << c.key;
    }

    // A restart: another store over the same file sees every value.
    engine::SettingsStore restarted(folder.path());
    // All the writes are done by now, so this pass also shows that no later case overwrote the key
    // of an earlier one.
    for (const KeyCase& c : cases) EXPECT_TRUE(c.stored(restarted)) << c.key << " after a restart";
    UserData again(restarted);
    EXPECT_EQ(again.getUserCoins(), 250);
    EXPECT_EQ(again.getOneOutPropInfo(1007), 7);
    EXPECT_TRUE(again.isOutPropsSelected(1007));
    EXPECT_EQ(again.getVideoLoginTime(), 1700003600);
}

// Counts a damaged or hand-edited profile holds out of their range read within it, with one
// line for each key and value; the file's int is read whole, never cut to 32 bits.
TEST_F(ProfileTest, ACountOutOfItsRangeReadsWithinIt) {
    // Two layers report here. The store limits what exceeds 32 bits and logs as "settings"; the
    // profile then applies the count's own range and logs as "profile". 4294967291 is 2^32 - 5:
    // cut to 32 bits it would become -5 and read as 0, where INT_MAX is expected.
    const struct {
        const char* key;
        // Goes into the statement unquoted, so SQLite stores a number and not text.
        const char* stored;  // as SQL
        std::function<int(const UserData&)> read;
        int expected;
        const char* line;
    } cases[] = {
        {"usercoins", "-5", [](auto& p) { return p.getUserCoins(); }, 0,
         "profile: \"usercoins\" is -5, out of its range 0 to 2147483647; read as 0"},
        {"usercoins", "9223372036854775807", [](auto& p) { return p.getUserCoins(); }, INT_MAX,
         "settings: \"usercoins\" holds 9223372036854775807, beyond a 32-bit int; read as 2147483647"},
        {"usercoins", "4294967291", [](auto& p) { return p.getUserCoins(); }, INT_MAX,
         "settings: \"usercoins\" holds 4294967291, beyond a 32-bit int; read as 2147483647"},
        {"propthree", "-2", [](auto& p) { return p.getPropInfo().counts[2]; }, 0,
         "profile: \"propthree\" is -2, out of its range 0 to 2147483647; read as 0"},
        {"oproptwo", "-1", [](auto& p) { return p.getOneOutPropInfo(1006); }, 0,
         "profile: \"oproptwo\" is -1, out of its range 0 to 2147483647; read as 0"},
        {"level_4", "7", [](auto& p) { return p.getLevelStar(4); }, 3,
         "profile: \"level_4\" is 7, out of its range 0 to 3; read as 3"},
        {"nextlevel", "100000", [](auto& p) { return p.getNextLevel(); }, 216,
         "profile: \"nextlevel\" is 100000, out of its range 0 to 216; read as 216"},
        {"losetimes", "-3", [](auto& p) { return p.getLoseTimes(); }, 0,
         "profile: \"losetimes\" is -3, out of its range 0 to 2147483647; read as 0"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.key) + " " + c.stored);
        // A fresh folder for each case, hiding the fixture's, because "usercoins" occurs three
        // times and must not carry over.
        TempFolder folder;
        {
            // Creates the table and the row, then closes at the end of the block, before SQLite
            // opens the same file. The row is needed because an UPDATE that matches nothing also
            // returns SQLITE_OK.
            engine::SettingsStore writer(folder.path());
            writer.setInt(c.key, 1);
        }
        sqlite3* db = nullptr;
        sqlite3_open((folder.path() / "settings.db").c_str(), &db);
        std::string sql =
            std::string("UPDATE settings SET value = ") + c.stored + " WHERE key = '" + c.key + "'";
        ASSERT_EQ(sqlite3_exec(db, sql.c_str(), nullptr, nullptr, nullptr), SQLITE_OK);
        sqlite3_close(db);
        // Opened only after the edit, so that it loads the planted value.
        engine::SettingsStore store(folder.path());
        UserData profile(store);
        LogCapture log;
        EXPECT_EQ(c.read(profile), c.expected);
        // The second read must give the same value without logging again; the whole log is
        // compared with a single line below.
        EXPECT_EQ(c.read(profile), c.expected);
        EXPECT_EQ(log.lines, std::vector<std::string>{c.line}) << "once for each key and value";
    }
}

// Additions stop at the ends of a count's range.
TEST_F(ProfileTest, AdditionsStopAtTheLargestCountAndAtZero) {
    profile.setUserCoins(INT_MAX);
    // A plain sum would overflow a signed int, which is undefined behaviour, so the limit has to
    // apply before the addition or in a wider type.
    profile.addUserCoins(80);
    EXPECT_EQ(profile.getUserCoins(), INT_MAX);
    profile.setUserCoins(3);
    // 3 - 5 would be -2; the count stops at 0.
    profile.addUserCoins(-5);
    EXPECT_EQ(profile.getUserCoins(), 0);
    profile.updatePropInfo(1002, INT_MAX - 1);
    profile.addPropInfo(1002, 3);
    EXPECT_EQ(profile.getOnePropInfo(1002), INT_MAX);
    // Far from either limit, and with no count stored before, the addition is an ordinary 0 + 3.
    profile.addOutPropInfo(1007, 3);
    EXPECT_EQ(profile.getOneOutPropInfo(1007), 3);
    // The extreme arguments: both operands at the top, then the lowest int added to an empty
    // count.
    EXPECT_EQ(UserData::addCapped(INT_MAX, INT_MAX), INT_MAX);
    EXPECT_EQ(UserData::addCapped(0, INT_MIN), 0);
}

}  // namespace
