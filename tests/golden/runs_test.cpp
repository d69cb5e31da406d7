// Seeded simulator runs over real levels, each compared with its recorded final dump, so that a
// change of a rule, of the random draw or of the compiler shows up with what it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <tuple>
#include <vector>

#include "engine/base/motion.h"
#include "harness/board/dump_difference.h"
#include "harness/board/simulator.h"
#include "tests/golden/golden.h"
#include "tests/support/temp_folder.h"

namespace {

namespace fs = std::filesystem;

constexpr size_t kDifferencesShown = 30;

fs::path runsDir() {
    return golden::sourceDir() / "runs";
}

// Every runs/NAME.txt, by name.
std::vector<std::string> runNames() {
    std::vector<std::string> names;
    for (const fs::directory_entry& entry : fs::directory_iterator(runsDir())) {
        if (entry.path().extension() == ".txt") names.push_back(entry.path().stem().string());
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The command line of the run is the script's "# args:" line.
std::vector<std::string> argumentsOf(const std::string& script) {
    std::istringstream lines(script);
    for (std::string line; std::getline(lines, line);) {
        if (!line.starts_with("# args:")) continue;
        std::istringstream words(line.substr(7));
        std::vector<std::string> arguments;
        for (std::string word; words >> word;) arguments.push_back(word);
        return arguments;
    }
    return {};
}

// The dump as its file keeps it: a line per key, and a line per element of a list, so that the
// record reads well and changes line by line.
std::string formatDump(const sim::Json& dump) {
    std::string text = "{\n";
    for (auto item = dump.begin(); item != dump.end(); ++item) {
        if (item != dump.begin()) text += ",\n";
        text += "  " + sim::Json(item.key()).dump() + ": ";
        const sim::Json& value = item.value();
        if (!value.is_array() || value.empty()) {
            text += value.dump();
            continue;
        }
        text += "[\n";
        for (size_t i = 0; i < value.size(); ++i)
            text += "    " + value[i].dump() + (i + 1 < value.size() ? ",\n" : "\n");
        text += "  ]";
    }
    return text + "\n}\n";
}

// Each run also plays with reduced motion, which must change nothing the rules time.
class GoldenRun : public testing::TestWithParam<std::tuple<std::string, bool>> {
protected:
    ~GoldenRun() override { engine::setReducedMotion(false); }
};

TEST_P(GoldenRun, EndsAsRecorded) {
    const auto& [name, reducedMotion] = GetParam();
    engine::setReducedMotion(reducedMotion);
    fs::path scriptFile = runsDir() / (name + ".txt");
    fs::path recordFile = runsDir() / (name + ".json");
    std::optional<std::string> script = golden::readFile(scriptFile);
    ASSERT_TRUE(script) << "cannot read " << scriptFile;

    std::string error;
    std::optional<sim::Options> options = sim::parseOptions(argumentsOf(*script), error);
    ASSERT_TRUE(options) << scriptFile << ": its \"# args:\" line: " << error;
    if (options->assets.empty()) options->assets = VINTARO_ASSET_ROOT;
    // A profile of its own, as each run of the tool has.
    TempFolder profile;
    options->dataDir = profile.path().string();

    sim::Simulator simulator(*options);
    ASSERT_TRUE(simulator.ok()) << "the level of " << scriptFile << " cannot be read";
    if (options->start) simulator.startAndWaitForInput();
    std::istringstream in(*script);
    std::ostringstream dumps, faults;
    EXPECT_EQ(simulator.runScript(in, dumps, faults), 0) << faults.str();
    std::string now = formatDump(simulator.dump());

    if (golden::recording() && !reducedMotion) {
        ASSERT_TRUE(golden::writeFile(recordFile, now)) << "cannot write " << recordFile;
        std::printf("recorded %s\n", recordFile.string().c_str());
        return;
    }
    std::optional<std::string> recorded = golden::readFile(recordFile);
    ASSERT_TRUE(recorded) << "no record " << recordFile << "; " << golden::howToRecord("GoldenRun." + name);
    if (*recorded == now) return;

    fs::path nowFile = golden::outputDir() / (name + ".json");
    golden::writeFile(nowFile, now);
    sim::Json recordedDump = sim::Json::parse(*recorded, nullptr, false);
    ADD_FAILURE() << "run " << name
                  << " ended otherwise than recorded (cells[row][column], row 0 at the bottom):\n"
                  << (recordedDump.is_discarded()
                          ? "  the record is not JSON\n"
                          : sim::describeDifferences(recordedDump, sim::Json::parse(now), kDifferencesShown))
                  << "whole dumps: diff -u " << recordFile.string() << " " << nowFile.string() << "\n"
                  << golden::howToRecord("GoldenRun." + name);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRun, testing::Combine(testing::ValuesIn(runNames()), testing::Bool()),
                         [](const testing::TestParamInfo<std::tuple<std::string, bool>>& info) {
                             return std::get<0>(info.param) +
                                    (std::get<1>(info.param) ? "_reducedMotion" : "");
                         });

}  // namespace
