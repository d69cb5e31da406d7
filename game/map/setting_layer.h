#pragma once

#include "engine/base/ref.h"
#include "game/shell/base_layer.h"
#include "game/shell/sound_switches.h"

// How the settings dialog reports to the map.
class SettingLayerDelegate {
public:
    virtual void onSettingLayerCloseBtnClick() {}
    // Declared for the screens; the dialog never calls these two.
    virtual void onSettingLayerRetryCopy() {}
    virtual void onSettingLayerHomeCopy() {}
    // Back to the home screen.
    virtual void onBackBtnClick() = 0;

protected:
    ~SettingLayerDelegate() = default;
};

// The settings dialog of the map: the music and sound switches (kept in the profile, in effect
// at once), the way back to the home screen, and close. It slides in from the left and out to
// the left, and a tap on the dark area around the panel closes it.
class SettingLayer : public BaseLayer {
public:
    static constexpr int kTag = 69648;
    static constexpr int kZ = 1000;
    // With this mode the dialog has no backdrop.
    static constexpr int kNoBackdropMode = 1;

    static engine::RefPtr<SettingLayer> create() { return createLayer(0); }
    static engine::RefPtr<SettingLayer> createLayer(int mode);
    explicit SettingLayer(int mode) : mode_(mode) {}

    bool init() override;
    void onKeyReleased(int keyCode) override;

    SettingLayerDelegate* delegate = nullptr;

protected:
    void onButtonClick(int tag) override;

private:
    void close();
    void switchMotion();

    int mode_;
    engine::Node* root_ = nullptr;
    SoundSwitches soundSwitches_;
    engine::Widget* motionButton_ = nullptr;
};
