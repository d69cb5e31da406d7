// Seeded simulator runs over real levels, each compared with its recorded final dump, so that a
// change of a rule, of the random draw or of the compiler shows up with what it changed.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

#include "tests/golden/golden.h"
#include "tests/support/temp_folder.h"
#include "tools/sim/simulator.h"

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

// A report's name, to tell which one a path points into.
std::string nameOf(const sim::Json& element) {
    if (!element.is_object() || !element.contains("name") || !element["name"].is_string()) return "";
    return "(" + element["name"].get<std::string>() + ")";
}

// One line per value that differs, by its path in the dump: "/cells/3/4/type: 2 recorded, 5 now".
void listDifferences(const sim::Json& recorded, const sim::Json& now, const std::string& path,
                     std::vector<std::string>& lines) {
    if (recorded.type() == now.type() && recorded.is_object()) {
        for (const auto& item : recorded.items()) {
            std::string at = path + "/" + item.key();
            if (now.contains(item.key())) {
                listDifferences(item.value(), now[item.key()], at, lines);
            } else {
                lines.push_back(at + ": " + item.value().dump() + " recorded, missing now");
            }
        }
        for (const auto& item : now.items()) {
            if (!recorded.contains(item.key()))
                lines.push_back(path + "/" + item.key() + ": not recorded, " + item.value().dump() + " now");
        }
    } else if (recorded.type() == now.type() && recorded.is_array()) {
        for (size_t i = 0; i < std::max(recorded.size(), now.size()); ++i) {
            std::string at =
                path + "/" + std::to_string(i) + nameOf(i < recorded.size() ? recorded[i] : now[i]);
            if (i >= now.size()) {
                lines.push_back(at + ": " + recorded[i].dump() + " recorded, missing now");
            } else if (i >= recorded.size()) {
                lines.push_back(at + ": not recorded, " + now[i].dump() + " now");
            } else {
                listDifferences(recorded[i], now[i], at, lines);
            }
        }
    } else if (recorded != now) {
        lines.push_back(path + ": " + recorded.dump() + " recorded, " + now.dump() + " now");
    }
}

std::string describeDifferences(const sim::Json& recorded, const sim::Json& now) {
    std::vector<std::string> lines;
    listDifferences(recorded, now, "", lines);
    if (lines.empty()) return "the same values, in another key order\n";
    std::string text;
    for (size_t i = 0; i < std::min(lines.size(), kDifferencesShown); ++i) text += "  " + lines[i] + "\n";
    if (lines.size() > kDifferencesShown)
        text += "  ... and " + std::to_string(lines.size() - kDifferencesShown) + " more\n";
    return text;
}

class GoldenRun : public testing::TestWithParam<std::string> {};

TEST_P(GoldenRun, EndsAsRecorded) {
    const std::string& name = GetParam();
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

    if (golden::recording()) {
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
                  << (recordedDump.is_discarded() ? "  the record is not JSON\n"
                                                  : describeDifferences(recordedDump, sim::Json::parse(now)))
                  << "whole dumps: diff -u " << recordFile.string() << " " << nowFile.string() << "\n"
                  << golden::howToRecord("GoldenRun." + name);
}

INSTANTIATE_TEST_SUITE_P(Runs, GoldenRun, testing::ValuesIn(runNames()),
                         [](const testing::TestParamInfo<std::string>& info) { return info.param; });

}  // namespace
