// The vintaro command without a display: the screenshot mode, the HUD, the no-display message, bad
// options.
#include <SDL_image.h>
#include <gtest/gtest.h>
#include <sys/wait.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "support/temp_folder.h"

namespace {

struct Finished {
    int status = -1;
    std::string output;  // stdout and stderr
};

// Runs the game with no display to be found, whatever the machine has, over a profile of its own.
Finished vintaro(const std::string& arguments, const std::string& videoDriver = "offscreen") {
    static const TempFolder profile;
    std::string command = "env -u DISPLAY -u WAYLAND_DISPLAY SDL_VIDEODRIVER=" + videoDriver +
                          " SDL_AUDIODRIVER=dummy VINTARO_DATA_DIR='" + profile.path().string() + "' '" +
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

// Level 1 with a target of every kind, its tileset taken from the generated assets.
std::string levelWithEveryTarget() {
    std::filesystem::path map = std::filesystem::path(VINTARO_ASSET_ROOT) / "res" / "map";
    std::ifstream in(map / "level1.tmx");
    std::ostringstream level;
    for (std::string line; std::getline(in, line);) {
        if (line.find("name=\"num") != std::string::npos) continue;
        if (size_t at = line.find("\"tiles.tsx\""); at != std::string::npos)
            line.replace(at, 11, "\"" + (map / "tiles.tsx").string() + "\"");
        level << line << '\n';
        if (line.find("<properties>") == std::string::npos) continue;
        for (int kind = 1; kind <= 13; ++kind)
            level << "  <property name=\"num" << kind << "\" type=\"int\" value=\"" << kind << "\"/>\n";
    }
    return level.str();
}

TEST(App, TheHudShowsATargetOfEveryKindWithoutALogLine) {
    TempFolder folder;
    std::filesystem::path level = folder.path() / "every_target.tmx";
    std::ofstream(level) << levelWithEveryTarget();
    Finished run = vintaro("--screenshot '" + (folder.path() / "shot.png").string() +
                           "' --frames 3 --level '" + level.string() + "'");
    EXPECT_EQ(run.status, 0) << run.output;
    EXPECT_EQ(run.output, "level " + level.string() + "\n");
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

TEST(App, BadOptionsPrintTheUsage) {
    for (const char* arguments : {"--frames", "--frames -3", "--frames x", "--fullscreen yes"}) {
        Finished run = vintaro(arguments);
        EXPECT_EQ(run.status, 2) << arguments;
        EXPECT_NE(run.output.find("usage: vintaro"), std::string::npos) << arguments;
    }
}

}  // namespace
