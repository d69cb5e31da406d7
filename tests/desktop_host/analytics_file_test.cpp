// The analytics events of the desktop host: JSON lines with the time, in the user's state folder.
#include "game/host/desktop/analytics_file.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <fstream>
#include <optional>
#include <string>

#include "engine/base/clock.h"
#include "game/host/desktop/desktop_host.h"
#include "game/host/host_bridge.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// A file that cannot be opened reads as an empty string, so a missing file shows up as a failed
// comparison in the test.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AnalyticsFile, TheLevelEventsAreJsonLinesWithTheTime) {
    TempFolder folder;
    // The folder "new folder" does not exist yet, so the first event can only be written if the
    // folder is made on the way.
    std::filesystem::path file = folder.path() / "new folder" / "analytics.jsonl";
    DesktopHost::Settings settings;
    settings.analyticsFile = file;
    DesktopHost host(settings);
    setHost(&host);
    LogCapture log;
    // A fixed clock makes the time fields exact: start and failure share one second, and the
    // finish comes 42 seconds later.
    engine::setWallClock(1700000000);
    startLevel(3);
    failLevel(3);
    engine::setWallClock(1700000042);
    finishLevel(12);
    // Clock and host outlive the test, and `host` is a local, so both are reset before it goes out
    // of scope.
    engine::setWallClock(std::nullopt);
    setHost(nullptr);
    EXPECT_EQ(fileText(file),
              "{\"event\":\"censusLevelStart\",\"level\":\"3\",\"time\":1700000000}\n"
              "{\"event\":\"censusLevelFaild\",\"level\":\"3\",\"time\":1700000000}\n"
              "{\"event\":\"censusLevelFinish\",\"level\":\"12\",\"time\":1700000042}\n");
    EXPECT_TRUE(log.contains("desktop host: censusLevelFinish 12"));
}

TEST(AnalyticsFile, AFileThatCannotBeWrittenIsALogLine) {
    TempFolder folder;
    // The temporary stream leaves an empty regular file behind. A path below it needs that file to
    // be a folder, so the write must fail.
    std::ofstream(folder.path() / "a file");
    LogCapture log;
    EXPECT_FALSE(appendAnalyticsEvent(folder.path() / "a file" / "analytics.jsonl", "censusLevelStart", "1"));
    EXPECT_TRUE(log.contains("desktop host: cannot write the analytics file"));
    EXPECT_FALSE(appendAnalyticsEvent({}, "censusLevelStart", "1"));
}

TEST(AnalyticsFile, TheFolderFollowsTheXdgStateHome) {
    const struct {
        const char* stateHome;
        const char* home;
        const char* file;
    } cases[] = {
        {"/state", "/home/player", "/state/vintaro/analytics.jsonl"},
        {"relative/state", "/home/player", "/home/player/.local/state/vintaro/analytics.jsonl"},
        {nullptr, "/home/player", "/home/player/.local/state/vintaro/analytics.jsonl"},
        {nullptr, nullptr, ""},
    };
    // The values are copied because setenv may invalidate what getenv returned, and an empty
    // optional keeps "unset" apart from "set to nothing".
    std::optional<std::string> saved[2];
    const char* names[] = {"XDG_STATE_HOME", "HOME"};
    for (int i = 0; i < 2; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const auto& c : cases) {
        const char* values[] = {c.stateHome, c.home};
        // A null entry in the table means the variable is unset for that case.
        for (int i = 0; i < 2; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(defaultAnalyticsFile(), std::filesystem::path(c.file))
            << (c.stateHome ? c.stateHome : "unset");
    }
    for (int i = 0; i < 2; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
