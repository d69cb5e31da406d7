#pragma once

#include "engine/base/geometry.h"
#include "engine/base/ref.h"
#include "game/play/play_dialog_delegates.h"
#include "game/shell/base_layer.h"
#include "game/shell/sound_switches.h"

// The pause dialog: once its entry has finished it pauses the engine (the board freezes; touches
// and keys still arrive), and every way out resumes it. Resume (its close button or the back
// key) slides it away; retry and menu hand over to the play scene. A way out taken while it is
// still sliding in wins over the end of the entry: the engine ends up running.
class LayerPause : public BaseLayer {
public:
    static constexpr int kBackdropTag = 0x101111;

    // The argument is not used; the play scene passes 0.
    static engine::RefPtr<LayerPause> create(int unused);

    bool init() override;
    void onKeyReleased(int keyCode) override;

    // Drops the backdrop if it is still there (the level ended under the dialog).
    void removeBg();

    LayerPauseDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void paceInterstitial();
    void slideIn();
    // The panel is in: the engine pauses, unless the player already ended the pause.
    void onEntryEnd();
    void resume();
    // Ends the pause whatever the entry is doing: the engine runs and the entry no longer pauses it.
    void leavePause();

    engine::Node* panel = nullptr;
    engine::Vec2 panelHome;
    bool entered = false;
    bool pauseEnded = false;
    SoundSwitches soundSwitches;
};
