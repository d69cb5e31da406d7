// The replay file: what is written reads back the same, and a faulty or foreign file is refused
// with the line that is wrong.
#include <gtest/gtest.h>

#include <sstream>

#include "engine/base/version.h"
#include "harness/replay/replay_format.h"

namespace {

using replay::Event;
using Kind = replay::Event::Kind;

// The values cover an int, a bool, a float, an empty string and a string that needs escaping, with
// quotes, a backslash, a line break and a # in it. One key and the level name hold a space, so
// names need the same care as values. The version is the running one, since a replay of another
// version is refused.
replay::Header sampleHeader() {
    replay::Header header;
    header.version = engine::version();
    header.seed = 7;
    header.clock = 1700000000;
    header.level = "my level12.tmx";
    // 0.1f has no exact binary value, so the profile compares equal after reading only if the text
    // carries enough digits to bring back the very same float.
    header.profile = {{"usercoins", 125},
                      {"music", true},
                      {"scrollview_posy", 0.1f},
                      {"owedpurchases", std::string("")},
                      {"odd key", std::string("a \"quoted\" \\ text\nover two lines # not a comment")}};
    return header;
}

// Each entry gives frame, kind, point, number, seconds and text, in that order; what a kind does
// not use stays zero or empty. Frames may repeat but never fall, because the reader refuses a
// frame lower than the one before it. The values sit at awkward places: 1/3 and -0.0001 for
// points, -1 for a video result, 4294967295 as the largest seed, an id with spaces and an empty
// id.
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

// Puts a whole replay together in the order the reader expects: header, one line for each event,
// then the end with its state. The end frame, 12, is past the last event at frame 9, as an end
// before its events is refused. The state holds a # and escaped quotes, which have to survive as
// part of the text and not start a comment.
std::string sampleText() {
    std::string text = replay::headerText(sampleHeader());
    for (const Event& event : sampleEvents()) text += replay::eventLine(event);
    return text + replay::endText(12, R"({"coins": 5, "note": "# and \"quotes\""})");
}

// Compares floats with == and no tolerance: a coordinate or frame time rounded in the file would
// play back a slightly different session, so even a small loss has to fail the test.
bool sameEvent(const Event& a, const Event& b) {
    return a.frame == b.frame && a.kind == b.kind && a.point.x == b.point.x && a.point.y == b.point.y &&
           a.number == b.number && a.seconds == b.seconds && a.text == b.text;
}

// Reads in the only order the format has: the header, the events one by one, then the end frame
// and state, which are asked for once the events have run out.
TEST(ReplayFormat, WhatIsWrittenReadsBackTheSame) {
    std::istringstream in(sampleText());
    replay::ReplayReader reader(in);
    replay::Header header;
    ASSERT_TRUE(reader.readHeader(header)) << reader.error();
    EXPECT_EQ(header.version, engine::version());
    EXPECT_EQ(header.seed, 7u);
    EXPECT_EQ(header.clock, 1700000000);
    EXPECT_EQ(header.level, "my level12.tmx");
    EXPECT_EQ(header.profile, sampleHeader().profile);

    std::vector<Event> expected = sampleEvents();
    for (const Event& wanted : expected) {
        Event read;
        // An event that cannot be read stops the test, as there is nothing to compare; one that
        // reads differently only fails, so the later ones are still compared.
        ASSERT_TRUE(reader.next(read)) << reader.error();
        EXPECT_TRUE(sameEvent(read, wanted))
            << replay::eventLine(read) << " read for " << replay::eventLine(wanted);
    }
    Event extra;
    // next() returns false at the end and at a fault alike, so the empty error() below is what
    // shows that the file was read through.
    EXPECT_FALSE(reader.next(extra));
    EXPECT_EQ(reader.error(), "");
    EXPECT_EQ(reader.endFrame(), 12u);
    EXPECT_EQ(reader.endState(), R"({"coins": 5, "note": "# and \"quotes\""})");
}

// Shows what a written file may do that the recorder's sample does not show: open with a comment,
// indent a profile line and end it with a comment, leave an empty line among the events, name a
// key by word, and leave out the seed, the level and the end.
TEST(ReplayFormat, APersonCanReadAndWriteIt) {
    std::istringstream in(
        "# a session by hand\n"
        "vintaro-replay 1\n"
        "version " +
        std::string(engine::version()) +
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
    // There is no seed line here, and the header is still accepted: it needs a version and a
    // clock.
    EXPECT_FALSE(header.seed);
    ASSERT_EQ(header.profile.size(), 1u);
    Event event;
    ASSERT_TRUE(reader.next(event));
    // The word "back" reads as key number 6, the number a recorded press carries. The release
    // after it is only stepped over.
    EXPECT_TRUE(sameEvent(event, {10, Kind::Press, {}, 6, 0, {}}));
    ASSERT_TRUE(reader.next(event));
    ASSERT_TRUE(reader.next(event));
    EXPECT_EQ(event.text, "gems25.ori");
    EXPECT_FALSE(reader.next(event));
    // With no end line the events simply run out, and there is no end frame to report.
    EXPECT_FALSE(reader.endFrame());
}

// The text is a complete replay file and the error is the complete message with its line number,
// compared for equality. Rewording a message in the reader therefore means changing it here too.
struct FaultCase {
    const char* name;
    std::string text;
    std::string error;
};

std::string withHeader(const std::string& events) {
    return "vintaro-replay 1\nversion " + std::string(engine::version()) + "\nclock 0\nprofile\nevents\n" +
           events;
}

// Both bounds are tested from outside: -0.01 is below 0 and 0.10001 just above 0.1. Infinity and
// nan get the same message.
const std::string kFrameTimes = "\"dt\" takes seconds from 0 to 0.1, the longest frame the game is given";
// 365 days of 86400 seconds at 60 frames make 1892160000. The case FramePastAYear uses the next
// frame, 1892160001.
const std::string kLastFrame = "1892160000 (a year at 60 frames a second)";
const std::string kPoints = "\"down\" takes a point, each coordinate a number within 1000000";
// Ends with "not " because each case adds the refused name in quotes.
const std::string kLevels =
    "a replay names its level by number, or by the name of a file beside it or in the level folder, not ";

// Test names say what a case is; its bytes say nothing.
void PrintTo(const FaultCase& value, std::ostream* out) {
    *out << value.name;
}

class ReplayFaults : public testing::TestWithParam<FaultCase> {};

// The header is not asserted, because some cases are meant to fail there; then the loop is skipped
// and error() already holds the message. Otherwise events are read until next() meets the fault. A
// fault that the reader lets through leaves another error, or none, and fails the comparison.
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

// Several header cases leave out the version or the clock: their fault is reported on its own
// line, before the reader gets as far as asking whether both were given. The name of a case
// becomes part of its test's name, so it has to be unique and made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(
    Cases, ReplayFaults,
    testing::Values(
        FaultCase{"NotAReplay", "down 1 2\n",
                  "line 1: not a replay of the game (it starts with \"vintaro-replay\")"},
        FaultCase{"AnotherFormat", "vintaro-replay 2\n",
                  "line 1: a replay of format 2; this game reads format 1"},
        FaultCase{"AnotherVersion", "vintaro-replay 1\nversion 0.0.1\n",
                  "line 2: recorded by version 0.0.1 of the game; this is version " +
                      std::string(engine::version()) + ", which plays back only its own replays"},
        FaultCase{"NoClock", "vintaro-replay 1\nversion " + std::string(engine::version()) + "\nevents\n",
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
        FaultCase{"AfterTheEnd", withHeader("end 4\n5 dump\n"), "line 7: an event after the end"},
        // What the window can never have recorded: a playback of it would never end.
        FaultCase{"InfiniteFrameTime", withHeader("3 dt inf\n"), "line 6: " + kFrameTimes},
        FaultCase{"LongFrameTime", withHeader("3 dt 100000\n"), "line 6: " + kFrameTimes},
        FaultCase{"FrameTimeJustTooLong", withHeader("3 dt 0.10001\n"), "line 6: " + kFrameTimes},
        FaultCase{"NoFrameTime", withHeader("3 dt nan\n"), "line 6: " + kFrameTimes},
        FaultCase{"NegativeFrameTime", withHeader("3 dt -0.01\n"), "line 6: " + kFrameTimes},
        FaultCase{"LastFrame", withHeader("end 18446744073709551615\n"),
                  "line 6: the end is past the last frame a session can have, " + kLastFrame},
        FaultCase{
            "FrameNearTheMaximum", withHeader("18446744073709551614 dump\n"),
            "line 6: frame 18446744073709551614 is past the last frame a session can have, " + kLastFrame},
        FaultCase{"FramePastAYear", withHeader("1892160001 dump\n"),
                  "line 6: frame 1892160001 is past the last frame a session can have, " + kLastFrame},
        FaultCase{"EndBeforeItsEvents", withHeader("9 dump\nend 4\n"),
                  "line 7: the end, frame 4, comes before frame 9"},
        FaultCase{"InfinitePoint", withHeader("3 down inf 5\n"), "line 6: " + kPoints},
        FaultCase{"NoPoint", withHeader("3 down 5 nan\n"), "line 6: " + kPoints},
        FaultCase{"FarPoint", withHeader("3 down 1e30 5\n"), "line 6: " + kPoints},
        FaultCase{"NegativeClock", withHeader("3 clock -5\n"), "line 6: \"clock\" takes 0 to 253402300799"},
        FaultCase{"ClockPastTheCalendar", withHeader("3 clock 99999999999999\n"),
                  "line 6: \"clock\" takes 0 to 253402300799"},
        FaultCase{"HeaderClockPastTheCalendar", "vintaro-replay 1\nclock 99999999999999\n",
                  "line 2: cannot read \"clock 99999999999999\" in the header"},
        FaultCase{"SeedTooLarge", withHeader("3 seed 4294967296\n"),
                  "line 6: \"seed\" takes 0 to 4294967295"},
        FaultCase{"NegativeKey", withHeader("3 press -1\n"),
                  "line 6: \"press\" takes back or a key code, 0 to 2147483647"},
        FaultCase{"VideoResultPastAnInt", withHeader("3 video 99999999999\n"),
                  "line 6: \"video\" takes -2147483648 to 2147483647"},
        // Outside text: no line without an end fills the memory, no stack overflows on a deep state,
        // and no byte of the file reaches the terminal as it is.
        FaultCase{"EndlessLine", withHeader(std::string(2 << 20, '0')), "line 6: longer than 1048576 bytes"},
        FaultCase{"DeepState",
                  withHeader("state " + std::string(100000, '[') + std::string(100000, ']') + "\n"),
                  "line 6: the state is nested too deeply"},
        FaultCase{"TerminalControls", withHeader("3 \x1b]0;owned\x07\x1b[2J\n"),
                  "line 6: unknown event \"\\x1B]0;owned\\x07\\x1B[2J\""},
        // A level by number or by a file's name, never a path to another file.
        FaultCase{"LevelElsewhere", "vintaro-replay 1\nlevel ../../../../etc/shadow\n",
                  "line 2: " + kLevels + "\"../../../../etc/shadow\""},
        FaultCase{"LevelByFullPath", "vintaro-replay 1\nlevel /etc/passwd\n",
                  "line 2: " + kLevels + "\"/etc/passwd\""},
        FaultCase{"LevelInAFolder", "vintaro-replay 1\nlevel maps\\level3.tmx\n",
                  "line 2: " + kLevels + "\"maps\\level3.tmx\""},
        FaultCase{"LevelUp", "vintaro-replay 1\nlevel ..\n", "line 2: " + kLevels + "\"..\""}),
    [](const testing::TestParamInfo<FaultCase>& info) { return info.param.name; });

}  // namespace
