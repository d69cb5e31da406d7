/*
 * Runs the settings dialog: init() draws the switches from the stored settings, and a press is
 * offered to the sound switches first, then handled here. Closing reports to the delegate through
 * the closing sequence, while the back button reports at once and starts no closing itself. The
 * reduced motion setting lives both in the profile and in the engine, and switchMotion() changes
 * the two together.
 */
#include "game/map/setting_layer.h"

#include "engine/base/motion.h"
#include "engine/input/event_listener.h"
#include "engine/ui/widget.h"
#include "game/profile/user_data.h"

namespace {
constexpr int kCloseTag = 24;
constexpr int kBackTag = 25;
constexpr int kMotionTag = 35;
}  // namespace

engine::RefPtr<SettingLayer> SettingLayer::createLayer(int mode) {
    return createDialog<SettingLayer>(mode);
}

bool SettingLayer::init() {
    if (!BaseLayer::init()) return false;
    // In kNoBackdropMode the backdrop is still requested and only hidden.
    if (engine::Node* backdrop = addBackdrop(true)) backdrop->setVisible(mode_ != kNoBackdropMode);
    root_ = addLayout("screens/layer_setting.csb");
    if (!root_) return true;
    slideInFromLeft(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_back", "btn_close", "btn_sound", "btn_music", "btn_motion"});
    soundSwitches_.show(root_);
    motionButton_ = engine::findWidget(root_, "btn_motion");
    if (motionButton_) motionButton_->setBright(UserData::getInstance().getReducedMotion());
    return true;
}

void SettingLayer::onButtonClick(int tag) {
    if (soundSwitches_.onButtonClick(tag)) return;
    switch (tag) {
        case kCloseTag:
        case kBackdropTag:
            return close();
        case kBackTag:
            if (delegate) delegate->onBackBtnClick();
            return;
        case kMotionTag:
            return switchMotion();
        default:
            return;
    }
}

void SettingLayer::onKeyReleased(int keyCode) {
    if (keyCode == engine::KEY_BACK) close();
}

void SettingLayer::close() {
    // The delegate is looked at when the callback runs, so one cleared before then gets no call.
    runCloseSequence(
        [this] {
            if (delegate) delegate->onSettingLayerCloseBtnClick();
        },
        {-W, 0});
}

// Lit while motion is reduced; in effect from the next frame on.
void SettingLayer::switchMotion() {
    UserData& profile = UserData::getInstance();
    bool reduced = !profile.getReducedMotion();
    // init() draws the button from the profile's value, so setting only the engine's would show
    // the wrong state the next time the dialog opens.
    profile.setReducedMotion(reduced);
    engine::setReducedMotion(reduced);
    if (motionButton_) motionButton_->setBright(reduced);
}
