// The generator's inputs (the bot's table, the hand-made list) and the bot itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "tests/support/log_capture.h"
#include "tools/levelgen/bot.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/generate.h"

namespace {

using namespace levelgen;

TEST(Calibration, TableReadsWhatItWritesAndSkipsFaultyLines) {
    // The four scores stand in the order one, two, three, max: 4000 must come back as level 3's
    // scores.three and 18000 as level 40's scores.max. One note holds a space and the other is
    // empty, so both forms pass through the text.
    CalibrationTable table = {{3, {21, {900, 2000, 4000, 4800}, "wins 8/8"}},
                              {40, {33, {5000, 9000, 15000, 18000}, ""}}};
    std::istringstream written(writeCalibration(table) + "7 20 100\n999 20 1 2 3 4\nnonsense\n");
    LogCapture log;
    CalibrationTable read = readCalibration(written);
    ASSERT_EQ(read.size(), 2u);
    EXPECT_EQ(read[3].moves, 21);
    EXPECT_EQ(read[3].scores.three, 4000);
    EXPECT_EQ(read[3].note, "wins 8/8");
    EXPECT_EQ(read[40].scores.max, 18000);
    EXPECT_EQ(log.lines.size(), 3u) << "the short line, the level out of range and the nonsense";
}

TEST(Calibration, TableLinesReplaceTheEstimate) {
    Level estimated = buildLevel(12, {});
    // Seven more than the estimate can never equal it, so the moves checked below must come from
    // the table.
    Level calibrated = buildLevel(12, {{12, {estimated.moves + 7, {1, 2, 3, 4}, ""}}});
    EXPECT_EQ(calibrated.moves, estimated.moves + 7);
    EXPECT_EQ(calibrated.scores.two, 2);
    // A line for level 12 must leave level 13 at its own estimate.
    EXPECT_EQ(buildLevel(13, {{12, {99, {1, 2, 3, 4}, ""}}}).moves, buildLevel(13, {}).moves);
}

TEST(Handmade, ListedLevelsAreNotWritten) {
    // Comments, blank lines, indentation and a trailing comment are accepted silently; "level 7"
    // and 300 are the two lines logged and dropped.
    std::istringstream list("# ours now\n5\n  120  # the ring\n\nlevel 7\n300\n");
    LogCapture log;
    Inputs inputs;
    inputs.handmade = readHandmade(list);
    EXPECT_EQ(inputs.handmade, (std::set<int>{5, 120}));
    EXPECT_EQ(log.lines.size(), 2u);
    std::vector<OutputFile> files = generateFiles(inputs);
    // The two 2s differ: the first counts files written besides the levels, the second takes off
    // the listed levels 5 and 120.
    EXPECT_EQ(files.size(), 2u + kLevelCount - 2);
    for (const OutputFile& file : files)
        EXPECT_TRUE(file.name != "level5.tmx" && file.name != "level120.tmx");
}

// The check refuses what the game would fix or leave out of our own levels, in the game's words.
TEST(Check, RefusesALevelTheGameHasToRepair) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "vintaro-levelgen-check";
    std::filesystem::create_directories(dir);
    // The level under test is written to a folder of its own, so the tile set goes with it.
    // Overwriting lets the test run again over a folder left from an earlier run.
    std::filesystem::copy_file(std::filesystem::path(VINTARO_LEVELS_DIR) / "tiles.tsx", dir / "tiles.tsx",
                               std::filesystem::copy_options::overwrite_existing);
    std::string level =
        readFileBytes((std::filesystem::path(VINTARO_LEVELS_DIR) / levelFileName(57)).string());
    // Changes the first match in a copy, leaving the level itself intact for the next case. Text
    // that is not found fails the test instead of quietly checking an unchanged level.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = level;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, line;  // "" for a sound level
    };
    // The second case drops two colours of 20 each, leaving 60 of 100. Its offset is searched in
    // the unchanged level, which works because swapping "5" for "3" keeps the length; the 12 is
    // the length of the two pairs removed.
    const Case cases[] = {
        {level, ""},
        {replaced("name=\"color_num\" type=\"int\" value=\"5\"",
                  "name=\"color_num\" type=\"int\" value=\"3\"")
             .replace(level.find("(4,20)(5,20)"), 12, ""),
         "level57.tmx: the colour shares add up to 60, not 100; the other 40 go to colour 1"},
        {replaced("name=\"moves\" type=\"int\" value=\"", "name=\"moves\" type=\"int\" value=\"x"),
         "level57.tmx: \"moves\" \"x"},
        {"<map", "level57.tmx cannot be read: not well-formed XML"},
    };
    LevelCheck check(VINTARO_ASSET_ROOT);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.line);
        // The temporary stream closes at the end of this statement, so the whole text is on disk
        // before the check reads it.
        std::ofstream((dir / "level57.tmx").string()) << c.text;
        std::vector<std::string> problems = check.problemsOf((dir / "level57.tmx").string(), 57);
        if (c.line.empty()) {
            // The message is evaluated only when the expectation fails, and then there is a first
            // problem to print.
            EXPECT_TRUE(problems.empty()) << problems[0];
        } else {
            // Exactly one problem: a single fault must not set off further complaints.
            ASSERT_EQ(problems.size(), 1u);
            EXPECT_NE(problems[0].find(c.line), std::string::npos) << problems[0];
        }
    }
}

// The bot plays a committed level through the simulator to its end, win or game over.
TEST(Bot, PlaysALevelToItsEnd) {
    std::string file = (std::filesystem::path(VINTARO_LEVELS_DIR) / levelFileName(1)).string();
    std::string profile = (std::filesystem::path(testing::TempDir()) / "vintaro-levelgen-bot").string();
    Game first = playGame(file, 1, 3, VINTARO_ASSET_ROOT, profile);
    EXPECT_FALSE(first.stuck);
    EXPECT_GT(first.score, 0);
    // Uses the same profile folder again, so an equal score also shows that nothing the first game
    // left there changes the second.
    Game again = playGame(file, 1, 3, VINTARO_ASSET_ROOT, profile);
    EXPECT_EQ(again.score, first.score) << "a seed replays the same game";
}

}  // namespace
