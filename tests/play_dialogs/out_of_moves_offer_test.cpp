/*
 * Runs shared tests over three offers built on OutOfMovesOffer, two paid in coins and one for a
 * video. A Case carries what differs between them, open() builds the class it names, and Reports
 * turns three delegate interfaces into the same words, so a test need not know which offer is on
 * the screen. Accepting reports only after the slide out, while declining and asking for coins
 * report at the press. CoinOfferTest reuses the fixture for what makes sense only with a price.
 */
#include <functional>
#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "game/play/layer_out_moves.h"
#include "game/play/next_buy_layer.h"
#include "game/play/watch_radio_layer.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Every report of the three offers, in order.
struct Reports : LayerOutMovesDelegate, NextBuyLayerDelegate, WatchRadioLayerDelegate {
    void onLayerOutMovesBuyBtnClick(int kind) override { add("buy " + std::to_string(kind)); }
    void onLayerOutMovesNotEoughCoins() override { add("coins"); }
    void onLayerOutMovesCloseBtnClick() override { add("close"); }
    void onNextBuyLayerBuyBtnClick(int kind) override { add("buy " + std::to_string(kind)); }
    void onNextBuyLayerCloseBtnClick() override { add("close"); }
    void onNextBuyLayerNotEnoughCoins() override { add("coins"); }
    // This callback carries no kind, so the word is fixed to match what the coin offers report for
    // kind 1.
    void onRadioLayerBuyBtnClick() override { add("buy 1"); }
    void onRadioLayerCloseBtnClick() override { add("close"); }
    void add(const std::string& report) { list.push_back(report); }
    std::vector<std::string> list;
};

// offerName() indexes its names by these values, so both must keep the same order.
enum class Offer { Coins, PreBuy, Video };

struct Case {
    Offer offer;
    int price;  // 0: the video offer asks for nothing
    int backdropTag;
    // True when the give-up button adds one to deleteAdd5MovesTimes; the back key does not add to
    // it.
    bool declineCounts;
};

// CoinOfferTest takes entries 0 and 1, so the two offers with a price must stay first.
const Case kCases[] = {
    {Offer::Coins, 80, 65553, true},
    {Offer::PreBuy, 120, 16843009, false},
    {Offer::Video, 0, 65553, false},
};

// WithParamInterface adds only the parameter, because DialogFixture already brings the test base
// class.
class OutOfMovesOfferTest : public DialogFixture, public testing::WithParamInterface<Case> {
protected:
    // Sets the delegate while the concrete type is known, as each offer expects its own interface
    // of Reports. Returning the base type gives the branches in open() a common type.
    template <class T>
    engine::RefPtr<OutOfMovesOffer> made() {
        engine::RefPtr<T> offer = createDialog<T>();
        offer->delegate = &reports;
        return offer;
    }
    OutOfMovesOffer* open() {
        Offer kind = GetParam().offer;
        engine::RefPtr<OutOfMovesOffer> offer = kind == Offer::Coins    ? made<LayerOutMoves>()
                                                : kind == Offer::PreBuy ? made<NextBuyLayer>()
                                                                        : made<WatchRadioLayer>();
        screen->addChild(offer, 100, kOfferTag);
        settle();
        return offer.get();
    }
    bool isOpen() const { return screen->getChildByTag(kOfferTag) != nullptr; }
    std::string coinsShown(OutOfMovesOffer* offer) const {
        return engine::findWidget<engine::Text>(offer, "text_gems_num")->string();
    }

    static constexpr int kOfferTag = 272;
    Reports reports;
};

TEST_P(OutOfMovesOfferTest, AcceptingWithJustEnoughCoinsSlidesOutThenReports) {
    // The video offer has price 0, so it is accepted here with no coins at all.
    profile().setUserCoins(GetParam().price);
    ASSERT_TRUE(tap(open(), "btn_playon"));
    EXPECT_TRUE(reports.list.empty()) << "the report comes at the end of the slide";
    settle();
    EXPECT_EQ(reports.list, std::vector<std::string>{"buy 1"});
    EXPECT_FALSE(isOpen());
    EXPECT_EQ(profile().getUserCoins(), GetParam().price) << "the scene charges, not the offer";
}

