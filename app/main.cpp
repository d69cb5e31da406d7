// The desktop game. With no options it plays in a window; the other modes need no display.
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <string>
#include <string_view>

#include "app/asset_root.h"
#include "app/contact_sheet.h"
#include "app/desktop_game.h"
#include "app/replay_window.h"
#include "engine/backend/sdl/desktop_window.h"
#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/host/desktop/analytics_file.h"
#include "harness/board/simulator.h"

namespace {

constexpr const char* kUsage =
    "usage: vintaro [--level N|FILE] [--store ask|approve|cancel] [--video play|none] [--frames N]\n"
    "               [--assets DIR] [--data-dir DIR] [--verbose]\n"
    "           play in a window (for N frames, when given) from the start, or level N's play (0: the map)\n"
    "       vintaro --replay FILE [--speed X] [--assets DIR]\n"
    "           play a recorded session back in a window, X times as fast (1); Space pauses, Right steps\n"
    "           a frame; every session in the window is recorded (docs/replay.md)\n"
    "       vintaro --screenshot FILE [--level N|FILE] [--frames N] [--size WxH] [--assets DIR]\n"
    "               [--data-dir DIR]\n"
    "           draw N frames (60) of the game without a display and save the last as a PNG of WxH\n"
    "           (720x1280): the home screen, or with --level the play scene; on a fresh profile\n"
    "           of its own unless --data-dir names one\n"
    "       vintaro --contact-sheet FILE [--size WxH] [--assets DIR]\n"
    "           every atlas frame, picture and effect on one PNG, in pages of WxH (720x1280)\n"
    "--store: the desktop host's store asks in an overlay (ask), or answers every purchase itself\n"
    "--video none: no rewarded video is ever available\n"
    "--data-dir DIR: the profile and the analytics lines go to DIR\n"
    "--verbose: the host bridge's debug lines too (warnings and errors always show)\n"
    "       vintaro --version | --help\n"
    "--assets DIR sets the asset root (default: the installed assets, else those generated in the build)\n"
    "exit status: 0 done, 1 no display, a level that cannot be built or a file not written, 2 bad options\n";

enum ExitCode { kDone = 0, kFailed = 1, kBadOptions = 2 };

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
};

bool parseCount(const char* text, long& count) {
    char* end = nullptr;
    count = std::strtol(text, &end, 10);
    return *text && !*end && count >= 0;
}

bool parseSize(const char* text, engine::Size& size) {
    int width = 0, height = 0;
    char end = 0;
    if (std::sscanf(text, "%dx%d%c", &width, &height, &end) != 2 || width <= 0 || height <= 0) return false;
    size = {static_cast<float>(width), static_cast<float>(height)};
    return true;
}

bool parseSpeed(const char* text, double& speed) {
    char* end = nullptr;
    speed = std::strtod(text, &end);
    return *text && !*end && speed > 0 && speed <= 1000;
}

bool parseStoreAnswer(std::string_view text, DesktopHost::StoreAnswer& answer) {
    using Answer = DesktopHost::StoreAnswer;
    for (auto [name, value] :
         {std::pair{"ask", Answer::Ask}, {"approve", Answer::Approve}, {"cancel", Answer::Cancel}}) {
        if (text == name) {
            answer = value;
            return true;
        }
    }
    return false;
}

bool setOption(Options& options, std::string_view option, const char* value) {
    if (option == "--frames") return parseCount(value, options.frames);
    if (option == "--size") return parseSize(value, options.size);
    if (option == "--speed") return parseSpeed(value, options.speed);
    if (option == "--assets") {
        options.assets = value;
    } else if (option == "--screenshot") {
        options.screenshot = value;
    } else if (option == "--contact-sheet") {
        options.contactSheet = value;
    } else if (option == "--level") {
        options.level = value;
    } else if (option == "--data-dir") {
        options.dataDir = value;
    } else if (option == "--replay") {
        options.replay = value;
    } else if (option == "--store") {
        return parseStoreAnswer(value, options.store);
    } else if (option == "--video" &&
               (value == std::string_view("play") || value == std::string_view("none"))) {
        options.videos = value == std::string_view("play");
    } else {
        return false;
    }
    return true;
}

