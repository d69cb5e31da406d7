// What the window's replays stand on, tested without a window: the folder of the player's
// sessions, the engine's and the bridge's listeners, the audio player that records and plays, and
// a replay played a frame at a time as the window plays it.
#include <gtest/gtest.h>

#include <ctime>
#include <fstream>
#include <sstream>

#include "engine/audio/recording_audio.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"
#include "game/host/host_bridge.h"
#include "harness/game/headless_player.h"
#include "harness/replay/replay_files.h"
#include "harness/replay/replay_player.h"
#include "tests/support/own_mounts.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// Makes session files in temporary folders, sends calls through the audio player and the listeners
// to see what arrives, and steps a replay with playFrame() to compare its end with that of
// playAll(). Several tests change state shared by the whole process, such as environment
// variables, the log sink and the listeners, and set it back as their last steps; a new test here
// has to do the same, or later tests inherit its changes.
TEST(PlayerReplayFolder, FollowsTheStateHomeOfTheDesktop) {
    // Copied into strings, since the pointers from getenv may not survive the setenv calls below.
    std::string state = std::getenv("XDG_STATE_HOME") ? std::getenv("XDG_STATE_HOME") : "";
    std::string home = std::getenv("HOME") ? std::getenv("HOME") : "";
    setenv("XDG_STATE_HOME", "/somewhere/state", 1);
    EXPECT_EQ(replay::playerReplayFolder(), "/somewhere/state/vintaro/replays");
    // The XDG base directory rules have a relative path ignored, so the folder falls back to
    // .local/state under HOME.
    setenv("XDG_STATE_HOME", "relative/state", 1);
    setenv("HOME", "/home/player", 1);
    EXPECT_EQ(replay::playerReplayFolder(), "/home/player/.local/state/vintaro/replays");
    // Unset and empty both read as empty above, and both end as unset here.
    state.empty() ? unsetenv("XDG_STATE_HOME") : setenv("XDG_STATE_HOME", state.c_str(), 1);
    setenv("HOME", home.c_str(), 1);
}

// The limit counts the file being made. With a limit of 3 and sessions 0 to 6 made before, the
// next call leaves only sessions 5 and 6 beside the new file. A file that is not a session neither
// counts nor is removed.
TEST(PlayerReplayFolder, KeepsTheLastSessionsAndLeavesOtherFiles) {
    TempFolder folder;
    fs::path sessions = folder.path() / "replays";
    std::string error;
    std::vector<fs::path> made;
    for (int session = 0; session < 7; ++session) {
        fs::path file = replay::newSessionFile(sessions, 3, error);
        ASSERT_FALSE(file.empty()) << error;
        std::ofstream(file) << "session " << session;
        // Sessions are told apart by when they were written.
        fs::last_write_time(file, fs::file_time_type::clock::now() + std::chrono::seconds(session));
        made.push_back(file);
    }
    std::ofstream(sessions / "notes.txt") << "mine";
    fs::path next = replay::newSessionFile(sessions, 3, error);
    std::vector<fs::path> left;
    for (const fs::directory_entry& entry : fs::directory_iterator(sessions)) left.push_back(entry.path());
    // A directory is listed in no particular order, so both lists are sorted before they are
    // compared.
    std::sort(left.begin(), left.end());
    std::vector<fs::path> expected = {made[5], made[6], next, sessions / "notes.txt"};
    std::sort(expected.begin(), expected.end());
    EXPECT_EQ(left, expected);
    EXPECT_EQ(next.parent_path(), sessions);
    // The call creates the file, empty, and does not merely return a free name.
    EXPECT_EQ(fs::file_size(next), 0u);
}

