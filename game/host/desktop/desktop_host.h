#pragma once

#include <filesystem>
#include <functional>
#include <string>

#include "engine/base/ref.h"
#include "game/host/desktop/analytics_file.h"
#include "game/host/host.h"

class HostOverlay;

// The host of the desktop game. It plays the Android activity's part on this machine: the store
// asks the player in an overlay of its own ("Test purchase", Approve or Cancel) unless told how to
// answer, a rewarded video is a countdown that can be skipped, an interstitial closes itself,
// analytics events are JSON lines in a file, rating and sharing are log lines, and exitgame
// asks "Leave the game?" (Leave or Stay) and closes the window once the profile is written. Every answer
// reaches the game as an Android host's does: on the main thread, in a later frame, never inside the call
// that asked.
class DesktopHost : public Host {
public:
    enum class StoreAnswer { Ask, Approve, Cancel };
    struct Settings {
        StoreAnswer store = StoreAnswer::Ask;
        // isMyVideoAvailable's answer.
        bool videos = true;
        // Where the analytics lines go; none are written when empty.
        std::filesystem::path analyticsFile;
        // Closes the window; nothing when empty.
        std::function<void()> exit;
        // exitgame asks "Leave the game?" first; scripts leave at once.
        bool confirmExit = true;
    };

    static constexpr float kVideoSeconds = 5;
    static constexpr float kInterstitialSeconds = 3;

    explicit DesktopHost(Settings settings)
        : settings_(std::move(settings)), analytics_(settings_.analyticsFile) {}
    // Takes its overlay away.
    ~DesktopHost() override;

    bool hasMethod(const char* name, const char* signature) override;
    void callVoid(const char* name, const char* signature, const char* argument) override;
    bool callBool(const char* name, const char* signature) override;

private:
    void buyItem(const std::string& id);
    void showVideo();
    void showInterstitial();
    void exitGame();
    void leave();
    // False when another overlay of the host still shows.
    bool show(engine::RefPtr<HostOverlay> overlay, std::function<void(int result)> finished);

    Settings settings_;
    AnalyticsFile analytics_;
    HostOverlay* shown_ = nullptr;
};
