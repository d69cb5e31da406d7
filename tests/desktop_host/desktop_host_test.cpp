// The desktop host: its overlays take every touch and key while they show, and every answer
// reaches the game a frame after the player gave it, never inside the call that asked.
#include "game/host/desktop/desktop_host.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/input/event_dispatcher.h"
#include "engine/scene/director.h"
#include "engine/scene/layer.h"
#include "engine/settings/settings_store.h"
#include "game/host/desktop/host_overlay.h"
#include "game/host/host_bridge.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

using Lines = std::vector<std::string>;

// The backend is the first member, so it exists before the constructor body uses the director and
// is destroyed after the host, the log and the folder.
class DesktopHostTest : public testing::Test {
protected:
    DesktopHostTest() {
        // The settings go into a temporary folder, so nothing a player has saved can change a
        // result.
        engine::settings().open(folder.path());
        director().fileUtils().setAssetRoot(VINTARO_ASSET_ROOT);
        director().fileUtils().setSearchPaths({"res"});
        addGameScreen();
        // Both kinds of answer land in one list as "event:payload", for example
        // "checkpay:payfailed", so a test checks their order and number with one comparison.
        for (const char* event : {hostcallback::kPurchaseEvent, hostcallback::kVideoEvent}) {
            director().eventDispatcher().addCustomEventListener(
                event,
                [this, event](const std::string& payload) { events.push_back(event + (":" + payload)); });
        }
    }
    // This body runs before the members are destroyed, so the bridge lets go of the host while it
    // still exists.
    ~DesktopHostTest() override { setHost(nullptr); }

    static engine::Director& director() { return engine::Director::instance(); }

    // A screen under the overlays that counts every touch and key it hears.
    void addGameScreen() {
        auto screen = engine::Layer::create();
        auto touches = engine::EventListenerTouchOneByOne::create();
        // The comma counts the touch and then returns true, which claims it.
        touches->onTouchBegan = [this](const engine::Touch&) { return ++gameInput, true; };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(touches, screen.get());
        auto keys = engine::EventListenerKeyboard::create();
        keys->onKeyReleased = [this](int) { ++gameInput; };
        director().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, screen.get());
        auto scene = engine::Scene::create();
        scene->addChild(screen);
        director().runWithScene(scene);
        // One step makes the scene the running one before a test puts an overlay over it.
        backend.step();
    }

    // A test may call this again with other settings: the former host is destroyed and the bridge
    // points to the new one.
    void install(DesktopHost::Settings settings = {}) {
        host = std::make_unique<DesktopHost>(std::move(settings));
        setHost(host.get());
    }

    // Taps the middle of the overlay's button of that caption.
    void tapButton(const std::string& caption) {
        engine::Node* overlay = director().overlay();
        // A failed assertion leaves only this helper, not the test that called it, so the test
        // goes on to its own checks.
        ASSERT_TRUE(overlay);
        engine::Node* button = overlay->findDescendant(caption);
        ASSERT_TRUE(button) << caption;
        engine::Size size = button->contentSize();
        // The middle is worked out in the button's own coordinates and then turned into world
        // ones, so the tap lands right wherever the overlay puts its button.
        backend.tap(button->convertToWorldSpace({size.width / 2, size.height / 2}));
    }

    // Taking the events also empties the list, so each check sees only what arrived since the one
    // before.
    std::vector<std::string> takeEvents() { return std::exchange(events, {}); }

    engine::HeadlessBackend backend;
    TempFolder folder;
    LogCapture log;
    std::unique_ptr<DesktopHost> host;
    std::vector<std::string> events;
    int gameInput = 0;
};

