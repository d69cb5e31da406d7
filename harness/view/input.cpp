/*
 * Carries out one input at once by passing it to the part of the game that handles its kind; it
 * keeps no state and does no queueing, so when an input arrives is up to the caller.
 */
#include "harness/view/input.h"

#include "engine/base/clock.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "game/host/host_bridge.h"
#include "harness/board/board_state.h"
#include "harness/view/running_game.h"

namespace sim {

void deliverInput(const Input& input, ScriptedHost& host) {
    // May be null, in which case the background and foreground inputs do nothing.
    engine::Application* app = engine::Application::instance();
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    // No default case, so that a compiler can warn when a new kind is not handled here.
    switch (input.kind) {
        case Input::Kind::TouchDown:
            return events.dispatchTouchBegan(input.point);
        case Input::Kind::TouchMove:
            return events.dispatchTouchMoved(input.point);
        case Input::Kind::TouchUp:
            return events.dispatchTouchEnded(input.point);
        case Input::Kind::TouchCancel:
            return events.dispatchTouchCancelled(input.point);
        case Input::Kind::KeyPress:
            return events.dispatchKeyPressed(static_cast<int>(input.number));
        case Input::Kind::KeyRelease:
            return events.dispatchKeyReleased(static_cast<int>(input.number));
        case Input::Kind::Background:
            if (app) app->applicationDidEnterBackground();
            return;
        case Input::Kind::Foreground:
            if (app) app->applicationWillEnterForeground();
            return;
        case Input::Kind::Clock:
            return engine::setWallClock(static_cast<std::time_t>(input.number));
        case Input::Kind::VideoAvailable:
            return host.setVideoAvailable(input.number != 0);
        case Input::Kind::Prop:
            // Without a board on screen the input is dropped, not kept for the next board.
            if (LayerBoard* shown = boardOnScreen()) armProp(*shown, static_cast<int>(input.number));
            return;
        case Input::Kind::BuyOk:
            // The answers run inside this call. Holding them until the start of a frame is the
            // caller's task, which is why PlaybackTarget has answerOnNextFrame() beside apply().
            return hostcallback::buyItemOk(input.text.c_str());
        case Input::Kind::BuyFail:
            return hostcallback::buyItemFail(input.text.c_str());
        case Input::Kind::Video:
            return hostcallback::onVideoCompleteCallBack(static_cast<int>(input.number));
    }
}

}  // namespace sim
