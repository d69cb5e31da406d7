// The generator's inputs (the bot's table, the hand-made list) and the bot itself.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/log_capture.h"
#include "tools/levelgen/bot.h"
#include "tools/levelgen/calibrate.h"
#include "tools/levelgen/check.h"
#include "tools/levelgen/curve.h"
#include "tools/levelgen/generate.h"
#include "tools/levelgen/report.h"
#include "tools/levelgen/tmx_writer.h"

namespace {

namespace fs = std::filesystem;
using namespace levelgen;

// Clears what an earlier run left under this name before making the folder again, so old files
// cannot satisfy a check. Two calls with the same name wipe each other's files, so each test
// passes its own.
fs::path tempFolder(const std::string& name) {
    fs::path dir = fs::path(testing::TempDir()) / name;
    fs::remove_all(dir);
    fs::create_directories(dir);
    return dir;
}

TEST(Calibration, TableReadsWhatItWritesAndSkipsFaultyLines) {
    // Level 3 fills every field, level 40 stops after the note: the games, wins and first seed it
    // leaves out have to survive the round trip as defaults.
    CalibrationTable table = {{3, {21, {900, 2000, 4000, 4800}, "wins 8/8", 8, 8, 5, 101}},
                              {40, {33, {5000, 9000, 15000, 18000}, ""}}};
    // The columns are level, moves, four scores, games, planner wins, greedy wins and first seed.
    // Of the seven lines added, only the last, for level 11, is accepted: it drops just the seed,
    // which may be missing. With levels 3 and 40 that makes the three entries expected below.
    std::istringstream written(writeCalibration(table) +
                               "7 20 100\n999 20 1 2 3 4\nnonsense\n8 20 1 2 3 4 10 11 3\n9 20 1 2 3 4 10 5\n"
                               "10 20 1 2 3 4 10 5 3 0\n11 20 1 2 3 4 10 5 3\n");
    // Has to exist before the table is read, since the count at the end expects one logged line
    // for each line refused.
    LogCapture log;
    CalibrationTable read = readCalibration(written);
    ASSERT_EQ(read.size(), 3u);
    EXPECT_EQ(read[3].moves, 21);
    EXPECT_EQ(read[3].scores.three, 4000);
    EXPECT_EQ(read[3].note, "wins 8/8");
    EXPECT_EQ(read[3].games, 8);
    EXPECT_EQ(read[3].greedyWins, 5);
    EXPECT_EQ(read[3].firstSeed, 101);
    EXPECT_EQ(read[11].firstSeed, 1) << "seeds from 1 when the line does not say";
    EXPECT_EQ(read[40].scores.max, 18000);
    EXPECT_EQ(read[40].games, 0) << "a line without games";
    EXPECT_EQ(log.lines.size(), 6u) << "the short line, the level out of range, the nonsense, more wins than "
                                       "games, a missing count, a seed 0";
}

// Lessons easy, every fifth level hard and the next a rest, a very hard one late in each chapter
// but the first, each beat a little harder over the game, and none out of reach.
TEST(Curve, TargetsMakeASawToothThatHardensOverTheGame) {
    // Targets are appended in level order, so within a beat the front is its earliest level and
    // the back its latest; the checks after the loops rely on that.
    std::map<Beat, std::vector<double>> byBeat;
    for (int number = 1; number <= kLevelCount; ++number) {
        SCOPED_TRACE(number);
        Recipe r = recipeOf(number);
        byBeat[r.beat].push_back(r.targetWins);
        EXPECT_GE(r.targetWins, 0.25);
        EXPECT_LE(r.targetWins, 0.95);
        EXPECT_EQ(r.teaching, r.beat == Beat::Lesson);
        if (number == 1) continue;
        Recipe before = recipeOf(number - 1);
        // The comparison takes in Hard and VeryHard, so it depends on the order of Beat's
        // enumerators. A lesson may take the place of the rest; otherwise two hard levels in a row
        // fail here.
        if (before.beat >= Beat::Hard && !r.teaching) {
            EXPECT_EQ(r.beat, Beat::Rest);
        }
        if (r.beat >= Beat::Hard) {
            EXPECT_LT(r.targetWins, before.targetWins);
        }
    }
    for (const Chapter& c : chapters()) {
        int veryHard = 0;
        for (int number = c.first; number <= c.last; ++number)
            veryHard += recipeOf(number).beat == Beat::VeryHard;
        // Only the presence of a very hard level is checked, not how many there are: a Plain
        // chapter must have none, any other family at least one.
        EXPECT_EQ(veryHard > 0, c.family != Family::Plain) << familyName(c.family);
    }
    for (auto& [beat, targets] : byBeat) {
        EXPECT_GT(targets.front(), targets.back()) << beatName(beat);
        // Sorted when read backwards means the targets do not rise from one level of a beat to the
        // next; equal neighbours pass, as in 0.6, 0.55, 0.55, 0.5. Medium may go up and down on
        // the way, but the line above still wants it to end lower than it began.
        EXPECT_TRUE(std::is_sorted(targets.rbegin(), targets.rend()) || beat == Beat::Medium)
            << beatName(beat);
    }
}

// A calibration of one level sets a budget, thresholds a win can reach in order, and the games
// it played; the check, on the same seeds, counts the same wins.
TEST(Calibration, SetsALevelAndTheCheckCountsTheSameWins) {
    fs::path dir = tempFolder("vintaro-levelgen-calibrate");
    CalibrateOptions options;
    options.assets = VINTARO_ASSET_ROOT;
    // The work folder lies inside the test's own, so its removal can be checked while the level
    // files written further down stay.
    options.workDir = (dir / "work").string();
    options.first = options.last = 2;
    // Both ends count: seeds 5, 6 and 7 give the three games expected below, with 5 as the first
    // seed.
    options.seeds = {5, 7};
    CalibrationTable table;
    ASSERT_TRUE(calibrate(options, table));
    EXPECT_FALSE(fs::exists(options.workDir));
    ASSERT_EQ(table.size(), 1u);
    const Calibration& c = table[2];
    EXPECT_EQ(c.games, 3);
    EXPECT_EQ(c.firstSeed, 5);
    EXPECT_GE(c.moves, 5);
    EXPECT_LT(c.scores.one, c.scores.two);
    EXPECT_LT(c.scores.two, c.scores.three);
    EXPECT_LT(c.scores.three, c.scores.max);

    // The level is played from this folder, so the tileset goes in beside it. Each unnamed stream
    // closes at the end of its statement, which puts the bytes on disk before the games are
    // played.
    std::ofstream((dir / "tiles.tsx").string()) << readFileBytes(fs::path(VINTARO_LEVELS_DIR) / "tiles.tsx");
    // Built from the calibrated table, so the level carries the budget just found and the wins can
    // be compared.
    std::ofstream((dir / levelFileName(2)).string()) << writeTmx(buildLevel(2, table));
    CalibrationTable measured;
    // This range would mean 40 games. Getting 3 shows that the level's entry in the table decides
    // which seeds are played.
    options.seeds = {1, 40};  // the table's seeds, not these
    ASSERT_TRUE(measureWins(options, dir.string(), table, measured));
    EXPECT_EQ(measured[2].games, 3);
    EXPECT_EQ(measured[2].moves, c.moves);
    EXPECT_EQ(measured[2].plannerWins, c.plannerWins);
}

// A failed run leaves nothing behind either: not the level files it tried, nor the jobs' parts.
TEST(Calibration, AFailedRunInJobsRemovesItsWorkFolder) {
    fs::path dir = tempFolder("vintaro-levelgen-failed");
    CalibrateOptions options;
    options.assets = VINTARO_ASSET_ROOT;
    options.workDir = (dir / "work").string();
    options.first = 1;
    options.last = 2;
    options.seeds = {1, 1};
    options.jobs = 2;
    CalibrationTable measured;
    // The level folder does not exist, so the run has to fail after being asked for two levels in
    // two jobs.
    EXPECT_FALSE(measureWins(options, (dir / "no-levels").string(), {}, measured));
    EXPECT_FALSE(fs::exists(options.workDir));
}

TEST(Calibration, JobsAreAtMostTheMachinesCores) {
    struct Case {
        int asked;
        unsigned cores;
        int jobs;
    };
    // A request above the cores is cut down to them, 100000 on 16 giving 16. A core count of 0 is
    // what the standard library reports when it cannot tell, and still leaves one job.
    const Case cases[] = {{1, 16, 1}, {16, 16, 16}, {100000, 16, 16}, {8, 0, 1}};
    for (const Case& c : cases)
        EXPECT_EQ(jobsWithin(c.asked, c.cores), c.jobs) << c.asked << " on " << c.cores;
}

// Only what reached the disk is counted, and the first file that did not is named with its reason.
TEST(WriteFiles, CountsWhatIsWrittenAndNamesTheFirstFailure) {
    fs::path dir = tempFolder("vintaro-levelgen-write");
    // Sets up the obstacles: a plain file where a folder is needed, a folder bearing the name of
    // the second output file, and an a.tmx that already holds the very bytes to be written.
    std::ofstream((dir / "a-file").string()) << "in the way";
    fs::create_directories(dir / "taken" / "b.tmx");
    fs::create_directories(dir / "half");
    std::ofstream((dir / "half" / "a.tmx").string()) << "a";
    const std::vector<OutputFile> files = {{"a.tmx", "a"}, {"b.tmx", "b"}, {"c.tmx", "c"}};
    struct Case {
        fs::path folder;
        int written;
        std::string error;  // "" when all were written
    };
    // In "taken" a.tmx counts and b.tmx fails, and the count stays at 1 although c.tmx comes after
    // it. In "half" the count is 2 because the unchanged a.tmx is not counted as written.
    const Case cases[] = {
        {dir / "a-file" / "levels", 0, "cannot make the folder " + (dir / "a-file" / "levels").string()},
        {dir / "taken", 1, "cannot write " + (dir / "taken" / "b.tmx").string() + ": Is a directory"},
        {dir / "half", 2, ""},
        {dir / "new" / "levels", 3, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.folder.string());
        std::string error;
        EXPECT_EQ(writeFiles(c.folder.string(), files, error), c.written);
        // Compares only the beginning, so the system's reason may follow the expected text. With
        // nothing expected this compares two empty strings and passes whatever the error, which is
        // why the next line checks emptiness separately.
        EXPECT_EQ(error.substr(0, c.error.size()), c.error);
        EXPECT_EQ(error.empty(), c.error.empty()) << error;
    }
    EXPECT_EQ(readFileBytes((dir / "new" / "levels" / "c.tmx").string()), "c");
}

TEST(Report, IsAPicture) {
    fs::path file = tempFolder("vintaro-levelgen-report") / "curve.png";
    ASSERT_TRUE(writeReport(file.string(), readInputs(VINTARO_LEVELS_DIR)));
    // A PNG file begins with the byte 0x89 and the letters PNG. The escape ends before the P
    // because that is no hexadecimal digit.
    EXPECT_EQ(readFileBytes(file.string()).substr(0, 4), "\x89PNG");
    // A path below a regular file cannot be created, so the failed write must be reported as
    // false.
    EXPECT_FALSE(writeReport((file / "inside-a-file.png").string(), {}));
}

TEST(Calibration, TableLinesReplaceTheEstimate) {
    Level estimated = buildLevel(12, {});
    // Adding 7 to the estimate makes the two budgets differ whatever the estimate is, so a table
    // line that was ignored would show.
    Level calibrated = buildLevel(12, {{12, {estimated.moves + 7, {1, 2, 3, 4}, ""}}});
    EXPECT_EQ(calibrated.moves, estimated.moves + 7);
    EXPECT_EQ(calibrated.scores.two, 2);
    // An entry for level 12 must leave its neighbour alone: level 13 keeps its estimate instead of
    // taking the 99 moves.
    EXPECT_EQ(buildLevel(13, {{12, {99, {1, 2, 3, 4}, ""}}}).moves, buildLevel(13, {}).moves);
}

TEST(Handmade, ListedLevelsAreNotWritten) {
    // Comments, blank lines and spaces around a number are accepted in silence; "level 7" and 300
    // are refused, which accounts for the two logged lines.
    std::istringstream list("# ours now\n5\n  120  # the ring\n\nlevel 7\n300\n");
    LogCapture log;
    Inputs inputs;
    inputs.handmade = readHandmade(list);
    EXPECT_EQ(inputs.handmade, (std::set<int>{5, 120}));
    EXPECT_EQ(log.lines.size(), 2u);
    std::vector<OutputFile> files = generateFiles(inputs);
    // Two files that are not levels, plus one for each level, less the two listed as made by hand.
    EXPECT_EQ(files.size(), 2u + kLevelCount - 2);
    for (const OutputFile& file : files)
        EXPECT_TRUE(file.name != "level5.tmx" && file.name != "level120.tmx");
}

// The check refuses what the game would fix or leave out of our own levels, in the game's words.
TEST(Check, RefusesALevelTheGameHasToRepair) {
    std::filesystem::path dir = std::filesystem::path(testing::TempDir()) / "vintaro-levelgen-check";
    std::filesystem::create_directories(dir);
    std::filesystem::copy_file(std::filesystem::path(VINTARO_LEVELS_DIR) / "tiles.tsx", dir / "tiles.tsx",
                               std::filesystem::copy_options::overwrite_existing);
    std::string level =
        readFileBytes((std::filesystem::path(VINTARO_LEVELS_DIR) / levelFileName(57)).string());
    // Edits a copy, leaving the text of level 57 intact for the other cases. If the wanted text is
    // gone from the level, the test fails here and names it, rather than checking an unedited
    // level unnoticed.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string text = level;
        size_t at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    };
    struct Case {
        std::string text, line;  // "" for a sound level
    };
    // The second case drops to three colours and cuts out the 12 characters holding the shares of
    // colours 4 and 5, 20 each, leaving 60. The position found in the unedited level still fits,
    // because changing 5 to 3 keeps the length. The third puts an x before the number of moves,
    // and the fourth is cut off inside its first tag.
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
        std::ofstream((dir / "level57.tmx").string()) << c.text;
        std::vector<std::string> problems = check.problemsOf((dir / "level57.tmx").string(), 57);
        if (c.line.empty()) {
            // The message is evaluated only when the expectation fails, so the first problem is
            // not read from an empty list.
            EXPECT_TRUE(problems.empty()) << problems[0];
        } else {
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
    // The profile path is the same as in the first game, so whatever that game left there must not
    // change the score either.
    Game again = playGame(file, 1, 3, VINTARO_ASSET_ROOT, profile);
    EXPECT_EQ(again.score, first.score) << "a seed replays the same game";
}

// Without the bonus a won game stops at the win: the same moves, a score without the moves left.
TEST(Bot, StopsAtTheWinWithoutTheBonus) {
    std::string file = (fs::path(VINTARO_LEVELS_DIR) / levelFileName(1)).string();
    std::string profile = (fs::path(testing::TempDir()) / "vintaro-levelgen-bot").string();
    for (Player player : {Player::Planner, Player::Greedy}) {
        SCOPED_TRACE(playerName(player));
        // The two games differ only in the last flag, which plays the bonus or leaves it out, so
        // any difference between them comes from the bonus.
        Game whole = playGame(file, 1, 3, VINTARO_ASSET_ROOT, profile, {player, true});
        Game stopped = playGame(file, 1, 3, VINTARO_ASSET_ROOT, profile, {player, false});
        // The comparison needs a won game, so both players must win this level with these
        // arguments; a change to the level or the bot that loses it stops the test here.
        ASSERT_TRUE(whole.won);
        EXPECT_TRUE(stopped.won);
        EXPECT_FALSE(stopped.stuck);
        EXPECT_EQ(stopped.movesUsed, whole.movesUsed);
        // A win on the very last move leaves no moves to reward, so the scores may then be equal.
        // With 15 of 20 moves used, the five left must make the whole game's score higher.
        if (whole.movesUsed < whole.moves) {
            EXPECT_GT(whole.score, stopped.score);
        }
    }
}

}  // namespace