TEST_F(DesktopHostTest, TheStoreAsksAndTheAnswerArrivesAFrameAfterThePress) {
    // Approval answers with the product's id, cancelling with "payfailed" in its place. The log
    // names the product either way.
    const struct {
        const char* button;
        const char* event;
        const char* line;
    } cases[] = {{"Approve", "checkpay:org.vintaro.game.gems25.ori", "BUY OK:org.vintaro.game.gems25.ori"},
                 {"Cancel", "checkpay:payfailed", "BUY F:org.vintaro.game.gems25.ori"}};
    install();
    for (const auto& c : cases) {
        buyItem("org.vintaro.game.gems25.ori");
        ASSERT_TRUE(director().overlay());
        // This tap misses the buttons. It must neither answer the purchase nor reach the screen
        // below, which the count of one at the end of the loop confirms.
        backend.tap({100, 100});
        backend.step();
        tapButton(c.button);
        EXPECT_FALSE(director().overlay()) << "it goes at once, so that a second press answers nothing";
        EXPECT_TRUE(takeEvents().empty()) << c.button;
        // The press only queued the answer; this frame delivers it.
        backend.step();
        EXPECT_EQ(takeEvents(), Lines{c.event});
        EXPECT_TRUE(log.contains(c.line));
        backend.tap({100, 100});
        EXPECT_EQ(gameInput, 1) << "the game hears only the touch after the overlay";
        gameInput = 0;
    }
}

TEST_F(DesktopHostTest, TheBackKeyCancelsThePurchaseAndOnlyTheOverlayHearsIt) {
    install();
    buyItem("org.vintaro.game.5moves");
    // Releasing the back key gives the same answer as the Cancel button, and the key listener of
    // the screen below must not count it.
    backend.keyRelease(engine::KEY_BACK);
    backend.step();
    EXPECT_EQ(takeEvents(), Lines{"checkpay:payfailed"});
    EXPECT_EQ(gameInput, 0);
}

TEST_F(DesktopHostTest, ToldHowToAnswerTheStoreAnswersWithoutAsking) {
    for (auto [answer, event] : {std::pair{DesktopHost::StoreAnswer::Approve, "checkpay:a.product"},
                                 std::pair{DesktopHost::StoreAnswer::Cancel, "checkpay:payfailed"}}) {
        DesktopHost::Settings settings;
        settings.store = answer;
        install(settings);
        buyItem("a.product");
        EXPECT_FALSE(director().overlay());
        // No overlay is needed here, yet the answer still waits for the next frame, so the game
        // meets the same order of events as with a real press.
        EXPECT_TRUE(takeEvents().empty()) << "never inside the call that asked";
        backend.step();
        EXPECT_EQ(takeEvents(), Lines{event});
    }
}

TEST_F(DesktopHostTest, AVideoWatchedToTheEndAnswersOneEvenWhileTheGameIsPaused) {
    install();
    ASSERT_TRUE(isCanShowVedioAd());
    showVedioAD();
    // The pause stops the game's own time but must not stop the video's, or the overlay would
    // never end.
    director().pause();
    // Half a second before the end the video still shows and has logged nothing. The next half
    // second completes it, and one more step brings the answer.
    backend.advance(DesktopHost::kVideoSeconds - 0.5);
    EXPECT_TRUE(director().overlay());
    EXPECT_FALSE(log.contains("desktop host: the video was watched to the end"));
    backend.advance(0.5);
    backend.step();
    EXPECT_FALSE(director().overlay());
    EXPECT_EQ(takeEvents(), Lines{"watchvedio:paysuccess"});

    // The director is still paused from the first video, so skipping is tried under the same
    // condition. A skipped video answers "payfailed".
    showVedioAD();
    backend.advance(1);
    tapButton("Skip");
    backend.step();
    EXPECT_EQ(takeEvents(), Lines{"watchvedio:payfailed"});
    EXPECT_EQ(gameInput, 0);
}

TEST_F(DesktopHostTest, WithoutVideosTheQueryAnswersFalseAndAVideoAskedForFails) {
    DesktopHost::Settings settings;
    settings.videos = false;
    install(settings);
    EXPECT_FALSE(isCanShowVedioAd());
    // A video asked for in spite of the query still gets an answer, a failed one and a frame
    // later, so a game that waits for it is not left hanging.
    showVedioAD();
    EXPECT_FALSE(director().overlay());
    EXPECT_TRUE(takeEvents().empty());
    backend.step();
    EXPECT_EQ(takeEvents(), Lines{"watchvedio:payfailed"});
}

