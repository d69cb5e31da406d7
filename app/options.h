#pragma once

#include <string>

#include "app/asset_root.h"
#include "engine/scene/director.h"
#include "game/host/desktop/desktop_host.h"

// vintaro's command line: what to do and how.
struct Options {
    std::string assets = defaultAssetRoot();
    std::string screenshot;
    std::string contactSheet;
    std::string level;  // none: the game from the start
    DesktopHost::StoreAnswer store = DesktopHost::StoreAnswer::Ask;
    bool videos = true;
    long frames = -1;  // unset
    engine::Size size = engine::kDesignSize;
    std::string replay;
    double speed = 1;
    std::string dataDir;  // none: the player's own, or a temporary one for a screenshot
    bool verbose = false;
    bool noConfirm = false;
    bool fullscreen = false;
    bool help = false;
    bool version = false;
};

// What --help prints.
extern const char* const kUsage;

// Reads the command line into `options`. False with one line in `error` that names the option
// and why it is refused (an unknown option, a missing value, a value out of range).
bool parseOptions(int argc, char** argv, Options& options, std::string& error);