// The options that take no value.
bool setSwitch(Options& options, std::string_view option) {
    if (option == "--verbose") {
        options.verbose = true;
    } else {
        return false;
    }
    return true;
}

bool parse(int argc, char** argv, Options& options) {
    for (int i = 1; i < argc; ++i) {
        if (setSwitch(options, argv[i])) continue;
        if (i + 1 == argc || !setOption(options, argv[i], argv[i + 1])) return false;
        ++i;
    }
    return true;
}

// A profile folder named on the command line keeps the run's analytics lines too, away from the
// player's own.
DesktopHost::Settings hostSettings(const Options& options, std::function<void()> exit) {
    std::filesystem::path analytics = options.dataDir.empty()
                                          ? defaultAnalyticsFile()
                                          : std::filesystem::path(options.dataDir) / "analytics.jsonl";
    return {options.store, options.videos, analytics, std::move(exit)};
}

// A screenshot never plays on the player's profile: it gets a fresh one unless --data-dir names
// one, and its analytics lines stay there.
int screenshot(Options options) {
    sim::TemporaryProfile temporary;
    if (options.dataDir.empty()) options.dataDir = temporary.folder;
    sim::openProfileStore(options.dataDir);
    engine::OffscreenBackend backend(options.size);
    engine::Director::instance().fileUtils().setAssetRoot(options.assets);
    DesktopGame game(options.level, hostSettings(options, nullptr), true);
    backend.advance(static_cast<int>(options.frames < 0 ? 60 : std::max(options.frames, 1L)));
    if (!game.playsTheLevelAskedFor()) return kFailed;
    return backend.savePng(options.screenshot) ? kDone : kFailed;
}

int play(const Options& options) {
    if (!options.dataDir.empty()) sim::openProfileStore(options.dataDir);
    std::string error;
    std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::open(error);
    if (!window) {
        std::fprintf(stderr,
                     "vintaro: no display to open a window on (%s); render without one: vintaro --screenshot "
                     "FILE --frames N\n",
                     error.c_str());
        return kFailed;
    }
    engine::Director::instance().fileUtils().setAssetRoot(options.assets);
    WindowRecording recording(*window, options.level, options.videos);
    DesktopGame game(options.level, hostSettings(options, [&window] { window->close(); }));
    recording.gameLaunched();
    game.onLevelFailed = [&window] { window->close(); };
    // Minimising or hiding the window is the game's background; the profile is written then.
    engine::Application& application = game.application();
    window->setBackgroundHandlers(
        [&application, &recording] {
            engine::log("the game goes to the background");
            recording.background();
            application.applicationDidEnterBackground();
            engine::settings().flush();
        },
        [&application, &recording] {
            engine::log("the game comes back to the foreground");
            recording.foreground();
            application.applicationWillEnterForeground();
        });
    window->run(options.frames < 0 ? 0 : static_cast<uint64_t>(options.frames));
    recording.finish();
    return game.playsTheLevelAskedFor() ? kDone : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc == 2 && std::string_view(argv[1]) == "--help") {
        std::fputs(kUsage, stdout);
        std::printf("assets: %s\n", defaultAssetRoot().c_str());
        return kDone;
    }
    if (argc == 2 && std::string_view(argv[1]) == "--version") {
        std::puts("vintaro " VINTARO_VERSION);
        return kDone;
    }
    Options options;
    if (!parse(argc, argv, options)) {
        std::fputs(kUsage, stderr);
        return kBadOptions;
    }
    engine::showDebugLines(options.verbose);
    if (!options.contactSheet.empty())
        return writeContactSheet(options.assets, options.contactSheet, options.size) ? kDone : kFailed;
    if (!options.screenshot.empty()) return screenshot(options);
    replay::writeOnCrash();
    if (!options.replay.empty()) return playReplayInWindow(options.replay, options.speed, options.assets);
    return play(options);
}