// The two offers for coins.
class CoinOfferTest : public OutOfMovesOfferTest {};

TEST_P(CoinOfferTest, AcceptingOneCoinShortAsksForCoinsAndStays) {
    // One short means 79 coins for the first offer and 119 for the second.
    profile().setUserCoins(GetParam().price - 1);
    OutOfMovesOffer* offer = open();
    tap(offer, "btn_playon");
    settle();
    EXPECT_EQ(reports.list, std::vector<std::string>{"coins"});
    EXPECT_TRUE(isOpen());
}

TEST_P(CoinOfferTest, BuyingCoinsKeepsTheOfferAndItShowsTheNewCount) {
    profile().setUserCoins(5);
    OutOfMovesOffer* offer = open();
    EXPECT_EQ(coinsShown(offer), "5");
    ASSERT_TRUE(tap(offer, "btn_add"));
    // Checked without settling, since the request for coins does not wait for a slide.
    EXPECT_EQ(reports.list, std::vector<std::string>{"coins"});
    profile().setUserCoins(140);
    offer->updateCoins();
    EXPECT_EQ(coinsShown(offer), "140");
    settle();
    EXPECT_TRUE(isOpen());
}

TEST_P(OutOfMovesOfferTest, DecliningReportsAtOnceWithoutTheBackdropAndOnlyTheButtonCounts) {
    for (bool byBack : {false, true}) {
        reports.list.clear();
        // Reset in each round, so the count read at the end belongs to one decline.
        profile().setdeleteAdd5MovesTimes(0);
        OutOfMovesOffer* offer = open();
        ASSERT_NE(offer->getChildByTag(GetParam().backdropTag), nullptr);
        if (byBack) {
            back();
        } else {
            tap(offer, "btn_giveup");
        }
        EXPECT_EQ(reports.list, std::vector<std::string>{"close"});
        // The backdrop is already gone here, before the slide has been given time to run.
        EXPECT_EQ(offer->getChildByTag(GetParam().backdropTag), nullptr);
        settle();
        EXPECT_FALSE(isOpen());
        // The condition groups as (declineCounts && !byBack), so 1 is expected only for the Coins
        // offer declined by button.
        EXPECT_EQ(profile().getdeleteAdd5MovesTimes(), GetParam().declineCounts && !byBack ? 1 : 0);
    }
}

TEST_P(OutOfMovesOfferTest, ASecondPressDuringTheSlideReportsNothingMore) {
    // Enough for the highest price, 120, so a missing "buy" report cannot come from a lack of
    // coins.
    profile().setUserCoins(500);
    OutOfMovesOffer* offer = open();
    tap(offer, "btn_giveup");
    tap(offer, "btn_playon");
    back();
    settle();
    EXPECT_EQ(reports.list, std::vector<std::string>{"close"});
}

TEST_P(OutOfMovesOfferTest, ACreditedMovesPurchaseSlidesTheOfferOutWithoutAReport) {
    OutOfMovesOffer* offer = open();
    offer->RunMoveEndAction();
    // The offer is already sliding out, so this must not count as declining.
    back();
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(reports.list.empty());
}

std::string offerName(const testing::TestParamInfo<Case>& info) {
    const char* names[] = {"Coins", "PreBuy", "Video"};
    return names[static_cast<int>(info.param.offer)];
}

INSTANTIATE_TEST_SUITE_P(Offers, OutOfMovesOfferTest, testing::ValuesIn(kCases), offerName);
// A TEST_P runs only for the suite it names: CoinOfferTest needs its own instantiation and does
// not repeat the tests of its base fixture.
INSTANTIATE_TEST_SUITE_P(Offers, CoinOfferTest, testing::Values(kCases[0], kCases[1]), offerName);

class PreBuyTest : public DialogFixture {};

TEST_F(PreBuyTest, TheBackKeyIsLogged) {
    LogCapture log;
    // No delegate is set and nothing has settled; the key is logged even so.
    screen->addChild(createDialog<NextBuyLayer>());
    back();
    EXPECT_TRUE(log.contains("next buy layer"));
}

}  // namespace
