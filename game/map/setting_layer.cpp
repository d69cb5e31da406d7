#include "game/map/setting_layer.h"

#include "engine/input/event_listener.h"

namespace {
constexpr int kCloseTag = 24;
constexpr int kBackTag = 25;
}  // namespace

engine::RefPtr<SettingLayer> SettingLayer::createLayer(int mode) {
    return createDialog<SettingLayer>(mode);
}

bool SettingLayer::init() {
    if (!BaseLayer::init()) return false;
    if (engine::Node* backdrop = addBackdrop(true)) backdrop->setVisible(mode_ != kNoBackdropMode);
    root_ = addLayout("screens/layer_setting.csb");
    if (!root_) return true;
    slideInFromLeft(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_back", "btn_close", "btn_sound", "btn_music"});
    soundSwitches_.show(root_);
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
            if (delegate) delegate->onSettingLayerCloseBtnClick();
        },
        {-W, 0});
}
