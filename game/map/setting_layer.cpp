/*
 * A dialog that shows two sound switches and reports leaving or closing to its delegate. init
 * builds the layout and keeps the two switch buttons; every press then arrives in onButtonClick as
 * a tag. The sound manager does the switching and its answer sets the button's brightness.
 */
#include "game/map/setting_layer.h"

#include "engine/input/event_listener.h"
#include "engine/ui/widget.h"
#include "game/profile/user_data.h"
#include "game/shell/sound_manager.h"

namespace {
constexpr int kCloseTag = 24;
constexpr int kBackTag = 25;
constexpr int kSoundTag = 33;
constexpr int kMusicTag = 34;
}  // namespace

engine::RefPtr<SettingLayer> SettingLayer::createLayer(int mode) {
    return createDialog<SettingLayer>(mode);
}

bool SettingLayer::init() {
    if (!BaseLayer::init()) return false;
    if (engine::Node* backdrop = addBackdrop(true)) backdrop->setVisible(mode_ != kNoBackdropMode);
    root_ = addLayout("screens/layer_setting.csb");
    // Without its layout the dialog still opens, but both button pointers stay null, which is why
    // the switches test them.
    if (!root_) return true;
    slideInFromLeft(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_back", "btn_close", "btn_sound", "btn_music"});
    UserData& profile = UserData::getInstance();
    soundButton_ = engine::findWidget(root_, "btn_sound");
    musicButton_ = engine::findWidget(root_, "btn_music");
    // Bright means on while the profile stores "off", hence the negation.
    if (soundButton_) soundButton_->setBright(!profile.getSoundIsOff());
    if (musicButton_) musicButton_->setBright(!profile.getMusicIsOff());
    return true;
}

void SettingLayer::onButtonClick(int tag) {
    switch (tag) {
        case kCloseTag:
        case kBackdropTag:
            return close();
        case kBackTag:
            // Going back does not close the dialog here; the delegate decides what follows.
            if (delegate) delegate->onBackBtnClick();
            return;
        case kSoundTag:
            return switchSound();
        case kMusicTag:
            return switchMusic();
        default:
            return;
    }
}

void SettingLayer::onKeyReleased(int keyCode) {
    if (keyCode == engine::KEY_BACK) close();
}

void SettingLayer::close() {
    runCloseSequence(
        [this] {
            // The delegate is told from inside the close sequence, not directly by the press.
            if (delegate) delegate->onSettingLayerCloseBtnClick();
        },
        {-W, 0});
}

void SettingLayer::switchSound() {
    bool on = SoundManager::getInstance().switchEffects();
    if (soundButton_) soundButton_->setBright(on);
}

void SettingLayer::switchMusic() {
    bool on = SoundManager::getInstance().switchMusic();
    if (musicButton_) musicButton_->setBright(on);
}
