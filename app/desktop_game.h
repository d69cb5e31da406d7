#pragma once

#include <functional>
#include <string>

#include "engine/scene/application.h"
#include "game/host/desktop/desktop_host.h"

// The whole game as the desktop runs it, in the window or in a screenshot: the desktop host
// installed behind the bridge, and the application object launched at the preload screen. With
// a level asked for, that level's play follows the preload screen: a number goes through the
// loading screen (0 leads to the map), a file of the file system straight to its play scene.
class DesktopGame {
public:
    // Call once the backend is up: launch draws through it. With `exactLevel` a level that
    // cannot be read fails rather than playing level 1, as a screenshot must not pass level 1 off
    // for the level asked for.
    DesktopGame(const std::string& level, DesktopHost::Settings host, bool exactLevel = false);
    ~DesktopGame();
    DesktopGame(const DesktopGame&) = delete;
    DesktopGame& operator=(const DesktopGame&) = delete;

    engine::Application& application() const { return *application_; }
    // False once the level asked for turned out not to build, or, with `exactLevel`, when the
    // running play scene read level 1 in its stead; the log line says which.
    bool playsTheLevelAskedFor();
    // What to do then besides: the window closes.
    std::function<void()> onLevelFailed;

private:
    void startLevel();

    bool failLevel(const char* why);

    DesktopHost host_;
    engine::Application* application_;
    std::string level_;
    bool exactLevel_;
    bool levelBuilt_ = true;
};