TEST_F(DesktopHostTest, AnInterstitialClosesItselfAndAnswersNothing) {
    install();
    showInterstitialAd();
    ASSERT_TRUE(director().overlay());
    // The tap falls on the interstitial, so the game's count stays at zero.
    backend.tap({360, 640});
    // The extra tenth of a second carries the clock past the end even if the frame steps do not
    // add up to it exactly.
    backend.advance(DesktopHost::kInterstitialSeconds + 0.1);
    EXPECT_FALSE(director().overlay());
    EXPECT_TRUE(takeEvents().empty());
    EXPECT_EQ(gameInput, 0);
}

TEST_F(DesktopHostTest, ARequestWhileAnOverlayShowsIsTurnedDown) {
    install();
    showVedioAD();
    // The node is remembered so that the check below can tell the first overlay from another one
    // put in its place.
    engine::Node* video = director().overlay();
    buyItem("a.product");
    showInterstitialAd();
    backend.step();
    EXPECT_EQ(director().overlay(), video);
    // The purchase turned down is answered as failed, since the game waits for a result. The
    // interstitial turned down adds no event, just like one that was shown.
    EXPECT_EQ(takeEvents(), Lines{"checkpay:payfailed"});
}

// The window's console shows the bridge's traces only with --verbose; the host's own lines stay.
TEST_F(DesktopHostTest, TheBridgesDebugLinesShowOnlyWhileShown) {
    DesktopHost::Settings settings;
    settings.store = DesktopHost::StoreAnswer::Approve;
    install(settings);
    for (bool shown : {false, true}) {
        engine::showDebugLines(shown);
        // The log is emptied for each pass, or lines from an earlier pass could satisfy the checks
        // of this one.
        log.lines.clear();
        buyItem("a.product");
        backend.step();
        EXPECT_EQ(takeEvents(), Lines{"checkpay:a.product"});
        EXPECT_EQ(log.contains("product id:a.product"), shown);
        EXPECT_EQ(log.contains("BUY OK:a.product"), shown);
        EXPECT_TRUE(log.contains("desktop host: test purchase of a.product approved"));
    }
}

TEST_F(DesktopHostTest, RatingAndSharingAreTheirLogLines) {
    install();
    rate();
    share();
    EXPECT_TRUE(log.contains("desktop host: comment"));
    EXPECT_TRUE(log.contains("desktop host: share"));
}

// One back press too many must not close the game: Stay and the back key keep it, Leave closes
// it; scripts (--no-confirm) leave at once.
TEST_F(DesktopHostTest, LeavingAsksFirstUnlessToldNotTo) {
    int exits = 0;
    DesktopHost::Settings settings;
    // The exit is replaced by a counter, so leaving can be observed without ending the test
    // process.
    settings.exit = [&exits] { ++exits; };
    install(settings);
    exitgame();
    // The director knows its overlay only as a node; the cast gives access to the title and fails
    // if something else is showing.
    auto* overlay = dynamic_cast<HostOverlay*>(director().overlay());
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->title(), "Leave the game?");
    tapButton("Stay");
    // Asking again straight after Stay works without a step in between, because the press removes
    // the overlay at once. Otherwise this request would be turned down.
    exitgame();
    backend.keyRelease(engine::KEY_BACK);
    EXPECT_FALSE(director().overlay());
    EXPECT_EQ(exits, 0);
    exitgame();
    tapButton("Leave");
    // Leaving acts inside the press itself, unlike the answers of the store and the videos, which
    // wait for a frame.
    EXPECT_EQ(exits, 1);
    EXPECT_TRUE(log.contains("desktop host: exitgame"));

    // The same settings still hold the counting exit, so the count goes on from 1 to 2 when the
    // host leaves without asking.
    settings.confirmExit = false;
    install(settings);
    exitgame();
    EXPECT_FALSE(director().overlay());
    EXPECT_EQ(exits, 2);
    EXPECT_EQ(gameInput, 0);
}

}  // namespace
