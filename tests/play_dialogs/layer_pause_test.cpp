/*
 * Exercises the pause dialog, whose entry ends by pausing the whole engine. The fixture installs
 * recording audio, a recording host and a delegate, and open() advances the clock by a chosen
 * time, so a test can act before or after that pause. The tests leave by resume, back key, retry
 * or menu and check that the director is running afterwards, then cover the interstitials, the
 * sound and music switches and the backdrop.
 */
#include "game/play/layer_pause.h"

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "game/shell/sound_manager.h"
#include "tests/support/dialog_fixture.h"
#include "tests/support/recording_host.h"

namespace {

// Resuming has no report of its own, so tests see it through isOpen() and paused().
struct Reports : LayerPauseDelegate {
    void onLayerPauseRetryCopy() override { list.emplace_back("retry"); }
    void onLayerPauseHomeCopy() override { list.emplace_back("home"); }
    std::vector<std::string> list;
};

class LayerPauseTest : public DialogFixture {
protected:
    LayerPauseTest() {
        auto recording = std::make_unique<engine::RecordingAudio>();
        // The plain pointer is taken before the move gives the object away, and serves until
        // setAudio() is called again.
        audio = recording.get();
        engine::setAudio(std::move(recording));
    }
    // The audio is shared by the whole engine, so it is taken out before the next test.
    ~LayerPauseTest() override { engine::setAudio(nullptr); }

    // Opens the dialog and lets its 0.5 s entry run for `seconds`.
    LayerPause* open(double seconds = 0.6) {
        engine::RefPtr<LayerPause> dialog = LayerPause::create(0);
        dialog->delegate = &reports;
        screen->addChild(dialog, 101, kTag);
        // The default 0.6 passes the end of the entry, so the director is paused on return; a
        // shorter time such as 0.3 returns with it still running.
        backend.advance(seconds);
        return dialog.get();
    }
    bool isOpen() const { return screen->getChildByTag(kTag) != nullptr; }
    bool paused() const { return director().isPaused(); }

    static constexpr int kTag = 0x10001;
    Reports reports;
    RecordingHost host;
    engine::RecordingAudio* audio = nullptr;
};

TEST_F(LayerPauseTest, TheEnginePausesWhenTheEntryEndsAndTheResumeButtonRunsItAgain) {
    LayerPause* dialog = open(0.45);
    EXPECT_FALSE(paused());
    // 0.45 + 0.1 = 0.55 s, just past the end of the entry.
    backend.advance(0.1);
    EXPECT_TRUE(paused());
    ASSERT_TRUE(tap(dialog, "btn_close"));
    EXPECT_FALSE(paused());
    backend.advance(0.35);
    EXPECT_FALSE(isOpen());
    EXPECT_FALSE(paused());
}

TEST_F(LayerPauseTest, ResumingDuringTheEntryLeavesTheEngineRunningAndTheDialogGone) {
    // These moments fall early, midway and just before the end of the entry. A pause still pending
    // after the resume would stop the engine with no dialog left to release it, so the clock then
    // runs 1.0 s, well past that point.
    for (double at : {0.05, 0.3, 0.45}) {
        for (bool byBack : {false, true}) {
            LayerPause* dialog = open(at);
            if (byBack) {
                back();
            } else {
                ASSERT_TRUE(tap(dialog, "btn_close"));
            }
            backend.advance(1.0);
            EXPECT_FALSE(isOpen()) << at << (byBack ? " back" : " button");
            EXPECT_FALSE(paused()) << at << (byBack ? " back" : " button");
        }
    }
}

TEST_F(LayerPauseTest, RetryAndMenuHandOverWithTheEngineRunning) {
    const struct {
        const char* button;
        const char* report;
        double at;  // seconds into the entry
    } cases[] = {{"btn_retry", "retry", 0.6}, {"btn_menu", "home", 0.6}, {"btn_retry", "retry", 0.1}};
    for (const auto& c : cases) {
        reports.list.clear();
        LayerPause* dialog = open(c.at);
        tap(dialog, c.button);
        backend.advance(1.0);
        EXPECT_EQ(reports.list, std::vector<std::string>{c.report});
        EXPECT_FALSE(paused()) << c.button << " at " << c.at;
        EXPECT_TRUE(isOpen()) << "the dialog stays under what the scene opens";
        // Retry and menu leave the dialog on the screen, so it is removed by hand before the tag
        // is used again.
        dialog->removeFromParent();
    }
}

TEST_F(LayerPauseTest, EveryOtherOpeningShowsAnInterstitial) {
    for (int i = 0; i < 4; ++i) {
        LayerPause* dialog = open();
        tap(dialog, "btn_close");
        backend.advance(0.4);
    }
    // Four openings give two, whichever one of each pair shows it.
    EXPECT_EQ(host.count("showMyInterstitial"), 2);
}

TEST_F(LayerPauseTest, SoundOffSilencesEffectsAtOnceAndReopensDim) {
    LayerPause* dialog = open();
    ASSERT_TRUE(tap(dialog, "btn_sound"));
    EXPECT_TRUE(profile().getSoundIsOff());
    EXPECT_TRUE(audio->effectsPaused());
    EXPECT_FALSE(engine::findWidget(dialog, "btn_sound")->isBright());
    EXPECT_TRUE(engine::findWidget(dialog, "btn_music")->isBright());
    // The recording also holds earlier calls, so only the difference belongs to playEffect().
    size_t before = audio->calls().size();
    SoundManager::getInstance().playEffect("ogg/9_game_match.ogg");
    EXPECT_EQ(audio->calls().size() - before, 1u) << "only the pause of what still sounds";
    back();
    backend.advance(0.4);

    dialog = open();
    EXPECT_FALSE(engine::findWidget(dialog, "btn_sound")->isBright());
    tap(dialog, "btn_music");
    EXPECT_TRUE(profile().getMusicIsOff());
    EXPECT_FALSE(engine::findWidget(dialog, "btn_music")->isBright());
}

TEST_F(LayerPauseTest, RemoveBgTakesOnlyTheBackdrop) {
    LayerPause* dialog = open();
    ASSERT_NE(dialog->getChildByTag(LayerPause::kBackdropTag), nullptr);
    dialog->removeBg();
    // The second call finds no backdrop and must do nothing.
    dialog->removeBg();
    EXPECT_EQ(dialog->getChildByTag(LayerPause::kBackdropTag), nullptr);
    EXPECT_TRUE(isOpen());
}

}  // namespace
