// The monkey: its checks catch a rule broken behind the game's back, and its runs are the same
// for the same seed and play back to the same end.
#include "harness/monkey/monkey.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/scene/director.h"
#include "game/profile/user_data.h"
#include "harness/game/headless_player.h"
#include "tests/support/temp_folder.h"

namespace {

// The first line where two texts differ, with its number; empty when they are the same.
std::string firstDifferentLine(const std::string& a, const std::string& b) {
    std::istringstream left(a), right(b);
    std::string lineA, lineB;
    for (int number = 1;; ++number) {
        bool moreA = static_cast<bool>(std::getline(left, lineA)),
             moreB = static_cast<bool>(std::getline(right, lineB));
        if (!moreA && !moreB) return "";
        if (moreA != moreB || lineA != lineB)
            return "line " + std::to_string(number) + ": \"" + lineA + "\" first, \"" + lineB + "\" then";
    }
}

// Reads the file whole, line breaks included. A file that cannot be opened gives an empty text.
std::string fileText(const std::filesystem::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

class MonkeyTest : public testing::Test {
protected:
    // The replay is named after the seed, so two monkeys with the same seed in one test would
    // record to the same file unless one of them is given another name.
    sim::Options options(uint32_t seed) {
        sim::Options options;
        options.seed = seed;
        options.record = (folder.path() / ("monkey" + std::to_string(seed) + ".replay")).string();
        return options;
    }
    // Each test has a fixture object, and so a folder, of its own. The monkeys are locals of the
    // test body and are gone before the folder is.
    TempFolder folder;
};

// Serves both suites below. PlantedFault looks for the text of `broken` anywhere in the message;
// LegalChange leaves it empty and does not read it.
struct Fault {
    const char* name;
    std::function<void()> plant;
    std::string broken;  // the start of what the check says
};

void PrintTo(const Fault& fault, std::ostream* out) {
    *out << fault.name;
}

// The plants are stored before any monkey exists. Calling this inside them looks the profile up
// only when the plant runs.
UserData& profile() {
    return UserData::getInstance();
}

// Takes the parameter through WithParamInterface because MonkeyTest is already a testing::Test;
// TestWithParam would bring in a second one.
class PlantedFault : public MonkeyTest, public testing::WithParamInterface<Fault> {};

// The order matters: forty events bring the game into play, the coins are set to a known sum, and
// only then are the checks made, so that the jump to 1000 is not among the changes they judge. The
// planted change is.
TEST_P(PlantedFault, IsCaughtByTheChecks) {
    sim::Monkey monkey(options(1));
    for (int event = 0; event < 40; ++event) ASSERT_TRUE(monkey.playOne()) << monkey.breakage();
    profile().setUserCoins(1000);
    sim::GameChecks checks(monkey.driver());
    // In one commit, as the game would make it; the checks see it at the commit already.
    profile().batch(GetParam().plant);
    std::string broken = checks.check();
    EXPECT_NE(broken.find(GetParam().broken), std::string::npos) << broken;
    // One case pauses the director, which is shared by the whole process; left paused, it would
    // carry over into the next test.
    engine::Director::instance().resume();
}

// Some amounts lie close to legal ones. Taking 160 is a fault though 80 passes in LegalChange,
// being that price twice over, and paying 50 is a fault only because nothing was received for it.
INSTANTIATE_TEST_SUITE_P(
    Faults, PlantedFault,
    testing::Values(Fault{"CoinsNoRuleNames", [] { profile().setUserCoins(profile().getUserCoins() + 7); },
                          "coins went from"},
                    Fault{"APriceTakenTwice", [] { profile().setUserCoins(profile().getUserCoins() - 160); },
                          "coins went from"},
                    Fault{"CoinsBelowZero", [] { profile().setUserCoins(-5); }, "coins went below 0"},
                    Fault{"APurchaseCreditedTwice",
                          [] {
                              profile().setOwedPurchases({});
                              profile().setUserCoins(profile().getUserCoins() + 50);
                          },
                          "coins went from"},
                    Fault{"AnOwedPurchaseFromNowhere",
                          [] { profile().setOwedPurchases({"org.vintaro.game.gems25.ori"}); },
                          "the owed purchases went from"},
                    Fault{"StarsFall", [] { profile().setLevelStar(1, -1); }, "the stars of level 1 fell"},
                    Fault{"TheNextLevelJumps", [] { profile().setNextLevel(9); }, "the next level is 9"},
                    Fault{"AWinThatLeavesTheNextLevel",
                          [] { profile().setLevelStar(profile().getNextLevel(), 2); }, "the next level is"},
                    Fault{"APricePaidForNothing", [] { profile().setUserCoins(1000 - 50); },
                          "the price of three props 1001 was paid"},
                    Fault{"ABoosterUsedAndStillSelected",
                          [] {
                              // The count has to fall while the selection stays, both within one
                              // commit; the check compares the two.
                              profile().setOutPropsSelected(1005, true);
                              profile().updateOutPropInfo(1005, profile().getOneOutPropInfo(1005) - 1);
                          },
                          "booster 1005 was used up and is still selected"},
                    Fault{"APropBelowZero", [] { profile().updatePropInfo(1003, -1); },
                          "a prop count went below 0: 1003"},
                    Fault{"ABoosterBelowZero", [] { profile().updateOutPropInfo(1006, -2); },
                          "a booster count went below 0"},
                    Fault{"PausedWithoutThePauseDialog", [] { engine::Director::instance().pause(); },
                          "the engine is paused with no pause dialog open"}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

// The other half of PlantedFault: checks that were too strict would stop the monkey at sound play,
// so changes the rules allow have to give an empty answer.
class LegalChange : public MonkeyTest, public testing::WithParamInterface<Fault> {};

// What the game may do in one step passes the checks.
TEST_P(LegalChange, PassesTheChecks) {
    sim::Monkey monkey(options(1));
    for (int event = 0; event < 40; ++event) ASSERT_TRUE(monkey.playOne()) << monkey.breakage();
    profile().setUserCoins(1000);
    // Owed before the checks are made, so that one case can credit it. In the others it stays
    // owed, which breaks no rule.
    profile().setOwedPurchases({"org.vintaro.game.gems135.ori"});
    sim::GameChecks checks(monkey.driver());
    profile().batch(GetParam().plant);
    EXPECT_EQ(checks.check(), "");
}

INSTANTIATE_TEST_SUITE_P(
    Changes, LegalChange,
    testing::Values(Fault{"APricePaid", [] { profile().setUserCoins(1000 - 80); }, ""},
                    // The map's video reward lands at the end of its animation, maybe with a purchase.
                    Fault{"ABoosterBoughtAsAVideoRewardLands",
                          [] {
                              // The price of 110 and a reward of 5 meet in one commit, so the
                              // coins go from 1000 to 895. The checks have to accept the sum of
                              // two changes, not just each one alone.
                              profile().setUserCoins(1000 - 110 + 5);
                              profile().updateOutPropInfo(1007, profile().getOneOutPropInfo(1007) + 3);
                          },
                          ""},
                    Fault{"AnOwedPurchaseCredited",
                          [] {
                              // The purchase leaves the owed list and its 135 coins arrive in the
                              // same commit, taking the coins from 1000 to 1135.
                              profile().setOwedPurchases({});
                              profile().setUserCoins(1000 + 135);
                          },
                          ""}),
    [](const testing::TestParamInfo<Fault>& info) { return info.param.name; });

// Compares three sessions: a run, a second run with the same seed, and a playback of the first
// one's recording. The runs have to record the same text, and the playback has to reach the same
// final dump.
TEST_F(MonkeyTest, TheSameSeedPlaysTheSameAndItsReplayEndsTheSame) {
    // Declared outside the blocks because each monkey ends with its block, before the next session
    // starts; only these texts are carried over.
    std::string first, dump;
    {
        sim::Monkey monkey(options(5));
        std::ostringstream out, err;
        EXPECT_EQ(monkey.run(600, out, err), 0) << err.str();
        dump = monkey.driver().dump().dump();
        // The recording is finished before its file is read, so that the text holds the whole
        // session with its end.
        monkey.driver().recorder().finish();
        first = fileText(monkey.replayFile());
    }
    {
        sim::Options again = options(5);
        again.record = (folder.path() / "again.replay").string();
        sim::Monkey monkey(again);
        std::ostringstream out, err;
        EXPECT_EQ(monkey.run(600, out, err), 0) << err.str();
        // The result is not needed; the call keeps the steps of this run the same as the first
        // one's, where a dump was taken before finishing.
        monkey.driver().dump();
        monkey.driver().recorder().finish();
        EXPECT_EQ(firstDifferentLine(first, fileText(monkey.replayFile())), "");
    }
    std::istringstream in(first);
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_EQ(player.finalDump().dump(), dump);
}

}  // namespace
