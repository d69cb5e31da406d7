// A session recorded through the app driver plays back to the same end, byte for byte in the
// dump, and its playback records the same replay again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/version.h"
#include "engine/scene/director.h"
#include "harness/game/app_driver.h"
#include "harness/game/headless_player.h"
#include "harness/replay/replay_recorder.h"
#include "tests/support/temp_folder.h"

namespace {

// Records a script through the app driver, then feeds the replay text to a headless player and
// compares where both end. record() returns the replay and the final dump. The parameterized cases
// play a replay back unchanged, while the others alter what surrounds it: the profile folder, the
// seed line or the level name. Where two replay texts are compared, both recorders are finished
// first.
struct Session {
    const char* name;
    std::string script;
    // Left empty, the game seeds itself. With the clock at 1700000000 the replay then carries
    // "seed 1700000000", which the seed test below looks for.
    std::optional<uint32_t> seed = 1;
    std::optional<std::time_t> clock = 1700000000;
};

// Records the script's session over a fresh profile; its replay, and the dump it ended with.
std::pair<std::string, std::string> record(const Session& session, const std::string& dataDir = {}) {
    sim::Options options;
    options.seed = session.seed;
    options.clock = session.clock;
    options.dataDir = dataDir;
    sim::AppDriver app(options);
    // EXPECT, because gtest's ASSERT macros work only in functions that return void.
    EXPECT_TRUE(app.run(session.script)) << app.lastError();
    std::string dump = app.dump().dump();
    app.recorder().finish();
    // The text is copied out because the app, through which the recorder is reached, is destroyed
    // on return.
    return {std::string(app.recorder().text()), dump};
}

// Test names say what a case is; its bytes say nothing.
void PrintTo(const Session& value, std::ostream* out) {
    *out << value.name;
}

// Also serves the plain TEST_F cases below. Those have no parameter, so GetParam() must not be
// called in them or in the constructor.
class Playback : public testing::TestWithParam<Session> {
protected:
    Playback() {
        engine::setLogSink([](std::string_view) {});
    }
    ~Playback() override { engine::setLogSink({}); }
};

TEST_P(Playback, EndsInTheSameStateAndRecordsTheSameReplay) {
    auto [replayText, dump] = record(GetParam());
    std::istringstream in(replayText);
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.ok()) << player.error();
    ASSERT_TRUE(player.playAll()) << player.error();
    // Checked apart from playAll(), which can return true although the playback diverged, as the
    // changed seed below shows.
    EXPECT_EQ(player.divergence(), "");
    EXPECT_EQ(player.finalDump().dump(), dump);
    // The end state stored in the replay must equal the dump too, so the recorded end and the
    // played one are each held against the session itself.
    EXPECT_EQ(player.recordedEndState(), dump);
    // The player drives an app with a recorder of its own, which has been recording the playback.
    // It is finished as in record() so that the two texts can match.
    player.driver().recorder().finish();
    EXPECT_EQ(std::string(player.driver().recorder().text()), replayText);
}

// Ends in a newline so that a case can append its own commands directly.
const std::string kToLevel =
    "until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle\ntap "
    "btn_play\n"
    "until GameFightScene\nsettle\n";

// The last argument names each test after its case, so the names must be unique and made of
// letters, digits and underscores only. Every case but the last keeps the fixed seed and clock.
INSTANTIATE_TEST_SUITE_P(
    Sessions, Playback,
    testing::Values(
        Session{"StartUp", "settle\n"},
        Session{"SwapsInALevel",
                kToLevel + "swap 3 3 up\nsettle\nswap 1 1 right\nwait 2\ntouch 2 2\nsettle\n"},
        Session{"DragsAndTaps",
                kToLevel + "drag 100 300 400 900 0.4\ntap 5 5\ndrag 360 640 360 500 0\nsettle\n"},
        Session{"PauseAndBack",
                kToLevel + "key back\nsettle\ntap btn_sound\nkey back\nsettle\nkey back\nsettle\n"},
        Session{"HostAnswers",
                kToLevel + "host buy-ok gems25.ori\nhost buy-fail gems135.ori\nhost video 1\n"
                           "host video-available no\nhost buy-ok 5moves\nhost buy-ok nonsense\nsettle\n"},
        Session{"AnswersThatWaitForTheForeground",
                kToLevel + "background\nhost buy-ok gems25.ori\nwait 3\nforeground\nwait 1\nsettle\n"},
        Session{"AutoApproval", kToLevel + "host auto approve\nprop 1001\ntouch 3 3\nsettle\n"},
        Session{"TheClockMoves", "clock 1800000000\nsettle\nclock 1800086400\n" + kToLevel},
        Session{"TheClockRunsAndNoSeedIsSet", kToLevel + "swap 2 2 up\nsettle\n", std::nullopt,
                std::nullopt}),
    [](const testing::TestParamInfo<Session>& info) { return info.param.name; });

