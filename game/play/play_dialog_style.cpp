/*
 * Runs a panel's or a dialog's movement as one action sequence that ends in the caller's callback,
 * and paces interstitials through a counter in the profile.
 */
#include "game/play/play_dialog_style.h"

#include "engine/action/actions.h"
#include "engine/scene/node.h"
#include "game/host/host_bridge.h"
#include "game/profile/user_data.h"

namespace {
constexpr float kDropWait = 0.2f;
constexpr float kDropSeconds = 0.2f;
constexpr float kDropRest = 0.1f;
constexpr float kSlideDownSeconds = 0.2f;
}  // namespace

void styleBackdrop(engine::Node* backdrop, int tag, float scaleY) {
    if (!backdrop) return;
    backdrop->setTag(tag);
    backdrop->setScaleY(scaleY);
}

void dropPanelIn(engine::Node* panel, float screenHeight, std::function<void()> then) {
    if (!panel) {
        // Without a panel there is nothing to animate, but the callback still runs, at once, so
        // the caller's flow goes on.
        if (then) then();
        return;
    }
    // A panel 400 high at scale 0.5 gives 100; with a 1280 screen its centre starts at 1380.
    float halfHeight = panel->contentSize().height * panel->scaleY() / 2;
    engine::Vec2 above{panel->position().x, screenHeight + halfHeight};
    panel->runAction(engine::Sequence::create(
        engine::DelayTime::create(kDropWait), engine::slideInFrom(*panel, above, kDropSeconds),
        engine::DelayTime::create(kDropRest), engine::CallFunc::create([then] {
            if (then) then();
        })));
}

void slideDialogDown(engine::Node* dialog, float screenHeight, std::function<void()> then) {
    dialog->runAction(engine::Sequence::create(engine::slideOutBy({0, -screenHeight}, kSlideDownSeconds),
                                               engine::CallFunc::create(std::move(then))));
}

void advancePauseTimes(bool mayShowInterstitial) {
    UserData& profile = UserData::getInstance();
    int times = profile.getPauseTimes();
    // From 0, one call stores 1 and the next stores 0 again. That reset happens even when no
    // interstitial may show, so the turn is used up.
    if (times > 0) {
        profile.setPauseTimes(0);
        if (mayShowInterstitial) showInterstitialAd();
    } else {
        profile.setPauseTimes(times + 1);
    }
}