// Links under the names a session would take now: each is passed over, nothing is made or
// written where they point, and the session gets a regular file of its own.
TEST(PlayerReplayFolder, ANameTakenByALinkIsPassedOver) {
    TempFolder folder;
    std::time_t now = std::time(nullptr);
    // Three seconds are covered in case the clock ticks on between here and the call.
    for (std::time_t second = now; second < now + 3; ++second) {
        std::tm utc{};
        gmtime_r(&second, &utc);
        char stamp[32];
        // The stamp is in UTC and takes 15 characters, eight for the date, a dash and six for the
        // time, so it fits the buffer with its terminator.
        std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &utc);
        // The target does not exist. Opening such a link for writing would create it, which the
        // last check would notice.
        fs::create_symlink(folder.path() / "elsewhere",
                           folder.path() / ("session-" + std::string(stamp) + ".replay"));
    }
    std::string error;
    // The limit of 10 is well above the three links, so the new file needs none of them cleared
    // away.
    fs::path file = replay::newSessionFile(folder.path(), 10, error);
    ASSERT_FALSE(file.empty()) << error;
    // symlink_status does not follow links, so a link returned as the session's file would show as
    // one.
    EXPECT_EQ(fs::symlink_status(file).type(), fs::file_type::regular);
    EXPECT_FALSE(fs::exists(folder.path() / "elsewhere"));
}

TEST(PlayerReplayFolder, ThatCannotBeMadeIsSaid) {
    TempFolder folder;
    // A regular file in the place of a parent folder stops the creation even for root, whom
    // permissions would not hold back.
    std::ofstream(folder.path() / "file") << "in the way";
    std::string error;
    EXPECT_TRUE(replay::newSessionFile(folder.path() / "file" / "replays", 3, error).empty());
    EXPECT_NE(error.find("cannot make the folder"), std::string::npos) << error;
}

// The reason is the one that kept the folder from being made, not that it is missing since.
TEST(PlayerReplayFolder, ThatCannotBeMadeNamesItsReason) {
    TempFolder folder;
    runWithOwnMounts([&] {
        setReadOnly(folder.path(), true);
        std::string error;
        EXPECT_TRUE(replay::newSessionFile(folder.path() / "replays", 3, error).empty());
        EXPECT_EQ(error, "cannot make the folder " + (folder.path() / "replays").string() +
                             ": Read-only file system");
        // This folder exists already, so here it is the session file that cannot be made; the
        // system's reason must come through just the same.
        EXPECT_TRUE(replay::newSessionFile(folder.path(), 3, error).empty());
        EXPECT_NE(error.find(": Read-only file system"), std::string::npos) << error;
    });
}

TEST(RecordingAudio, PlaysThroughAnotherPlayerAndAnswersFromItsOwnRecord) {
    auto inner = std::make_unique<engine::RecordingAudio>();
    // Ownership of the inner player moves into audio on the next line, so this pointer is good
    // only while audio lives.
    engine::RecordingAudio* heard = inner.get();
    engine::RecordingAudio audio(true, std::move(inner));
    audio.playMusic("ogg/1.ogg", true);
    audio.playEffect("ogg/3.ogg", false, 1, 0, 1);
    audio.pauseMusic();
    // Resumed behind the outer player's back: the inner record gains a fourth call, so only its
    // first three are compared, and the outer player must still answer that the music is paused.
    heard->resumeMusic();
    EXPECT_EQ(std::vector<std::string>(heard->calls().begin(), heard->calls().begin() + 3), audio.calls());
    EXPECT_FALSE(audio.isMusicPlaying());
}

