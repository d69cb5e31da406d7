/*
 * Shows the no-connection notice over a screen and closes it on either button or the back key. The
 * delegate is stored but never called here.
 */
#include "game/host/no_connect.h"

#include "engine/input/event_listener.h"

namespace {
constexpr int kContinueTag = 10;
constexpr int kCloseTag = 263;
}  // namespace

NoConnect* NoConnect::showOver(engine::Node* screen, int z, NoConnectDelegate* delegate) {
    engine::RefPtr<NoConnect> notice = create();
    if (!notice || !screen) return nullptr;
    notice->delegate = delegate;
    screen->addChild(notice, z, kTag);
    // The screen now holds the notice as its child, so it outlives the local RefPtr.
    return notice.get();
}

bool NoConnect::init() {
    if (!BaseLayer::init()) return false;
    addBackdrop();
    root_ = addLayout("screens/layer_nonect.csb");
    // Without its layout the notice still opens, and the back key dismisses it.
    if (!root_) return true;
    slideInFromTop(root_->getChildByName("bg"));
    bindButtons(root_, {"btn_continue", "btn_close"});
    return true;
}

void NoConnect::onButtonClick(int tag) {
    if (tag == kContinueTag || tag == kCloseTag) runCloseSequence();
}

void NoConnect::onKeyReleased(int keyCode) {
    if (keyCode == engine::KEY_BACK) runCloseSequence();
}
