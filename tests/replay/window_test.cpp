// A session played in the window (on a virtual display, with clicks from xdotool) is recorded, and
// its replay ends in the state the session ended in, played headless and played in the window.
// Skipped where there is no xvfb-run or xdotool.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

bool have(const char* program) {
    int status = 0;
    commandOutput(std::string("command -v ") + program + " >/dev/null", status);
    return status == 0;
}

std::string fileText(const fs::path& file) {
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    return text.str();
}

// The window's system libraries (D-Bus, X) keep allocations to the end, which the sanitizer build's
// leak check would take for the game's; the game's own paths are leak-checked headless.
constexpr const char* kDisplay = "ASAN_OPTIONS=detect_leaks=0 xvfb-run -a -s '-screen 0 1080x1920x24' ";

TEST(WindowReplay, ASessionInTheWindowPlaysBackToTheSameEnd) {
    if (!have("xvfb-run") || !have("xdotool")) GTEST_SKIP() << "needs xvfb-run and xdotool";
    TempFolder folder;
    std::string environment = "VINTARO_REPLAY_DIR=" + folder.path().string() +
                              " VINTARO_DATA_DIR=" + (folder.path() / "profile").string() + " ";
    // The window is 918 x 1632 in the middle of the screen: the play button, level 1 and its play
    // button, a few taps and a drag on the board, the back key twice.
    std::string clicks =
        "sleep 3; for p in '540 1444' '305 1596' '540 1355'; do xdotool mousemove $p click 1; sleep 1.2; "
        "done; "
        "for p in '463 1011' '540 883' '616 1138' '336 756'; do xdotool mousemove $p click 1; sleep 0.4; "
        "done; "
        "xdotool mousemove 463 1011 mousedown 1 sleep 0.1 mousemove 463 883 sleep 0.1 mouseup 1; sleep 0.5; "
        "xdotool key Escape; sleep 0.5; xdotool key Escape";
    std::string session = environment + kDisplay + "sh -c \"" + VINTARO_APP_BINARY +
                          " --frames 700 --store approve 2>/dev/null & " + clicks + "; wait\"";
    int status = 0;
    commandOutput(session, status);
    ASSERT_EQ(status, 0) << session;

    fs::path replayFile;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder.path())) {
        if (entry.path().extension() == ".replay") replayFile = entry.path();
    }
    ASSERT_FALSE(replayFile.empty()) << "no replay in the folder";
    std::string replayText = fileText(replayFile);
    size_t state = replayText.find("\nstate ");
    ASSERT_NE(state, std::string::npos) << replayText;
    std::string recorded = replayText.substr(state + 7);

    fs::path again = folder.path() / "again.txt";
    std::string headless =
        commandOutput(std::string(VINTARO_SIM_BINARY) + " --app --replay " + replayFile.string() +
                          " --record " + again.string() + " 2>/dev/null",
                      status);
    EXPECT_EQ(status, 0) << replayText;
    EXPECT_EQ(headless, recorded);
    // Played back headless, the session records the same replay.
    EXPECT_EQ(fileText(again), replayText);
    std::string windowed = commandOutput(kDisplay + std::string(VINTARO_APP_BINARY) + " --replay " +
                                             replayFile.string() + " --speed 8 2>/dev/null",
                                         status);
    EXPECT_EQ(status, 0);
    EXPECT_EQ(windowed, recorded);
}

}  // namespace