TEST(Listeners, HearEveryInputAndAnswerBeforeTheGame) {
    engine::setLogSink([](std::string_view) {});
    std::vector<std::string> heard;
    engine::EventDispatcher& events = engine::Director::instance().eventDispatcher();
    // Both listeners hold references to the local list, so they have to be cleared before the test
    // returns.
    events.onInput = [&](engine::EventDispatcher::Input input, engine::Vec2 at, int key) {
        heard.push_back(std::to_string(static_cast<int>(input)) + " " + std::to_string(int(at.x)) + " " +
                        std::to_string(key));
    };
    hostcallback::setAnswerListener([&](hostcallback::Answer answer, const std::string& id, int result) {
        heard.push_back("answer " + std::to_string(static_cast<int>(answer)) + " " + id + " " +
                        std::to_string(result));
    });
    events.dispatchTouchBegan({5, 6});
    events.dispatchTouchMoved({7, 6});
    events.dispatchTouchEnded({8, 6});
    events.dispatchTouchCancelled({9, 6});
    events.dispatchKeyPressed(6);
    events.dispatchKeyReleased(6);
    hostcallback::buyItemOk("a.b");
    hostcallback::buyItemFail("c");
    hostcallback::onVideoCompleteCallBack(2);
    events.onInput = nullptr;
    hostcallback::setAnswerListener(nullptr);
    engine::setLogSink({});
    // Inputs read as kind, x and key: "1 7 0" is a move to x 7 with no key, "4 0 6" a press of key
    // 6 with no position. Answers read as kind, id and result; the video answer has an empty id,
    // hence the two spaces in "answer 2  2".
    EXPECT_EQ(heard, (std::vector<std::string>{"0 5 0", "1 7 0", "2 8 0", "3 9 0", "4 0 6", "5 0 6",
                                               "answer 0 a.b 0", "answer 1 c 0", "answer 2  2"}));
}

TEST(ReplayPlayer, FrameByFrameEndsAsEventByEvent) {
    engine::setLogSink([](std::string_view) {});
    std::string replayText, dump;
    {
        sim::Options options;
        options.seed = 4;
        options.clock = 1700000000;
        sim::AppDriver app(options);
        ASSERT_TRUE(app.run(
            "until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\n"
            "settle\ntap btn_play\nuntil GameFightScene\nsettle\nswap 3 3 up\nhost buy-ok gems25.ori\n"
            "background\nwait 1\nforeground\nsettle"))
            << app.lastError();
        dump = app.dump().dump();
        app.recorder().finish();
        replayText = app.recorder().text();
    }
    // A frame time of the window's from frame 100 on, before the first event after it.
    std::istringstream lines(replayText);
    std::string withFrameTime;
    bool inserted = false, inEvents = false;
    for (std::string line; std::getline(lines, line);) {
        // An event line opens with its frame number, and stoull stops at the first character after
        // it. With events at frames 80 and 130, the new line goes before 130; with none from 100
        // on, it goes before the end line. "end" is tested first because stoull would throw on it.
        if (inEvents && !inserted && (std::isdigit(line[0]) || line.starts_with("end")) &&
            (line.starts_with("end") || std::stoull(line) >= 100)) {
            // 0.03125 is 1/32, which binary floating point holds exactly, so reading it from text
            // adds no rounding.
            withFrameTime += "100 dt 0.03125\n";
            inserted = true;
        }
        // Set after the check, so header lines and the "events" line itself are never taken for
        // events.
        inEvents = inEvents || line == "events";
        withFrameTime += line + "\n";
    }
    replayText = withFrameTime;
    std::istringstream in(replayText);
    replay::ReplayPlayer player(in);
    ASSERT_TRUE(player.readHeader()) << player.error();
    TempFolder folder;
    // Stands between reading the header, which it needs, and making the app, which gets the same
    // folder as its data folder.
    replay::prepareGame(player.header(), folder.path());
    sim::Options options;
    options.dataDir = folder.path().string();
    options.seed = player.header().seed;
    options.clock = player.header().clock;
    sim::AppDriver app(options);
    // A frame at a time, as the window plays a replay.
    replay::DriverTarget target(app);
    player.attach(target);
    // The end of the loop does not say why it ended, so the error and the frame count are checked
    // after it.
    while (player.playFrame()) {
    }
    EXPECT_EQ(player.error(), "");
    EXPECT_EQ(player.frames(), player.endFrame());
    std::istringstream again(replayText);
    replay::HeadlessPlayer byEvents(again);
    ASSERT_TRUE(byEvents.playAll()) << byEvents.error();
    EXPECT_EQ(player.finalDump().dump(), byEvents.finalDump().dump());
    // If both ways of playing ignored the inserted line, they would still agree with each other;
    // the difference from the recorded dump shows that it took effect.
    EXPECT_NE(player.finalDump().dump(), dump) << "the frame time of the window changes the end";
    engine::setLogSink({});
}

}  // namespace
