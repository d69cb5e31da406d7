#pragma once

#include "engine/scene/application.h"

// The game's application object: launch configures the view and runs the preload screen; the
// background stops the frame loop and silences everything, the foreground brings back what the
// player's switches allow.
class AppDelegate : public engine::Application {
public:
    bool applicationDidFinishLaunching() override;
    void applicationDidEnterBackground() override;
    void applicationWillEnterForeground() override;
};
