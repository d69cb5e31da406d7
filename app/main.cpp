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
#include "app/options.h"
#include "app/replay_window.h"
#include "app/window_place.h"
#include "engine/backend/sdl/desktop_window.h"
#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/log.h"
#include "engine/base/version.h"
#include "engine/files/folder_lock.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/host/desktop/analytics_file.h"
#include "game/profile/profile_folder.h"

namespace {

// With --replay, main hands on playReplayInWindow's own number instead of one of these, so a 2
// from that mode is a replay that broke off and a 3 a different end state.
enum ExitCode { kDone = 0, kFailed = 1, kBadOptions = 2 };

// A profile folder named on the command line keeps the run's analytics lines too, away from the
// player's own.
DesktopHost::Settings hostSettings(const Options& options, std::function<void()> exit) {
    std::filesystem::path analytics = options.dataDir.empty()
                                          ? defaultAnalyticsFile()
                                          : std::filesystem::path(options.dataDir) / "analytics.jsonl";
    return {options.store, options.videos, analytics, std::move(exit), !options.noConfirm};
}

// A screenshot never plays on the player's profile: it gets a fresh one unless --data-dir names
// one, and its analytics lines stay there.
int screenshot(Options options) {
    TemporaryProfile temporary;
    if (options.dataDir.empty()) options.dataDir = temporary.folder;
    openProfileStore(options.dataDir);
    engine::OffscreenBackend backend(options.size);
    engine::Director::instance().fileUtils().setAssetRoot(options.assets);
    DesktopGame game(options.level, hostSettings(options, nullptr), true);
    backend.advance(static_cast<int>(options.frames < 0 ? 60 : std::max(options.frames, 1L)));
    if (!game.playsTheLevelAskedFor()) return kFailed;
    return backend.savePng(options.screenshot) ? kDone : kFailed;
}

int play(const Options& options) {
    if (!options.dataDir.empty()) openProfileStore(options.dataDir);
    // One window to a profile: two would each play on, and the one that wrote last could take
    // the other's progress back.
    std::filesystem::path profileFolder = engine::settings().filePath().parent_path();
    engine::FolderLock profileLock(profileFolder);
    if (!profileLock.acquired()) {
        std::fprintf(stderr, "vintaro: the profile in %s is in use by another window of the game\n",
                     profileFolder.c_str());
        return kFailed;
    }
    // The window opens where it was last, beside the analytics lines.
    std::filesystem::path stateFolder = hostSettings(options, nullptr).analyticsFile.parent_path();
    std::filesystem::path placeFile = stateFolder.empty() ? stateFolder : stateFolder / "window";
    engine::WindowPlace place = readWindowPlace(placeFile);
    place.fullscreen = place.fullscreen || options.fullscreen;
    std::string error;
    std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::open(error, place);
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
    writeWindowPlace(placeFile, window->place());
    recording.finish();
    return game.playsTheLevelAskedFor() ? kDone : kFailed;
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    std::string error;
    if (!parseOptions(argc, argv, options, error)) {
        std::fprintf(stderr, "vintaro: %s\nvintaro --help lists the options\n", error.c_str());
        return kBadOptions;
    }
    if (options.help) {
        std::fputs(kUsage, stdout);
        std::printf("assets: %s\n", defaultAssetRoot().c_str());
        return kDone;
    }
    if (options.version) {
        std::printf("vintaro %s\n", engine::version());
        return kDone;
    }
    engine::showDebugLines(options.verbose);
    if (!options.contactSheet.empty())
        return writeContactSheet(options.assets, options.contactSheet, options.size) ? kDone : kFailed;
    if (!options.screenshot.empty()) return screenshot(options);
    replay::writeOnCrash();
    if (!options.replay.empty()) return playReplayInWindow(options.replay, options.speed, options.assets);
    return play(options);
}
