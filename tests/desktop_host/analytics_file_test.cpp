// The analytics events of the desktop host: JSON lines with the time, in the user's state folder.
#include "game/host/desktop/analytics_file.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <optional>
#include <string>

#include "engine/base/clock.h"
#include "game/host/desktop/desktop_host.h"
#include "game/host/host_bridge.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

namespace {

// A stream that fails to open yields no characters, so a missing file reads as an empty string and
// a comparison fails with a plain text difference.
std::string fileText(const std::filesystem::path& file) {
    std::ifstream in(file);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

TEST(AnalyticsFile, TheLevelEventsAreJsonLinesWithTheTime) {
    TempFolder folder;
    // "new folder" does not exist yet, so the first event has to make the folder as well as the
    // file.
    std::filesystem::path file = folder.path() / "new folder" / "analytics.jsonl";
    DesktopHost::Settings settings;
    settings.analyticsFile = file;
    DesktopHost host(settings);
    setHost(&host);
    LogCapture log;
    // The clock is pinned so that the times can be compared exactly: the start and the failure
    // share 1700000000, and the finish comes 42 seconds later.
    engine::setWallClock(1700000000);
    startLevel(3);
    failLevel(3);
    engine::setWallClock(1700000042);
    finishLevel(12);
    engine::setWallClock(std::nullopt);
    // The bridge was given the address of a local, so it is cleared before the host goes out of
    // scope.
    setHost(nullptr);
    // The whole text is compared, which also fixes the order of the lines and of the keys. The
    // level is written as a string, the time as a number.
    EXPECT_EQ(fileText(file),
              "{\"event\":\"censusLevelStart\",\"level\":\"3\",\"time\":1700000000}\n"
              "{\"event\":\"censusLevelFaild\",\"level\":\"3\",\"time\":1700000000}\n"
              "{\"event\":\"censusLevelFinish\",\"level\":\"12\",\"time\":1700000042}\n");
    EXPECT_TRUE(log.contains("desktop host: censusLevelFinish 12"));
}

TEST(AnalyticsFile, AFileThatCannotBeWrittenIsALogLine) {
    TempFolder folder;
    // The unnamed stream makes an empty regular file and closes it in the same statement. Using
    // that file as a folder below is what brings the system's "Not a directory".
    std::ofstream(folder.path() / "a file");
    LogCapture log;
    EXPECT_FALSE(AnalyticsFile(folder.path() / "a file" / "analytics.jsonl").append("censusLevelStart", "1"));
    EXPECT_TRUE(log.contains("desktop host: cannot write the analytics file"));
    EXPECT_TRUE(log.contains("cannot make its folder: Not a directory")) << log.lines.front();
    // Built without a path there is nowhere to write, and append answers false just as it does for
    // a failed write.
    EXPECT_FALSE(AnalyticsFile().append("censusLevelStart", "1"));
}

// Whatever stands in the file's place that is not a regular file is refused, once in the log:
// nothing is written through a link, created at a dangling link's target or waited for.
TEST(AnalyticsFile, OnlyARegularFileIsWritten) {
    // Each case puts something else in the file's place, and its reason is the exact end of the
    // one log line expected for it.
    const struct {
        const char* name;
        std::function<void(const std::filesystem::path& file, const std::filesystem::path& target)> make;
        const char* reason;
    } cases[] = {
        {"a link to a file",
         [](auto& file, auto& target) {
             std::ofstream(target) << "theirs\n";
             std::filesystem::create_symlink(target, file);
         },
         "it is a symbolic link"},
        {"a dangling link", [](auto& file, auto& target) { std::filesystem::create_symlink(target, file); },
         "it is a symbolic link"},
        {"a FIFO", [](auto& file, auto&) { ASSERT_EQ(mkfifo(file.c_str(), 0644), 0); },
         "it is not a regular file"},
        {"a folder", [](auto& file, auto&) { std::filesystem::create_directory(file); },
         "it is not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        std::filesystem::path file = folder.path() / "analytics.jsonl";
        std::filesystem::path target = folder.path() / "elsewhere";
        c.make(file, target);
        // A reader on the FIFO, so that a writer that opens it would not wait but write.
        int reader = std::filesystem::is_fifo(file) ? ::open(file.c_str(), O_RDONLY | O_NONBLOCK) : -1;
        LogCapture log;
        AnalyticsFile analytics(file);
        EXPECT_FALSE(analytics.append("censusLevelStart", "1"));
        // The second append is refused as well, but the line count below stays at one: the object
        // reports its trouble once, not for each event.
        EXPECT_FALSE(analytics.append("censusLevelFinish", "1"));
        ASSERT_EQ(log.lines.size(), 1u);
        EXPECT_EQ(log.lines[0],
                  "desktop host: cannot write the analytics file " + file.string() + ": " + c.reason);
        if (reader >= 0) {
            char byte = 0;
            // With no data in the FIFO, read gives 0 when no writer has it open, or -1 when one
            // does. A result of 1 would mean that a byte of the event got through.
            EXPECT_LE(::read(reader, &byte, 1), 0);
            ::close(reader);
        }
        // Only the first case made the target; no case writes it.
        EXPECT_EQ(std::filesystem::exists(target) ? fileText(target) : "", &c == cases ? "theirs\n" : "");
    }
}

// The file stays bounded: at 1 MB it becomes the older one, which replaces the one before.
TEST(AnalyticsFile, AtOneMegabyteTheFileBecomesTheOlderOne) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "analytics.jsonl";
    std::filesystem::path older = folder.path() / "analytics.jsonl.1";
    std::ofstream(older) << "the oldest\n";
    // Ten bytes below the limit leaves no room for the next event, whose line is 59 bytes long, so
    // that append has to turn the file over first.
    std::string nearlyFull(AnalyticsFile::kRotateBytes - 10, 'x');
    std::ofstream(file) << nearlyFull;
    engine::setWallClock(1700000000);
    AnalyticsFile analytics(file);
    EXPECT_TRUE(analytics.append("censusLevelStart", "7"));
    engine::setWallClock(std::nullopt);
    // The full file moved over as it stood and the new line went whole into a fresh file. The text
    // "the oldest" is gone because the older file was replaced.
    EXPECT_EQ(fileText(older), nearlyFull);
    EXPECT_EQ(fileText(file), "{\"event\":\"censusLevelStart\",\"level\":\"7\",\"time\":1700000000}\n");

    // Each line takes about 62 bytes, so 40000 of them make some 2.5 MB and turn the file over
    // again. No event line has an x in it, so finding none in the older file shows that the first
    // full file was replaced.
    for (int i = 0; i < 40000; ++i) analytics.append("censusLevelFinish", "215");
    EXPECT_LE(std::filesystem::file_size(file), AnalyticsFile::kRotateBytes);
    EXPECT_LE(std::filesystem::file_size(older), AnalyticsFile::kRotateBytes);
    EXPECT_EQ(fileText(older).find('x'), std::string::npos);
    // Just the current file and one older one remain, however often the file turned over.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()), {}), 2);
}

TEST(AnalyticsFile, TheFolderFollowsTheXdgStateHome) {
    // A relative state home is passed over as if it were unset, and the folder under HOME is used.
    // With neither variable set the path is empty.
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
    // The values are copied because setenv may invalidate what getenv returned. An empty optional
    // stands for a variable that was not set, which differs from one set to an empty string.
    std::optional<std::string> saved[2];
    const char* names[] = {"XDG_STATE_HOME", "HOME"};
    for (int i = 0; i < 2; ++i)
        if (const char* value = std::getenv(names[i])) saved[i] = value;
    for (const auto& c : cases) {
        const char* values[] = {c.stateHome, c.home};
        for (int i = 0; i < 2; ++i) values[i] ? setenv(names[i], values[i], 1) : unsetenv(names[i]);
        EXPECT_EQ(defaultAnalyticsFile(), std::filesystem::path(c.file))
            << (c.stateHome ? c.stateHome : "unset");
    }
    // The environment belongs to the whole process, so a variable that was unset is removed again
    // rather than left with the last case's value.
    for (int i = 0; i < 2; ++i) saved[i] ? setenv(names[i], saved[i]->c_str(), 1) : unsetenv(names[i]);
}

}  // namespace
