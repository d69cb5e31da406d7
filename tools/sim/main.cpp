// vintaro-sim: the headless game for tests, level designers and bug reports (docs/simulator.md).
#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/syscall.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>

#include "engine/backend/sdl/offscreen_backend.h"
#include "engine/base/utf8.h"
#include "harness/board/dump_difference.h"
#include "harness/board/simulator.h"
#include "harness/game/app_driver.h"
#include "harness/game/headless_player.h"
#include "harness/monkey/monkey.h"

namespace {

constexpr const char* kUsage =
    "usage: vintaro-sim --level N|FILE [--assets DIR] [--seed S] [--script FILE|-] [--no-start]\n"
    "                   [--boosters 1005,1006,1007] [--data-dir DIR]\n"
    "       vintaro-sim --app [--assets DIR] [--seed S] [--clock T] [--script FILE|-] [--data-dir DIR]\n"
    "                   [--record FILE] [--pictures WxH]\n"
    "       vintaro-sim --app --replay FILE [--check] [--assets DIR] [--record FILE]\n"
    "       vintaro-sim --app --monkey N [--seed S] [--clock T] [--assets DIR] [--record FILE]";

// Opens a file to read; false, with a line that says why, when it cannot be read (a folder opens
// but reads as nothing).
bool openToRead(const std::string& file, const char* what, std::ifstream& in) {
    std::error_code error;
    if (std::filesystem::is_directory(file, error)) {
        std::cerr << "vintaro-sim: the " << what << " " << engine::printable(file)
                  << " is a folder, not a file\n";
        return false;
    }
    in.open(file);
    if (in) return true;
    std::cerr << "vintaro-sim: cannot open the " << what << " " << engine::printable(file) << ": "
              << std::strerror(errno) << "\n";
    return false;
}

// The dump on standard output; false, with a line, when it could not be written (a full disk, a
// closed pipe whose signal is ignored).
bool printDump(const sim::Json& dump) {
    if (std::cout << dump.dump() << "\n" << std::flush) return true;
    std::cerr << "vintaro-sim: cannot write the dump to the standard output: " << std::strerror(errno)
              << "\n";
    return false;
}

// Runs the options' script through `run(script)`, then prints the final dump.
template <class Runner>
int runScriptAndDump(const sim::Options& options, Runner& runner) {
    int status = 0;
    if (options.script == "-") {
        status = runner.runScript(std::cin, std::cout, std::cerr);
    } else if (!options.script.empty()) {
        std::ifstream script;
        if (!openToRead(options.script, "script", script)) return 1;
        status = runner.runScript(script, std::cout, std::cerr);
    }
    return printDump(runner.dump()) ? status : 1;
}

// A replay asked for with --record must be whole: one that could not all be written fails the run.
int withWholeReplay(replay::Recorder& recorder, int status) {
    recorder.finish();
    if (recorder.writeError().empty()) return status;
    std::cerr << "vintaro-sim: " << engine::printable(recorder.writeError()) << "\n";
    return 1;
}

// The temporary profile folder, for a signal to remove: a fixed buffer, as the handler may not
// allocate.
char temporaryFolder[4096];
constexpr int kEndingSignals[] = {SIGTERM, SIGINT, SIGHUP, SIGPIPE};

// Empties and removes the folder (SQLite keeps only plain files there) with calls that are safe
// in a signal handler.
void removeTemporaryFolder() {
    int folder = open(temporaryFolder, O_RDONLY | O_DIRECTORY);
    if (folder < 0) return;
    char entries[4096];
    for (long size; (size = syscall(SYS_getdents64, folder, entries, sizeof entries)) > 0;) {
        for (long offset = 0; offset < size;) {
            auto* entry = reinterpret_cast<dirent64*>(entries + offset);
            if (std::strcmp(entry->d_name, ".") != 0 && std::strcmp(entry->d_name, "..") != 0)
                unlinkat(folder, entry->d_name, 0);
            offset += entry->d_reclen;
        }
    }
    close(folder);
    rmdir(temporaryFolder);
}

// Removes the folder, then ends the process as the signal would have (SA_RESETHAND restored its
// default action): a closed output pipe or a kill leaves nothing behind.
void endOnSignal(int signal) {
    removeTemporaryFolder();
    raise(signal);
}

void blockEndingSignals(int how) {
    sigset_t set;
    sigemptyset(&set);
    for (int signal : kEndingSignals) sigaddset(&set, signal);
    sigprocmask(how, &set, nullptr);
}

// Signals wait while the simulator creates its temporary folder, so that none is missed. The
// simulator names the folder it opened in the store's variable.
void removeTemporaryFolderOnSignals(const sim::Options& options) {
    namespace fs = std::filesystem;
    std::string folder = std::getenv("VINTARO_DATA_DIR") ? std::getenv("VINTARO_DATA_DIR") : "";
    bool temporary = options.dataDir.empty() && fs::path(folder).parent_path() ==
                                                    (fs::temp_directory_path() / "vintaro-sim").parent_path();
    if (temporary && folder.size() < sizeof temporaryFolder) {
        std::strcpy(temporaryFolder, folder.c_str());
        struct sigaction action {};
        action.sa_handler = endOnSignal;
        action.sa_flags = SA_RESETHAND;
        // A signal the caller ignores (nohup, a background job) stays ignored.
        for (int signal : kEndingSignals) {
            struct sigaction previous {};
            sigaction(signal, nullptr, &previous);
            if (previous.sa_handler != SIG_IGN) sigaction(signal, &action, nullptr);
        }
    }
    blockEndingSignals(SIG_UNBLOCK);
}

int run(const sim::Options& options) {
    blockEndingSignals(SIG_BLOCK);
    sim::Simulator simulator(options);
    removeTemporaryFolderOnSignals(options);
    if (!simulator.ok()) {
        std::cerr << "vintaro-sim: the level cannot be read\n";
        return 1;
    }
    if (options.start) simulator.startAndWaitForInput();
    return runScriptAndDump(options, simulator);
}

// --record FILE: the session's replay goes to the file.
bool recordTo(replay::Recorder& recorder, const sim::Options& options) {
    std::string error;
    if (options.record.empty() || recorder.writeTo(options.record, error)) return true;
    std::cerr << "vintaro-sim: " << error << "\n";
    return false;
}

// Exit status 3 when the playback went another way than the session, 4 when a check broke.
int runReplay(const sim::Options& options) {
    std::ifstream file;
    if (!openToRead(options.replay, "replay", file)) return 1;
    blockEndingSignals(SIG_BLOCK);
    replay::HeadlessPlayer player(file, options.assets, std::filesystem::path(options.replay).parent_path());
    removeTemporaryFolderOnSignals(options);
    if (!player.ok()) {
        std::cerr << "vintaro-sim: " << engine::printable(options.replay) << ": " << player.error() << "\n";
        return 1;
    }
    if (!recordTo(player.driver().recorder(), options)) return 1;
    int status = 0;
    if (options.check) {
        if (std::string broken = sim::playChecked(player); !broken.empty()) {
            std::cerr << "vintaro-sim: " << engine::printable(options.replay) << ": " << broken << "\n";
            status = 4;
        }
    }
    if (!player.playAll()) {
        std::cerr << "vintaro-sim: " << engine::printable(options.replay) << ": " << player.error() << "\n";
        status = 2;
    }
    sim::Json dump = player.finalDump();
    if (!printDump(dump)) return 1;
    if (!player.divergence().empty()) {
        std::cerr << "vintaro-sim: the playback went another way than the session: " << player.divergence()
                  << "\n";
        status = 3;
    }
    std::string differences = status == 0 ? player.differencesFromSession(dump) : std::string();
    if (!differences.empty()) {
        std::cerr << "vintaro-sim: the playback ends in another state than the session did:\n" << differences;
        status = 3;
    }
    return withWholeReplay(player.driver().recorder(), status);
}

int runMonkey(const sim::Options& options) {
    blockEndingSignals(SIG_BLOCK);
    sim::Monkey monkey(options);
    removeTemporaryFolderOnSignals(options);
    return monkey.run(*options.monkey, std::cout, std::cerr);
}

int runApp(const sim::Options& options) {
    replay::writeOnCrash();
    if (!options.replay.empty()) return runReplay(options);
    if (options.monkey) return runMonkey(options);
    blockEndingSignals(SIG_BLOCK);
    // Declared first, so that the game ends before the renderer it draws with.
    std::unique_ptr<engine::OffscreenBackend> pictures;
    auto installRenderer = [&] {
        pictures = std::make_unique<engine::OffscreenBackend>(engine::Size{
            static_cast<float>(options.pictureWidth), static_cast<float>(options.pictureHeight)});
        // Putting the renderer in place resets the director, and its asset settings with it.
        engine::Director::instance().fileUtils().setAssetRoot(options.assets);
    };
    sim::AppDriver app(options, options.pictureWidth ? std::function<void()>(installRenderer) : nullptr);
    if (pictures) {
        app.savePicture = [&](const std::string& file) {
            engine::Director::instance().drawNow();
            return pictures->savePng(file);
        };
    }
    removeTemporaryFolderOnSignals(options);
    if (!recordTo(app.recorder(), options)) return 1;
    return withWholeReplay(app.recorder(), runScriptAndDump(options, app));
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    std::optional<sim::Options> options = sim::parseOptions({argv + 1, argv + argc}, error);
    if (!options) {
        std::cerr << "vintaro-sim: " << error << "\n" << kUsage << "\n";
        return 1;
    }
    if (options->assets.empty()) options->assets = VINTARO_SIM_DEFAULT_ASSETS;
    return options->app ? runApp(*options) : run(*options);
}
