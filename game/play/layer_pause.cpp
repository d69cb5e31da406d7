/*
 * Shows the pause dialog and stops the whole engine once its panel has dropped in. Every way out
 * passes through leavePause, which restarts the engine before anything else happens. Two flags,
 * entered and pauseEnded, keep the end of the entry animation from pausing twice or too late.
 */
#include "game/play/layer_pause.h"

#include "engine/action/actions.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "game/play/play_dialog_style.h"

namespace {

constexpr int kResumeTag = 24;
constexpr int kMenuTag = 25;
constexpr int kRetryTag = 26;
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
    // Without a panel the dialog still opens, but nothing slides in, so onEntryEnd never runs and
    // the engine is not paused from here.
    if (!panel) return true;
    slideIn();
    bindButtons(panel, {"btn_close", "btn_menu", "btn_retry", "btn_sound", "btn_music"});
    soundSwitches.show(panel);
    return true;
}

// One win or pause dialog in two shows an interstitial.
void LayerPause::paceInterstitial() {
    advancePauseTimes(true);
}

void LayerPause::slideIn() {
    // Read before the drop begins, so it holds the position given by the layout.
    panelHome = panel->position();
    dropPanelIn(panel, H, [this] { onEntryEnd(); });
}

void LayerPause::onEntryEnd() {
    // The player can resume while the panel is still dropping; pausing after that would freeze the
    // level with the dialog on its way out.
    if (entered || pauseEnded) return;
    entered = true;
    engine::Director::instance().pause();
}

void LayerPause::removeBg() {
    removeChildByTag(kBackdropTag);
}

void LayerPause::leavePause() {
    pauseEnded = true;
    engine::Director& director = engine::Director::instance();
    // The check lets resume call this twice, before the slide and at its end.
    if (director.isPaused()) director.resume();
}

// The engine must run for the slide to move; it runs at its end whatever happened meanwhile.
void LayerPause::resume() {
    leavePause();
    runSlideOut(kLeaveSeconds, [this] { leavePause(); });
}

void LayerPause::onButtonClick(int tag) {
    if (soundSwitches.onButtonClick(tag)) return;
    switch (tag) {
        case kResumeTag:
            return resume();
        case kMenuTag:
            // The engine has to be running again before the delegate acts on the choice.
            leavePause();
            if (delegate) delegate->onLayerPauseHomeCopy();
            return;
        case kRetryTag:
            leavePause();
            if (delegate) delegate->onLayerPauseRetryCopy();
            return;
    }
}

void LayerPause::onKeyReleased(int keyCode) {
    if (keyCode == engine::KEY_BACK && !hasDialogAbove(this)) resume();
}