TEST_F(Playback, StartsFromTheProfileTheSessionFound) {
    TempFolder folder;
    // Run only for the profile it leaves in the folder; the returned replay and dump are dropped.
    record({"First", "until MainHomeScene\nsettle\nhost buy-ok gems25.ori\n"}, folder.path().string());
    Session second{
        "Second", "until MainHomeScene\nsettle\ntap btn_play\nuntil LoadingScene\nhost buy-ok gems135.ori\n"};
    auto [replayText, dump] = record(second, folder.path().string());
    EXPECT_NE(replayText.find("  usercoins int 100\n"), std::string::npos) << replayText;
    std::istringstream in(replayText);
    // The player is not given the folder, so an equal end shows that the starting profile came
    // from the replay text.
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_EQ(player.finalDump().dump(), dump);
}

TEST_F(Playback, ASeedTheGameDrawsDifferentlyIsReported) {
    auto [replayText, dump] = record({"Level", kToLevel, std::nullopt});
    size_t seedLine = replayText.find(" seed 1700000000\n");
    ASSERT_NE(seedLine, std::string::npos) << replayText;
    // 17 is the length of the text searched for: a space, "seed", a space, ten digits and the
    // newline. The clock in the replay stays as it was, so the playback still draws 1700000000 and
    // disagrees with the edited line.
    replayText.replace(seedLine, 17, " seed 1700000001\n");
    std::istringstream in(replayText);
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_NE(
        player.divergence().find("seeded its random source with 1700000001, the playback with 1700000000"),
        std::string::npos)
        << player.divergence();
}

// A replay names its level file by name only, and opens nothing but that file beside it or in the
// level folder.
TEST_F(Playback, ALevelFileIsLookedForBesideTheReplayThenInTheLevelFolder) {
    // The smallest replay these checks need: an empty profile, no events and an end at frame 3,
    // with only the level name varying.
    auto naming = [](const std::string& level) {
        return "vintaro-replay 1\nversion " + std::string(engine::version()) + "\nclock 1700000000\nlevel " +
               level + "\nprofile\nevents\nend 3\n";
    };
    TempFolder folder;
    {
        std::istringstream in(naming("level3.tmx"));
        replay::HeadlessPlayer player(in);
        ASSERT_TRUE(player.ok()) << player.error();
        EXPECT_TRUE(player.playAll()) << player.error();
        std::optional<std::string> level3 =
            engine::Director::instance().fileUtils().fullPath("map/level3.tmx");
        ASSERT_TRUE(level3);
        // The copy gets a name the level folder does not have, so it can be found only through the
        // folder handed to the player.
        std::filesystem::copy_file(*level3, folder.path() / "mine.tmx");
    }
    {
        std::istringstream in(naming("mine.tmx"));
        replay::HeadlessPlayer player(in, {}, folder.path());
        ASSERT_TRUE(player.ok()) << player.error();
        EXPECT_TRUE(player.playAll()) << player.error();
    }
    std::istringstream in(naming("mine.tmx"));
    // The same text without that folder already fails in the constructor, before anything is
    // played.
    replay::HeadlessPlayer player(in);
    EXPECT_FALSE(player.ok());
    EXPECT_EQ(player.error(), "the level file mine.tmx is neither beside the replay nor in the level folder");

    // The window's session of a level file elsewhere names only the file.
    replay::Recorder recorder;
    // The folder part, with its space, must be gone: the newlines around the searched text make
    // the name the whole rest of the line.
    recorder.begin("my levels/level12.tmx");
    EXPECT_NE(recorder.text().find("\nlevel level12.tmx\n"), std::string::npos) << recorder.text();
}

}  // namespace
