// `vintaro-sim --app` itself: a script file, its dumps, faulty lines, and a second start over the
// same profile folder.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "game/host/host.h"
#include "harness/board/simulator.h"
#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

namespace {

using sim::Json;

// Runs the simulator binary as a separate process and keeps its exit status, the dumps from
// standard output and the text from standard error. runTool() writes the script into the test's
// folder, so a second run there replaces the script, while a profile folder named in the arguments
// carries over.
struct ToolRun {
    int status;
    std::vector<Json> dumps;
    std::string errors;
};

ToolRun runTool(const TempFolder& folder, const std::string& script, const std::string& arguments) {
    std::filesystem::path file = folder.path() / "script.txt", errors = folder.path() / "errors.txt";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the command starts.
    std::ofstream(file) << script;
    std::string command = std::string(VINTARO_SIM_BINARY) + " --app --script " + file.string() + " " +
                          arguments + " 2>" + errors.string();
    ToolRun run{};
    std::istringstream lines(commandOutput(command, run.status));
    // Standard output must hold one whole JSON value per line, as parse() throws on anything else.
    for (std::string line; std::getline(lines, line);) run.dumps.push_back(Json::parse(line));
    std::stringstream text;
    text << std::ifstream(errors).rdbuf();
    run.errors = text.str();
    return run;
}

TEST(AppTool, RunsAScriptFromStartUpAndPrintsEveryDumpAndTheLast) {
    TempFolder folder;
    ToolRun run = runTool(folder,
                          "until MainHomeScene\ntap btn_play\nuntil LoadingScene\nhost buy-ok gems25.ori\n"
                          "dump\nfly away\nsettle\n",
                          "--seed 1 --clock 1700000000");
    EXPECT_EQ(run.status, 2);
    // The game's log lines go to standard error too.
    EXPECT_THAT(run.errors, testing::HasSubstr("\nline 6: cannot read \"fly away\"\n"));
    // Fatal, because the checks below index both dumps.
    ASSERT_EQ(run.dumps.size(), 2u);
    EXPECT_EQ(run.dumps[0]["scene"], "LoadingScene");
    EXPECT_EQ(run.dumps[0]["profile"]["owedPurchases"], Json::array({productId("gems25.ori")}));
    EXPECT_EQ(run.dumps[0]["profile"]["bestValueTime"], 1700000000);
    EXPECT_EQ(run.dumps[1]["scene"], "MapLevelsScene");
    EXPECT_EQ(run.dumps[1]["profile"]["owedPurchases"], Json::array()) << "credited at the map";
    EXPECT_TRUE(run.dumps[1]["quiet"]);
}

TEST(AppTool, ASecondStartOverTheSameFolderChangesNothing) {
    TempFolder folder;
    std::string profile = "--data-dir " + (folder.path() / "profile").string();
    ToolRun first = runTool(folder, "settle\n", profile + " --clock 1700000000");
    ToolRun second = runTool(folder, "settle\n", profile + " --clock 1800000000");
    ASSERT_EQ(first.status, 0);
    ASSERT_EQ(second.status, 0);
    EXPECT_EQ(first.dumps.back()["scene"], "MainHomeScene");
    EXPECT_EQ(second.dumps.back()["profile"], first.dumps.back()["profile"]);
    // Still the first run's clock, although the second started with 1800000000.
    EXPECT_EQ(second.dumps.back()["profile"]["bestValueTime"], 1700000000);
}

}  // namespace
