/*
 * Plays the host activity's part on a desktop machine. callVoid picks a private method by the name
 * asked for; it settles the request from the settings, logs it, or puts up an overlay through
 * show(). Only one overlay can be up at a time, so a purchase or video asked for meanwhile is
 * answered as failed. The overlay's result comes back through the callback given to show(), and
 * purchase and video answers travel on through answerLater to the hostcallback functions.
 */
#include "game/host/desktop/desktop_host.h"

#include <string_view>

#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/host/desktop/analytics_file.h"
#include "game/host/desktop/host_overlay.h"
#include "game/host/host_bridge.h"

namespace {

// The game's call has returned by the time `answer` runs, so whatever it needs must be captured by
// value.
void answerLater(std::function<void()> answer) {
    engine::Director::instance().performOnNextFrame(std::move(answer));
}

void answerPurchase(const std::string& id, bool approved) {
    answerLater([id, approved] {
        if (approved) {
            hostcallback::buyItemOk(id.c_str());
        } else {
            hostcallback::buyItemFail(id.c_str());
        }
    });
}

void answerVideo(int result) {
    answerLater([result] { hostcallback::onVideoCompleteCallBack(result); });
}

}  // namespace

// The overlay's onFinished captures this host, so it must not stay on the director after the host
// is gone. An overlay that someone else put up is left alone.
DesktopHost::~DesktopHost() {
    engine::Director& director = engine::Director::instance();
    if (shown_ && director.overlay() == shown_) director.setOverlay(nullptr);
}

bool DesktopHost::hasMethod(const char* name, const char* signature) {
    return isHostMethod(name, signature);
}

void DesktopHost::callVoid(const char* name, const char*, const char* argument) {
    std::string_view method = name;
    // The bridge passes null for methods without an argument, and a std::string cannot be built
    // from null.
    std::string text = argument ? argument : "";
    if (method == "buyItem") {
        buyItem(text);
    } else if (method == "showMyVideoAd") {
        showVideo();
    } else if (method == "showMyInterstitial") {
        showInterstitial();
    } else if (method.starts_with("censusLevel")) {
        // Serves censusLevelStart, censusLevelFaild and censusLevelFinish alike: the whole method
        // name becomes the event and the argument, such as "12", the level.
        engine::log("desktop host: %s %s", name, text.c_str());
        analytics_.append(method, text);
    } else if (method == "comment") {
        engine::log("desktop host: comment (the store page to rate the game would open)");
    } else if (method == "share") {
        engine::log("desktop host: share (the system's share sheet would open)");
    } else if (method == "exitgame") {
        exitGame();
    }
}

bool DesktopHost::callBool(const char* name, const char*) {
    // Any other name answers false, whatever the settings say.
    return std::string_view(name) == "isMyVideoAvailable" && settings_.videos;
}

void DesktopHost::buyItem(const std::string& id) {
    if (settings_.store != StoreAnswer::Ask) {
        bool approved = settings_.store == StoreAnswer::Approve;
        engine::log("desktop host: test purchase of %s %s (--store)", id.c_str(),
                    approved ? "approved" : "cancelled");
        answerPurchase(id, approved);
        return;
    }
    // `id` is copied into the callback because the player answers long after this call has
    // returned.
    bool shown = show(createPurchaseOverlay(id), [id](int approved) {
        engine::log("desktop host: test purchase of %s %s", id.c_str(), approved ? "approved" : "cancelled");
        answerPurchase(id, approved);
    });
    // When the overlay is turned down its callback never runs, so the purchase is answered here as
    // failed.
    if (!shown) answerPurchase(id, false);
}

void DesktopHost::showVideo() {
    if (!settings_.videos) {
        engine::log("desktop host: no video to show (--video none)");
        // onVideoCompleteCallBack takes only 1 as watched, so 0 reaches the game as a failed
        // video.
        answerVideo(0);
        return;
    }
    engine::log("desktop host: a rewarded video of %.0f s plays", kVideoSeconds);
    bool shown = show(createVideoOverlay(kVideoSeconds), [](int watched) {
        engine::log("desktop host: the video was %s", watched ? "watched to the end" : "skipped");
        answerVideo(watched);
    });
    if (!shown) answerVideo(0);
}

void DesktopHost::showInterstitial() {
    engine::log("desktop host: an interstitial advertisement shows for %.0f s", kInterstitialSeconds);
    // Nobody waits for an interstitial, so both its result and a refusal by show() are dropped.
    show(createInterstitialOverlay(kInterstitialSeconds), [](int) {});
}

void DesktopHost::exitGame() {
    if (!settings_.confirmExit) return leave();
    engine::log("desktop host: exitgame asks \"Leave the game?\"");
    show(createExitOverlay(), [this](int leaving) {
        engine::log("desktop host: the player chose to %s", leaving ? "leave" : "stay");
        if (leaving) leave();
    });
}

void DesktopHost::leave() {
    // What the store could not write yet stays in memory: leaving now would lose it.
    if (!engine::settings().flush()) {
        engine::log("desktop host: the profile cannot be written yet; the game stays open");
        return;
    }
    engine::log("desktop host: exitgame");
    if (settings_.exit) settings_.exit();
}

bool DesktopHost::show(engine::RefPtr<HostOverlay> overlay, std::function<void(int result)> finished) {
    engine::Director& director = engine::Director::instance();
    // Checks for any overlay on the director, not just this host's, since setting a new one would
    // replace it.
    if (director.overlay()) {
        engine::log("desktop host: busy with another overlay; the new request is turned down");
        return false;
    }
    overlay->onFinished = [this, finished = std::move(finished)](int result) {
        engine::Director& director = engine::Director::instance();
        // The overlay goes at once, so that nothing answers twice; it lives until the answer is in.
        engine::RefPtr<engine::Node> done = director.overlay();
        // The place is freed before `finished` runs, so a request made from inside it can show its
        // own overlay.
        director.setOverlay(nullptr);
        shown_ = nullptr;
        finished(result);
        // The empty answer only holds a reference. The overlay's finish() is still on the call
        // stack here, and dropping the last reference now would destroy the function being run.
        answerLater([done] {});
    };
    shown_ = overlay.get();
    director.setOverlay(std::move(overlay));
    return true;
}
