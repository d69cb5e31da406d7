// The vintaro command without a display: the screenshot mode, the no-display message, bad options.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <string>

#include "support/temp_folder.h"

namespace {

struct Finished {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the game with no display to be found, whatever the machine has.
Finished vintaro(const std::string& arguments, const std::string& videoDriver = "offscreen") {
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=" + videoDriver +
                          " SDL_AUDIODRIVER=dummy '" + std::string(VINTARO_APP) + "' " + arguments + " 2>&1";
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
    Finished run =
        vintaro("--screenshot '" + file + "' --frames 3 --assets '" + folder.path().string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    SDL_Surface* picture = IMG_Load(file.c_str());
    ASSERT_TRUE(picture) << run.output;
    EXPECT_EQ(picture->w, 720);
    EXPECT_EQ(picture->h, 1280);
    SDL_FreeSurface(picture);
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

TEST(App, BadOptionsPrintTheUsage) {
    for (const char* arguments : {"--frames", "--frames -3", "--frames x", "--fullscreen yes"}) {
        Finished run = vintaro(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: vintaro"), std::string::npos) << arguments;
    }
}

}  // namespace
