/*
 * Drives the purchase dialog of a single prop and reads the result back from the profile and from
 * a recording delegate. open() puts the dialog on the fixture's screen and lets its entry settle;
 * a test then presses a named button or the back key and compares the reported words, the coins
 * and the prop count. Reports are checked apart from the dialog's leaving, which needs a settle()
 * before isOpen() can answer false.
 */
#include "game/play/confirm_buy_prop.h"

#include <string>
#include <vector>

#include "engine/ui/text.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/log_capture.h"

namespace {

// Keeps the calls as words in order, so one comparison with a list also proves that nothing else
// was reported.
struct Reports : ConfirmBuyPropDelegate {
    void onConfirmBuyPropBuy() override { list.emplace_back("buy"); }
    void onConfirmBuyPropClose() override { list.emplace_back("close"); }
    void onLayerPropsNotEoughCoins() override { list.emplace_back("coins"); }
    std::vector<std::string> list;
};

class ConfirmBuyPropTest : public DialogFixture {
protected:
    ConfirmBuyProp* open(int propId) {
        engine::RefPtr<ConfirmBuyProp> dialog = ConfirmBuyProp::createLayer(propId);
        dialog->delegate = &reports;
        screen->addChild(dialog, 100, kTag);
        settle();
        // The pointer stays good only while the screen holds the dialog, since the local reference
        // ends here.
        return dialog.get();
    }
    bool isOpen() const { return screen->getChildByTag(kTag) != nullptr; }
    // `name` must belong to a Text widget of the dialog, as the result is used without a check.
    static std::string text(const engine::Node* dialog, const char* name) {
        return engine::findWidget<engine::Text>(dialog, name)->string();
    }

    static constexpr int kTag = 0x11101110;
    Reports reports;
};

TEST_F(ConfirmBuyPropTest, TheHammerWithExactlyItsPriceLeavesNoCoinsAndThreeHammers) {
    profile().setUserCoins(50);
    ASSERT_TRUE(tap(open(1001), "btn_buy"));
    // 50 coins less the price of 50 is the lowest balance that can pay; the purchase then adds
    // three hammers to a count of 0.
    EXPECT_EQ(profile().getUserCoins(), 0);
    EXPECT_EQ(profile().getOnePropInfo(1001), 3);
    EXPECT_EQ(reports.list, std::vector<std::string>{"buy"});
    settle();
    EXPECT_FALSE(isOpen());
}

TEST_F(ConfirmBuyPropTest, EachPropShowsItsNamePriceAndDescription) {
    // Texts are compared exactly, so the space that ends the first two names counts.
    const struct {
        int id;
        const char* name;
        const char* price;
        const char* description;
    } props[] = {
        {1001, "HAMMER BLASTER ", "50", "Remove any fruit or obstacle from the screen."},
        {1002, "ROW & COLUMN BLASTER ", "100", "Crush the row & column elements on the screen."},
        {1003, "BOMB BLASTER", "70", "Crush the elements around the target."},
        {1004, "COLOR BOMB BLASTER", "200", "Destroys all the same color fruits on the screen."},
    };
    profile().setUserCoins(321);
    for (const auto& prop : props) {
        ConfirmBuyProp* dialog = open(prop.id);
        EXPECT_EQ(text(dialog, "items_name"), prop.name);
        EXPECT_EQ(text(dialog, "text_price"), prop.price);
        EXPECT_EQ(text(dialog, "item_describe"), prop.description);
        EXPECT_EQ(text(dialog, "text_gems_num"), "321");
        auto* description = engine::findWidget<engine::Text>(dialog, "item_describe");
        EXPECT_EQ(description->textAreaSize(), (engine::Size{540, 250}));
        EXPECT_FLOAT_EQ(description->position().y, 195) << "moved down 100 from the layout's 295";
        // Every dialog is opened under the same tag, so this one must go before the next.
        dialog->removeFromParent();
    }
}

TEST_F(ConfirmBuyPropTest, AnUnknownPropShowsTheHammerTextsAndCostsNothing) {
    profile().setUserCoins(300);
    ConfirmBuyProp* dialog = open(1009);
    EXPECT_EQ(text(dialog, "items_name"), "HAMMER BLASTER ");
    // The result of the tap is not asserted: only the unchanged coins and hammer count matter
    // here.
    tap(dialog, "btn_buy");
    EXPECT_EQ(profile().getUserCoins(), 300);
    EXPECT_EQ(profile().getOnePropInfo(1001), 0);
}

TEST_F(ConfirmBuyPropTest, ClosingByButtonOrBackKeyChangesNothing) {
    LogCapture log;
    profile().setUserCoins(500);
    for (bool byBack : {false, true}) {
        reports.list.clear();
        ConfirmBuyProp* dialog = open(1003);
        if (byBack) {
            back();
        } else {
            tap(dialog, "btn_close");
        }
        // This press comes while the dialog is leaving. 500 coins would pay for the prop, so the
        // unchanged balance shows that the press was ignored.
        tap(dialog, "btn_buy");
        settle();
        EXPECT_EQ(reports.list, std::vector<std::string>{"close"});
        EXPECT_FALSE(isOpen());
    }
    EXPECT_EQ(profile().getUserCoins(), 500);
    EXPECT_EQ(profile().getOnePropInfo(1003), 0);
    EXPECT_TRUE(log.contains("buy layer"));
}

TEST_F(ConfirmBuyPropTest, BuyingCoinsKeepsTheDialogAndItShowsTheNewCount) {
    ConfirmBuyProp* dialog = open(1004);
    ASSERT_TRUE(tap(dialog, "btn_add"));
    settle();
    EXPECT_EQ(reports.list, std::vector<std::string>{"coins"});
    EXPECT_TRUE(isOpen());
    profile().setUserCoins(135);
    dialog->updateCoins();
    EXPECT_EQ(text(dialog, "text_gems_num"), "135");
}

TEST_F(ConfirmBuyPropTest, AnEndedLevelSlidesItAwayWithoutAReport) {
    open(1002)->RunMoveEndAction();
    // Pressed during the slide, the back key must not add a "close" report.
    back();
    settle();
    EXPECT_FALSE(isOpen());
    EXPECT_TRUE(reports.list.empty());
}

}  // namespace
