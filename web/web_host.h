#pragma once

#include "game/host/desktop/desktop_host.h"

// The page's host: the desktop host plays the store, the videos and the advertisements in its
// overlays, and the level events go to the browser's console as JSON lines.
class WebHost : public Host {
public:
    explicit WebHost(DesktopHost::Settings settings) : desktop_(std::move(settings)) {}

    bool hasMethod(const char* name, const char* signature) override {
        return desktop_.hasMethod(name, signature);
    }
    void callVoid(const char* name, const char* signature, const char* argument) override;
    bool callBool(const char* name, const char* signature) override {
        return desktop_.callBool(name, signature);
    }

private:
    DesktopHost desktop_;
};
