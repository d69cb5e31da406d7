// The vintaro command without a display: the screenshot mode runs the game as the window does,
// the no-display message, bad options.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "engine/files/folder_lock.h"
#include "engine/settings/settings_store.h"
#include "game/profile/user_data.h"
#include "support/temp_folder.h"

namespace {

struct Finished {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the game with no display to be found, whatever the machine has, over a profile and a state
// folder of its own; `environment` ("NAME=value ...") comes last and wins.
Finished vintaro(const std::string& arguments, const std::string& videoDriver = "offscreen",
                 const std::string& environment = "") {
    static const TempFolder profile, state;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=" + videoDriver +
                          " SDL_AUDIODRIVER=dummy VINTARO_DATA_DIR='" + profile.path().string() +
                          "' XDG_STATE_HOME='" + state.path().string() + "' " + environment + " '" +
                          std::string(VINTARO_APP) + "' " + arguments + " 2>&1";
    Finished run;
    FILE* pipe = popen(command.c_str(), "r");
    if (!pipe) return run;
    char buffer[512];
    while (fgets(buffer, sizeof buffer, pipe)) run.output += buffer;
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return run;
}

TEST(App, TheScreenshotModeWritesADesignSizedPictureWithoutADisplay) {
    TempFolder folder;
    std::string file = (folder.path() / "shot.png").string();
    Finished run = vintaro("--screenshot '" + file + "' --frames 3");
    EXPECT_EQ(run.status, 0) << run.output;
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_TRUE(picture) << run.output;
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
    SDL_FreeSurface(picture);
}

std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(App, TheScreenshotStartsTheGameAtTheStartOrWithALevelsPlay) {
    TempFolder folder;
    std::string shot = " --screenshot '" + (folder.path() / "shot.png").string() + "'";
    std::filesystem::path profile = folder.path() / "profile";
    std::string dataDir = " --data-dir '" + profile.string() + "'";
    // A level number goes through the loading screen to its play, which the host hears of; a new
    // player still gets the first game's gifts the home screen gives.
    Finished level = vintaro(shot + dataDir + " --frames 10 --level 3");
    EXPECT_EQ(level.status, 0) << level.output;
    EXPECT_NE(level.output.find("desktop host: censusLevelStart 3"), std::string::npos) << level.output;
    EXPECT_NE(fileText(profile / "analytics.jsonl").find("\"level\":\"3\""), std::string::npos);
    {
        engine::SettingsStore store(profile);
        EXPECT_EQ(UserData(store).getUserCoins(), 100);
    }
    // From the start, on the profile that has had its gifts.
    Finished home = vintaro(shot + dataDir + " --frames 30");
    EXPECT_EQ(home.status, 0) << home.output;
    engine::SettingsStore store(profile);
    EXPECT_EQ(UserData(store).getUserCoins(), 100);
}

// Without --data-dir a screenshot plays on a fresh profile of its own, not on the player's.
TEST(App, AScreenshotLeavesThePlayersFoldersAlone) {
    TempFolder folder, player;
    std::string environment = "VINTARO_DATA_DIR='" + (player.path() / "profile").string() +
                              "' XDG_STATE_HOME='" + (player.path() / "state").string() + "'";
    Finished run = vintaro(
        "--screenshot '" + (folder.path() / "shot.png").string() + "' --frames 10 --level 3 --verbose",
        "offscreen", environment);
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_TRUE(std::filesystem::is_empty(player.path())) << run.output;
}

// A picture of level 1 must not pass for the level asked for.
TEST(App, AScreenshotOfALevelThatCannotBeReadFails) {
    TempFolder folder;
    std::filesystem::path shot = folder.path() / "shot.png";
    Finished run = vintaro("--screenshot '" + shot.string() + "' --frames 3 --level '" +
                           (folder.path() / "none.tmx").string() + "'");
    EXPECT_EQ(run.status, 1) << run.output;
    EXPECT_NE(run.output.find("none.tmx cannot be played"), std::string::npos) << run.output;
    EXPECT_FALSE(std::filesystem::exists(shot));
}

TEST(App, WithoutADisplayPlayingSaysSoInOneLineAndPointsToTheScreenshotMode) {
    // SDL's own fallback when it finds no display, and a display system that is not there.
    for (const char* driver : {"offscreen", "x11"}) {
        Finished run = vintaro("", driver);
        EXPECT_EQ(run.status, 1) << driver;
        EXPECT_EQ(run.output.find('\n'), run.output.size() - 1) << run.output;
        EXPECT_NE(run.output.find("no display"), std::string::npos) << run.output;
        EXPECT_NE(run.output.find("--screenshot FILE"), std::string::npos) << run.output;
    }
}

// A second window on a profile in use says so in one line and does not start: the two would
// each play on, and the one that wrote last could take the other's progress back.
TEST(App, ASecondWindowOnAProfileInUseDoesNotStart) {
    TempFolder profile;
    engine::FolderLock firstWindow(profile.path());
    ASSERT_TRUE(firstWindow.acquired());
    EXPECT_FALSE(engine::FolderLock(profile.path()).acquired());
    for (const std::string& how : {"--data-dir '" + profile.path().string() + "'", std::string()}) {
        std::string environment = how.empty() ? "VINTARO_DATA_DIR='" + profile.path().string() + "'" : "";
        Finished run = vintaro(how, "offscreen", environment);
        EXPECT_EQ(run.status, 1) << how;
        EXPECT_EQ(run.output, "vintaro: the profile in " + profile.path().string() +
                                  " is in use by another window of the game\n");
    }
}

// The option and the reason in one line, then where the usage is; nothing runs.
TEST(App, ABadOptionIsNamedWithItsReasonInOneLine) {
    const struct {
        const char* arguments;
        const char* line;
    } cases[] = {
        {"--bogus", "unknown option --bogus"},
        {"stray", "unexpected argument stray"},
        {"--frames", "--frames needs a value"},
        {"--frames -3", "--frames -3: needs a number of frames from 1 to 1000000"},
        {"--frames x", "--frames x: needs a number of frames"},
        {"--frames 0", "--frames 0: needs a number of frames"},
        {"--frames 99999999999", "--frames 99999999999: needs a number of frames"},
        {"--frames 3.5", "--frames 3.5: needs a number of frames"},
        {"--size 0x0", "--size 0x0: needs WIDTHxHEIGHT in pixels, each from 1 to 4096"},
        {"--size 20000x20000", "--size 20000x20000: needs WIDTHxHEIGHT"},
        {"--size 720x", "--size 720x: needs WIDTHxHEIGHT"},
        {"--size 720x1280x3", "--size 720x1280x3: needs WIDTHxHEIGHT"},
        {"--size -720x1280", "--size -720x1280: needs WIDTHxHEIGHT"},
        {"--speed nan", "--speed nan: needs a number above 0 and at most 1000"},
        {"--speed inf", "--speed inf: needs a number above 0"},
        {"--speed 0", "--speed 0: needs a number above 0"},
        {"--speed 1e9", "--speed 1e9: needs a number above 0"},
        {"--store maybe", "--store maybe: needs ask, approve or cancel"},
        {"--video sometimes", "--video sometimes: needs play or none"},
        {"--level ''", "--level : needs a value that is not empty"},
        {"--verbose yes", "unexpected argument yes"},
        {"--frames \"$(printf '3\\033[2J')\"", "--frames 3\\x1B[2J: needs a number of frames"},
    };
    for (const auto& c : cases) {
        Finished run = vintaro(c.arguments);
        EXPECT_EQ(run.status, 2) << c.arguments;
        EXPECT_EQ(run.output.substr(0, run.output.find('\n')).find(std::string("vintaro: ") + c.line), 0u)
            << c.arguments << ": " << run.output;
        EXPECT_EQ(run.output.substr(run.output.find('\n') + 1), "vintaro --help lists the options\n")
            << c.arguments;
    }
}

}  // namespace
