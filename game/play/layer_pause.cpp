/*
 * Shows the pause dialog and holds the engine still while it is open. The panel slides in with the
 * engine running, and the end of that slide pauses the director. Each way out goes through
 * leavePause, which lets the engine run again: resuming then slides the panel out, while menu and
 * retry hand over to the delegate at once. The sound and music buttons leave the pause as it is.
 */
#include "game/play/layer_pause.h"

#include "engine/action/actions.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/ui/widget.h"
#include "game/play/play_dialog_style.h"
#include "game/profile/user_data.h"
#include "game/shell/sound_manager.h"

namespace {

constexpr int kResumeTag = 24;
constexpr int kMenuTag = 25;
constexpr int kRetryTag = 26;
constexpr int kSoundTag = 33;
constexpr int kMusicTag = 34;
constexpr float kLeaveSeconds = 0.3f;

}  // namespace

engine::RefPtr<LayerPause> LayerPause::create(int) {
    return createDialog<LayerPause>();
}

bool LayerPause::init() {
    if (!BaseLayer::init()) return false;
    if (engine::Node* backdrop = addBackdrop()) backdrop->setTag(kBackdropTag);
    paceInterstitial();
    engine::Node* root = addLayout("screens/layer_pause.csb");
    panel = root ? root->getChildByName("bg") : nullptr;
    // Without a panel there is no slide, so its end never pauses the engine.
    if (!panel) return true;
    slideIn();
    bindButtons(panel, {"btn_close", "btn_menu", "btn_retry", "btn_sound", "btn_music"});
    UserData& profile = UserData::getInstance();
    soundButton = engine::findWidget(panel, "btn_sound");
    musicButton = engine::findWidget(panel, "btn_music");
    if (soundButton) soundButton->setBright(!profile.getSoundIsOff());
    if (musicButton) musicButton->setBright(!profile.getMusicIsOff());
    return true;
}

// One win or pause dialog in two shows an interstitial.
void LayerPause::paceInterstitial() {
    advancePauseTimes(true);
}

void LayerPause::slideIn() {
    // Taken before the drop, which moves the panel.
    panelHome = panel->position();
    dropPanelIn(panel, H, [this] { onEntryEnd(); });
}

void LayerPause::onEntryEnd() {
    // The player can leave while the panel is still sliding in; pausing after that would freeze
    // the game with the dialog already on its way out.
    if (entered || pauseEnded) return;
    entered = true;
    engine::Director::instance().pause();
}

void LayerPause::removeBg() {
    removeChildByTag(kBackdropTag);
}

// Can be called repeatedly, as resume does before and after its slide: the director is resumed
// only if it is paused.
void LayerPause::leavePause() {
    pauseEnded = true;
    engine::Director& director = engine::Director::instance();
    if (director.isPaused()) director.resume();
}

// The engine must run for the slide to move; it runs at its end whatever happened meanwhile.
void LayerPause::resume() {
    leavePause();
    runSlideOut(kLeaveSeconds, [this] { leavePause(); });
}

void LayerPause::onButtonClick(int tag) {
    switch (tag) {
        case kResumeTag:
            return resume();
        case kMenuTag:
            // The engine runs again before the delegate is told, so whatever it starts is not left
            // frozen.
            leavePause();
            if (delegate) delegate->onLayerPauseHomeCopy();
            return;
        case kRetryTag:
            leavePause();
            if (delegate) delegate->onLayerPauseRetryCopy();
            return;
        case kSoundTag:
            return toggleSound();
        case kMusicTag:
            return toggleMusic();
    }
}

void LayerPause::onKeyReleased(int keyCode) {
    // With another dialog on top, the back key is not for this one.
    if (keyCode == engine::KEY_BACK && !hasDialogAbove(this)) resume();
}

void LayerPause::toggleSound() {
    bool on = SoundManager::getInstance().switchEffects();
    if (soundButton) soundButton->setBright(on);
}

void LayerPause::toggleMusic() {
    bool on = SoundManager::getInstance().switchMusic();
    if (musicButton) musicButton->setBright(on);
}
