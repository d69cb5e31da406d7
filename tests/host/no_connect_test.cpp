/*
 * Opens connection notices over a screen and checks how they stack and close: a button closes just
 * its own notice, while one back press closes them all. The notices share one tag, so the tests
 * count the screen's children with that tag after letting the screen settle.
 */
#include "game/host/no_connect.h"

#include "tests/support/dialog_fixture.h"

namespace {

class NoConnectTest : public DialogFixture {
protected:
    NoConnect* show() {
        NoConnect* notice = NoConnect::showOver(screen.get(), NoConnect::kMapZ, nullptr);
        settle();
        return notice;
    }
    int noticesOpen() const {
        int open = 0;
        // The comparison adds 1 for each match; a lookup by tag would find one notice and could
        // not tell one from two.
        for (const auto& child : screen->children()) open += child->tag() == NoConnect::kTag;
        return open;
    }
};

TEST_F(NoConnectTest, EitherButtonDismissesTheUpperOfTwoNoticesOnly) {
    for (const char* button : {"btn_continue", "btn_close"}) {
        NoConnect* lower = show();
        NoConnect* upper = show();
        ASSERT_TRUE(tap(upper, button)) << button;
        settle();
        EXPECT_EQ(noticesOpen(), 1) << button;
        // The count alone would not show which notice went, so the one left is compared with the
        // lower.
        EXPECT_EQ(screen->getChildByTag(NoConnect::kTag), lower);
        tap(lower, button);
        settle();
        EXPECT_EQ(noticesOpen(), 0);
    }
}

TEST_F(NoConnectTest, OneBackPressDismissesEveryStackedNotice) {
    show();
    show();
    back();
    settle();
    EXPECT_EQ(noticesOpen(), 0);
}

TEST_F(NoConnectTest, TheOpenerChoosesTheDrawingOrder) {
    NoConnect* notice = NoConnect::showOver(screen.get(), NoConnect::kPlayZ, nullptr);
    // Written as numbers, so that a change to the constants behind them fails here.
    EXPECT_EQ(notice->localZOrder(), 1001);
    EXPECT_EQ(notice->tag(), 65808);
}

}  // namespace
