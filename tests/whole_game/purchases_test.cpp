// The scripted host and purchases that no screen credits: owed across a kill, credited once.
#include "game/host/host.h"
#include "game/host/host_bridge.h"
#include "game/host/purchase_desk.h"
#include "game/profile/user_data.h"
#include "tests/support/log_capture.h"
#include "tests/whole_game/app_fixture.h"

namespace {

using sim::Json;

// The full id, which the owed list and the event payloads hold; the scripts below give either this
// or the bare suffix.
const std::string kPack = productId("gems25.ori");

TEST_F(AppTest, APurchaseAnsweredDuringTheLoadingScreenStaysOwedThroughAKillAndIsCreditedOnce) {
    toHome();
    // The answer comes while LoadingScene is up, so the pack goes on the owed list and the coins
    // stay at 100.
    run("tap btn_play\nuntil LoadingScene\nhost buy-ok gems25.ori");
    Json profile = app->dump()["profile"];
    EXPECT_EQ(profile["owedPurchases"], Json::array({kPack}));
    EXPECT_EQ(profile["coins"], 100);

    restart();
    toHome();
    // Reaching home after the restart must not credit the pack by itself: it is still owed until
    // creditOwed is called.
    EXPECT_EQ(app->dump()["profile"]["owedPurchases"], Json::array({kPack}));
    // The first call returns the coins it added and empties the list, so the second finds nothing
    // to pay: 100 + 25 = 125, not 150.
    EXPECT_EQ(PurchaseDesk::instance().creditOwed(), 25);
    EXPECT_EQ(PurchaseDesk::instance().creditOwed(), 0);
    profile = app->dump()["profile"];
    EXPECT_EQ(profile["coins"], 125);
    EXPECT_EQ(profile["owedPurchases"], Json::array());
}

TEST_F(AppTest, ADamagedOwedListCreditsOnlyItsCoinPacks) {
    toHome();
    // An unknown id, a coin pack and a product that is no coin pack: only the middle one pays, so
    // the total is 25 for 1 purchase.
    UserData::getInstance().setOwedPurchases({"bogus", kPack, productId("5moves")});
    LogCapture log;
    EXPECT_EQ(PurchaseDesk::instance().creditOwed(), 25);
    EXPECT_EQ(app->dump()["profile"]["coins"], 125);
    EXPECT_TRUE(log.contains("credited 25 coins for 1 purchase(s)"));
    EXPECT_TRUE(log.contains("owed purchase \"bogus\" is no coin pack: dropped"));
}

TEST_F(AppTest, AnAnswerArrivesOnTheNextFrameAndWaitsForTheForeground) {
    toHome();
    std::vector<std::string> events;
    engine::Director::instance().eventDispatcher().addCustomEventListener(
        hostcallback::kPurchaseEvent, [&](const std::string& payload) { events.push_back(payload); });
    run("host buy-fail gems25.ori");
    EXPECT_EQ(events, std::vector<std::string>{hostcallback::kFailed});
    // The answer is held while in the background: a wait of 1 leaves only the earlier failure in
    // events, and the pack follows once the foreground is back.
    run("background\nhost buy-ok " + kPack + "\nwait 1");
    EXPECT_EQ(events.size(), 1u);
    run("foreground\nwait 0.02");
    EXPECT_EQ(events, (std::vector<std::string>{hostcallback::kFailed, kPack}));
}

struct AutoCase {
    const char* mode;
    std::vector<std::string> events;  // the "checkpay" payloads a frame after buyItem
};

// Joins the app fixture with gtest's parameter interface, so that a TEST_P body has both app and
// GetParam().
class AutoAnswerTest : public AppTest, public testing::WithParamInterface<AutoCase> {};

TEST_P(AutoAnswerTest, EveryPurchaseIsAnsweredAFrameLater) {
    toHome();
    std::vector<std::string> events;
    engine::Director::instance().eventDispatcher().addCustomEventListener(
        hostcallback::kPurchaseEvent, [&](const std::string& payload) { events.push_back(payload); });
    run(std::string("host auto ") + GetParam().mode);
    // Called for its side effect, as the result is dropped: the next dump must list buyItem alone
    // under hostCalls.
    app->dump();
    buyItem(kPack.c_str());
    // buyItem must return before any answer is dispatched, even in the approve mode.
    EXPECT_TRUE(events.empty());
    EXPECT_EQ(app->dump()["hostCalls"],
              Json::parse(R"([{"method": "buyItem", "argument": ")" + kPack + "\"}]"));
    run("wait 0.02");
    EXPECT_EQ(events, GetParam().events);
}

INSTANTIATE_TEST_SUITE_P(Modes, AutoAnswerTest,
                         testing::Values(AutoCase{"approve", {kPack}},
                                         AutoCase{"cancel", {hostcallback::kFailed}}, AutoCase{"off", {}}));

TEST_F(AppTest, TheHostAnswersVideoQueriesAndResultsAsTold) {
    toHome();
    EXPECT_TRUE(isCanShowVedioAd());
    run("host video-available no");
    EXPECT_FALSE(isCanShowVedioAd());
    EXPECT_EQ(app->dump()["hostCalls"], Json::parse(R"([{"method": "isMyVideoAvailable", "answer": true},
                              {"method": "isMyVideoAvailable", "answer": false}])"));

    // Starts at 2 so that a reset shows: result 0 leaves the counter alone, result 1 brings it to
    // 0.
    UserData::getInstance().setdeleteAdd5MovesTimes(2);
    run("host video 0");
    EXPECT_EQ(app->dump()["profile"]["counters"]["deleteAdd5MovesTimes"], 2);
    run("host video 1");
    EXPECT_EQ(app->dump()["profile"]["counters"]["deleteAdd5MovesTimes"], 0);
}

TEST(AppDriverIds, ASuffixTakesThePrefix) {
    EXPECT_EQ(sim::AppDriver::fullProductId("gems25.ori"), kPack);
    // A full id must pass through unchanged, without a second prefix.
    EXPECT_EQ(sim::AppDriver::fullProductId(kPack), kPack);
    EXPECT_EQ(sim::AppDriver::fullProductId("5moves"), productId("5moves"));
}

}  // namespace
