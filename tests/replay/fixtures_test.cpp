// The replays of what the monkey found, kept in fixtures/: each plays to its end with every check
// holding, and ends where its "# expect POINTER VALUE" lines say (so that a fixture that no longer
// reaches its moment is seen, and recorded anew).
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "harness/monkey/monkey_checks.h"
#include "harness/replay/replay_player.h"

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

class Fixture : public testing::TestWithParam<std::string> {};

TEST_P(Fixture, PlaysToItsEndWithEveryCheckHolding) {
    std::ifstream file(fs::path(VINTARO_REPLAY_FIXTURES) / (GetParam() + ".replay"));
    std::stringstream text;
    text << file.rdbuf();
    engine::setLogSink([](std::string_view) {});
    std::istringstream in(text.str());
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.ok()) << player.error() << " (a replay of another version is recorded anew)";
    EXPECT_EQ(sim::playChecked(player), "");
    EXPECT_EQ(player.error(), "");
    sim::Json dump = player.finalDump();
    engine::setLogSink({});

    std::istringstream lines(text.str());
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

INSTANTIATE_TEST_SUITE_P(Replays, Fixture, testing::ValuesIn(fixtureNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
