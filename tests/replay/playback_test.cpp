// A session recorded through the app driver plays back to the same end, byte for byte in the
// dump, and its playback records the same replay again.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "harness/game/app_driver.h"
#include "harness/replay/replay_player.h"
#include "tests/support/temp_folder.h"

namespace {

struct Session {
    const char* name;
    std::string script;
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
    EXPECT_TRUE(app.run(session.script)) << app.lastError();
    std::string dump = app.dump().dump();
    app.recorder().finish();
    return {std::string(app.recorder().text()), dump};
}

// Test names say what a case is; its bytes say nothing.
void PrintTo(const Session& value, std::ostream* out) {
    *out << value.name;
}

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
    EXPECT_EQ(player.divergence(), "");
    EXPECT_EQ(player.finalDump().dump(), dump);
    EXPECT_EQ(player.recordedEndState(), dump);
    player.driver().recorder().finish();
    EXPECT_EQ(std::string(player.driver().recorder().text()), replayText);
}

const std::string kToLevel =
    "until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle\ntap "
    "btn_play\n"
    "until GameFightScene\nsettle\n";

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
    record({"First", "until MainHomeScene\nsettle\nhost buy-ok gems25.ori\n"}, folder.path().string());
    Session second{
        "Second", "until MainHomeScene\nsettle\ntap btn_play\nuntil LoadingScene\nhost buy-ok gems135.ori\n"};
    auto [replayText, dump] = record(second, folder.path().string());
    EXPECT_NE(replayText.find("  usercoins int 100\n"), std::string::npos) << replayText;
    std::istringstream in(replayText);
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_EQ(player.finalDump().dump(), dump);
}

TEST_F(Playback, ASeedTheGameDrawsDifferentlyIsReported) {
    auto [replayText, dump] = record({"Level", kToLevel, std::nullopt});
    size_t seedLine = replayText.find(" seed 1700000000\n");
    ASSERT_NE(seedLine, std::string::npos) << replayText;
    replayText.replace(seedLine, 17, " seed 1700000001\n");
    std::istringstream in(replayText);
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_NE(
        player.divergence().find("seeded its random source with 1700000001, the playback with 1700000000"),
        std::string::npos)
        << player.divergence();
}

}  // namespace
