// The replays of what the monkey found, kept in fixtures/: each plays to its end with every check
// holding, and ends where its "# expect POINTER VALUE" lines say (so that a fixture that no longer
// reaches its moment is seen, and recorded anew).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "engine/base/motion.h"
#include "harness/board/dump_difference.h"
#include "harness/game/headless_player.h"
#include "harness/monkey/monkey_checks.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> fixtureNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(VINTARO_REPLAY_FIXTURES)) {
        if (entry.path().extension() == ".replay") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

std::string fixtureText(const std::string& name) {
    std::ifstream file(fs::path(VINTARO_REPLAY_FIXTURES) / (name + ".replay"));
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The same session by a player who chose reduced motion.
std::string withReducedMotion(std::string text) {
    const std::string profile = "\nprofile\n";
    size_t at = text.find(profile);
    if (at != std::string::npos) text.insert(at + profile.size(), "  reducedmotion int 1\n");
    return text;
}

class Fixture : public testing::TestWithParam<std::string> {
protected:
    ~Fixture() override { engine::setLogSink({}); }

    // Plays the replay with the monkey's checks; its final dump.
    static sim::Json play(const std::string& text) {
        engine::setLogSink([](std::string_view) {});
        std::istringstream in(text);
        replay::HeadlessPlayer player(in);
        EXPECT_TRUE(player.ok()) << player.error() << " (a replay of another version is recorded anew)";
        if (!player.ok()) return {};
        EXPECT_EQ(sim::playChecked(player), "");
        EXPECT_EQ(player.error(), "");
        return player.finalDump();
    }
};

TEST_P(Fixture, PlaysToItsEndWithEveryCheckHolding) {
    std::string text = fixtureText(GetParam());
    sim::Json dump = play(text);
    ASSERT_FALSE(dump.is_null());

    std::istringstream lines(text);
    int expectations = 0;
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("# expect ")) continue;
        std::istringstream words(line.substr(9));
        std::string pointer, value;
        words >> pointer;
        std::getline(words >> std::ws, value);
        ++expectations;
        sim::Json::json_pointer at(pointer);
        ASSERT_TRUE(dump.contains(at)) << pointer << " is not in the final dump";
        EXPECT_EQ(dump[at], sim::Json::parse(value)) << pointer;
    }
    EXPECT_GT(expectations, 0) << "a fixture says where it ends";
}

// Reduced motion changes nothing the rules time: the session ends just the same.
TEST_P(Fixture, EndsTheSameUnderReducedMotion) {
    std::string text = fixtureText(GetParam());
    sim::Json plain = play(text);
    sim::Json reduced = play(withReducedMotion(text));
    engine::setReducedMotion(false);
    ASSERT_TRUE(reduced.contains("profile"));
    EXPECT_EQ(reduced["profile"]["reducedMotion"], true);
    reduced["profile"].erase("reducedMotion");
    EXPECT_EQ(reduced.dump(), plain.dump()) << sim::describeDifferences(plain, reduced, 20);
}

INSTANTIATE_TEST_SUITE_P(Replays, Fixture, testing::ValuesIn(fixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
