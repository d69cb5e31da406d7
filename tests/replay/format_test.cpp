// The replay file: what is written reads back the same, and a faulty or foreign file is refused
// with the line that is wrong.
#include <gtest/gtest.h>

#include <sstream>

#include "harness/replay/replay_format.h"

namespace {

using replay::Event;
using Kind = replay::Event::Kind;

replay::Header sampleHeader() {
    replay::Header header;
    header.version = replay::gameVersion();
    header.seed = 7;
    header.clock = 1700000000;
    header.level = "my levels/level12.tmx";
    header.profile = {{"usercoins", 125},
                      {"music", true},
                      {"scrollview_posy", 0.1f},
                      {"owedpurchases", std::string("")},
                      {"odd key", std::string("a \"quoted\" \\ text\nover two lines # not a comment")}};
    return header;
}

std::vector<Event> sampleEvents() {
    return {{0, Kind::Down, {360, 640.25f}, 0, 0, {}},
            {0, Kind::Up, {1.0f / 3, -0.0001f}, 0, 0, {}},
            {3, Kind::Cancel, {7, 8}, 0, 0, {}},
            {3, Kind::Press, {}, 6, 0, {}},
            {3, Kind::Release, {}, 27, 0, {}},
            {4, Kind::Background, {}, 0, 0, {}},
            {4, Kind::Foreground, {}, 0, 0, {}},
            {4, Kind::Clock, {}, 1700003600, 0, {}},
            {5, Kind::VideoAvailable, {}, 0, 0, {}},
            {5, Kind::Prop, {}, 1003, 0, {}},
            {6, Kind::BuyOk, {}, 0, 0, "org.vintaro.game.gems25.ori"},
            {6, Kind::BuyFail, {}, 0, 0, "an id with spaces"},
            {6, Kind::BuyOk, {}, 0, 0, ""},
            {7, Kind::Video, {}, -1, 0, {}},
            {7, Kind::FrameTime, {}, 0, 0.0213f, {}},
            {9, Kind::Seed, {}, 4294967295, 0, {}},
            {9, Kind::Dump, {}, 0, 0, {}}};
}

std::string sampleText() {
    std::string text = replay::headerText(sampleHeader());
    for (const Event& event : sampleEvents()) text += replay::eventLine(event);
    return text + replay::endText(12, R"({"coins": 5, "note": "# and \"quotes\""})");
}

bool sameEvent(const Event& a, const Event& b) {
    return a.frame == b.frame && a.kind == b.kind && a.point.x == b.point.x && a.point.y == b.point.y &&
           a.number == b.number && a.seconds == b.seconds && a.text == b.text;
}

TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
    std::istringstream in(sampleText());
    replay::ReplayReader reader(in);
    replay::Header header;
    ASSERT_TRUE(reader.readHeader(header)) << reader.error();
    EXPECT_EQ(header.version, replay::gameVersion());
    EXPECT_EQ(header.seed, 7u);
    EXPECT_EQ(header.clock, 1700000000);
    EXPECT_EQ(header.level, "my levels/level12.tmx");
    EXPECT_EQ(header.profile, sampleHeader().profile);

    std::vector<Event> expected = sampleEvents();
    for (const Event& wanted : expected) {
        Event read;
        ASSERT_TRUE(reader.next(read)) << reader.error();
        EXPECT_TRUE(sameEvent(read, wanted))
            << replay::eventLine(read) << " read for " << replay::eventLine(wanted);
    }
    Event extra;
    EXPECT_FALSE(reader.next(extra));
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.endFrame(), 12u);
    EXPECT_EQ(reader.endState(), R"({"coins": 5, "note": "# and \"quotes\""})");
}

TEST(ReplayFormat, APersonCanReadAndWriteIt) {
    std::istringstream in(
        "# a session by hand\n"
        "vintaro-replay 1\n"
        "version " +
        std::string(replay::gameVersion()) +
        "\n"
        "clock 5\n"
        "profile\n"
        "  usercoins int 3   # enough for nothing\n"
        "events\n"
        "\n"
        "10 press back\n"
        "10 release back\n"
        "20 buy-ok gems25.ori\n");
    replay::ReplayReader reader(in);
    replay::Header header;
    ASSERT_TRUE(reader.readHeader(header)) << reader.error();
    EXPECT_FALSE(header.seed);
    ASSERT_EQ(header.profile.size(), 1u);
    Event event;
    ASSERT_TRUE(reader.next(event));
    EXPECT_TRUE(sameEvent(event, {10, Kind::Press, {}, 6, 0, {}}));
    ASSERT_TRUE(reader.next(event));
    ASSERT_TRUE(reader.next(event));
    EXPECT_EQ(event.text, "gems25.ori");
    EXPECT_FALSE(reader.next(event));
    EXPECT_FALSE(reader.endFrame());
}

struct FaultCase {
    const char* name;
    std::string text;
    std::string error;
};

std::string withHeader(const std::string& events) {
    return "vintaro-replay 1\nversion " + std::string(replay::gameVersion()) +
           "\nclock 0\nprofile\nevents\n" + events;
}

// Test names say what a case is; its bytes say nothing.
void PrintTo(const FaultCase& value, std::ostream* out) {
    *out << value.name;
}

class ReplayFaults : public testing::TestWithParam<FaultCase> {};

TEST_P(ReplayFaults, AreRefusedWithTheirLine) {
    std::istringstream in(GetParam().text);
    replay::ReplayReader reader(in);
    replay::Header header;
    bool read = reader.readHeader(header);
    Event event;
    while (read && reader.next(event)) {
    }
    EXPECT_EQ(reader.error(), GetParam().error);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFaults,
    testing::Values(
        FaultCase{"NotAReplay", "down 1 2\n",
                  "line 1: not a replay of the game (it starts with \"vintaro-replay\")"},
        FaultCase{"AnotherFormat", "vintaro-replay 2\n",
                  "line 1: a replay of format 2; this game reads format 1"},
        FaultCase{"AnotherVersion", "vintaro-replay 1\nversion 0.0.1\n",
                  "line 2: recorded by version 0.0.1 of the game; this is version " +
                      std::string(replay::gameVersion()) + ", which plays back only its own replays"},
        FaultCase{"NoClock", "vintaro-replay 1\nversion " + std::string(replay::gameVersion()) + "\nevents\n",
                  "line 3: the header needs a version and a clock"},
        FaultCase{"BadProfileValue", "vintaro-replay 1\nprofile\n  usercoins int many\n",
                  "line 3: cannot read the profile key usercoins"},
        FaultCase{"CutShort", "vintaro-replay 1\nclock 5\n", "line 2: the replay ends before its events"},
        FaultCase{"UnknownEvent", withHeader("3 jump\n"), "line 6: unknown event \"jump\""},
        FaultCase{"MissingArgument", withHeader("3 down 5\n"), "line 6: cannot read the \"down\" event"},
        FaultCase{"NoFrame", withHeader("down 5 5\n"),
                  "line 6: an event is a frame number and what happened"},
        FaultCase{"FramesGoBack", withHeader("9 dump\n8 dump\n"), "line 7: frame 8 comes after frame 9"},
        FaultCase{"OpenQuote", withHeader("1 buy-ok \"gems\n"), "line 6: a quote is not closed"},
        FaultCase{"AfterTheEnd", withHeader("end 4\n5 dump\n"), "line 7: an event after the end"}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
