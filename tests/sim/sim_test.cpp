// The simulator: options, script lines, the touch path, virtual time and the JSON dump.
#include <algorithm>
#include <cstdio>
#include <sstream>

#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"
#include "tests/support/command_output.h"
#include "tests/support/temp_folder.h"

namespace {

// Takes the board's place as a piece's delegate and keeps the callbacks as words in order of
// arrival, so a test can compare the whole sequence. Nothing is passed on, so the board does not
// act on touches while this is attached.
struct RecordingCellDelegate : ElementsCellDelegate {
    std::vector<std::string> calls;
    void onTouchDown(ElementsCell*) override { calls.push_back("down"); }
    void onTouchDrag(ElementsCell*, int direction) override {
        calls.push_back("drag " + std::to_string(direction));
    }
    void onNcellTouchEnded() override { calls.push_back("ended"); }
};

// Three rows shown of six; a stone of level 2 and a cloud hiding a diamond on the bottom row.
fixture::Level sampleLevel() {
    // Rows are written top first, but the dump counts them from the bottom: {38, 33, 2} is row 0
    // and {1, 2, 3} is row 5. In the dump, 38 comes out as type 14 of level 2, and 33 as type 13
    // with a diamond.
    fixture::Level level =
        fixture::presetLevel({{1, 2, 3}, {2, 3, 1}, {3, 1, 2}, {1, 2, 3}, {2, 3, 1}, {38, 33, 2}},
                             {{"moves", "15"}, {"row", "3"}, {"num3", "4"}});
    // The entry belongs to the map's top row, so the dump shows it as row 5 of "glass".
    level.layers["glass"] = {{gid::glass(2), 0, 0}};
    return level;
}

// What one script left behind: the status is 0 when its lines could be run and 2 when one was
// faulty, and errors holds the whole error stream.
struct ScriptRun {
    int status;
    std::vector<sim::Json> dumps;
    std::string errors;
};

ScriptRun run(sim::Simulator& simulator, const std::string& script) {
    std::istringstream in(script);
    std::ostringstream out, err;
    // Braces evaluate their items from left to right, so runScript has filled err before err.str()
    // copies it. Arguments in ordinary parentheses would not promise that order.
    ScriptRun result{simulator.runScript(in, out, err), {}, err.str()};
    std::istringstream lines(out.str());
    // A dump takes exactly one line of output, so the size of dumps is also the number of dumps
    // the script wrote.
    for (std::string line; std::getline(lines, line);) result.dumps.push_back(sim::Json::parse(line));
    return result;
}

}  // namespace

TEST(SimOptions, CommandLines) {
    std::string error;
    std::optional<sim::Options> o = sim::parseOptions(
        {"--level", "12", "--assets", "a", "--seed", "42", "--script", "-", "--no-start"}, error);
    ASSERT_TRUE(o);
    // A plain number sets level and leaves levelFile empty. A path, as in the next case, sets
    // levelFile and has its level number read from the file name.
    EXPECT_EQ(o->level, 12);
    EXPECT_TRUE(o->levelFile.empty());
    EXPECT_EQ(o->assets, "a");
    EXPECT_EQ(o->seed, 42u);
    EXPECT_EQ(o->script, "-");
    EXPECT_FALSE(o->start);

    o = sim::parseOptions({"--level", "maps/level34.tmx"}, error);
    ASSERT_TRUE(o);
    EXPECT_EQ(o->levelFile, "maps/level34.tmx");
    EXPECT_EQ(o->level, 34);
    EXPECT_TRUE(o->start);
    EXPECT_FALSE(o->seed);
    // Only a file name of the form "level7.tmx" gives a number. Digits in a folder ("my3") or
    // elsewhere in the name ("base64") do not count, and the level is then 1.
    EXPECT_EQ(sim::parseOptions({"--level", "my3/test.tmx"}, error)->level, 1);
    EXPECT_EQ(sim::parseOptions({"--level", "maps/encoding_base64.tmx"}, error)->level, 1);
    EXPECT_EQ(sim::parseOptions({"--level", "level7.tmx"}, error)->level, 7);
    EXPECT_EQ(sim::parseOptions({"--level", "1", "--boosters", "1007,1005"}, error)->boosters,
              (std::vector<int>{1007, 1005}));
    // An empty list is accepted and means no boosters, while the trailing comma of "1005," is
    // refused below.
    EXPECT_EQ(sim::parseOptions({"--level", "1", "--boosters", ""}, error)->boosters, std::vector<int>{});
    EXPECT_EQ(sim::parseOptions({"--level", "1", "--data-dir", "profile"}, error)->dataDir, "profile");
    o = sim::parseOptions({"--app", "--clock", "1700000000", "--seed", "2"}, error);
    ASSERT_TRUE(o);
    EXPECT_TRUE(o->app);
    EXPECT_EQ(o->clock, 1700000000);
    EXPECT_FALSE(sim::parseOptions({"--level", "1"}, error)->app);

    // The first entry spells out its type because the loop deduces the list's element type from
    // it; the bare braces after it have none. The --app entries show that it excludes --level,
    // --no-start and --boosters, and that the clock must be a number neither negative nor as large
    // as 253402300800.
    for (std::vector<std::string> bad : {std::vector<std::string>{},
                                         {"--level"},
                                         {"--level", "1", "--seed", "x"},
                                         {"--level", "1", "--seed", "-1"},
                                         {"--level", "1", "--fast"},
                                         {"--level", "1", "--boosters", "1005,1008"},
                                         {"--level", "1", "--boosters", "1005,"},
                                         {"--app", "--level", "1"},
                                         {"--app", "--no-start"},
                                         {"--app", "--boosters", "1005"},
                                         {"--app", "--clock", "-5"},
                                         {"--app", "--clock", "soon"},
                                         {"--app", "--clock", "253402300800"}}) {
        EXPECT_FALSE(sim::parseOptions(bad, error));
        EXPECT_FALSE(error.empty());
    }
}

TEST(Sim, DumpHasEveryKeyInOrder) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    ASSERT_TRUE(simulator.ok());
    // Empties one place before the dump, so that the missing piece can be checked to come out as
    // null rather than be left out of its row.
    BoardTestAccess::setCell(simulator.board(), 4, 1, nullptr);
    sim::Json dump = simulator.dump();
    std::vector<std::string> keys;
    for (const auto& item : dump.items()) keys.push_back(item.key());
    // The vectors are compared item by item, so a key that is added, dropped or moved fails here.
    EXPECT_EQ(keys, (std::vector<std::string>{"time", "level", "rows", "columns", "windowBottom", "windowTop",
                                              "movesLeft", "score", "comboCount", "targets", "flags", "cells",
                                              "glass", "bonus", "end", "reports"}));
    EXPECT_EQ(dump["rows"], 6);
    EXPECT_EQ(dump["columns"], 3);
    // The window is the top three of six rows, 3 to 5; windowTop is one past the last of them.
    EXPECT_EQ(dump["windowBottom"], 3);
    EXPECT_EQ(dump["windowTop"], 6);
    EXPECT_EQ(dump["movesLeft"], 15);
    EXPECT_EQ(dump["targets"], sim::Json::parse(R"([{"kind":3,"count":4}])"));
    // start() has not been called, so the board takes no input yet.
    EXPECT_EQ(dump["flags"]["isInputEnabled"], false);
    EXPECT_EQ(dump["flags"].size(), 13u);
    // Row 0 is the bottom row of the map.
    EXPECT_EQ(dump["cells"][0][0],
              sim::Json::parse(R"({"type":14,"modifier":0,"locked":false,"level":2,"diamond":false})"));
    EXPECT_EQ(dump["cells"][0][1],
              sim::Json::parse(R"({"type":13,"modifier":0,"locked":false,"level":1,"diamond":true})"));
    EXPECT_EQ(dump["cells"][5][0]["type"], 1);
    EXPECT_TRUE(dump["cells"][4][1].is_null());
    EXPECT_EQ(dump["glass"][5], sim::Json::parse("[2,0,0]"));
    EXPECT_EQ(dump["reports"], sim::Json::array());
}

TEST(Sim, SwapAndTouchGoThroughThePieces) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    simulator.start();
    simulator.settle();
    ElementsCell* piece = simulator.board().safeGetCell(4, 1, true);
    RecordingCellDelegate recorder;
    // With the board detached, no swap is played, so the same piece stays at row 4, column 1 for
    // all five commands.
    piece->delegate = &recorder;
    ScriptRun result =
        run(simulator, "swap 4 1 up\nswap 4 1 down # a comment\nswap 4 1 left\nswap 4 1 right\ntouch 4 1\n");
    EXPECT_EQ(result.status, 0);
    // A swap is a press, one drag and a release; a touch is the same without the drag. Up, down,
    // left and right arrive as directions 3, 4, 1 and 2.
    EXPECT_EQ(recorder.calls,
              (std::vector<std::string>{"down", "drag 3", "ended", "down", "drag 4", "ended", "down",
                                        "drag 1", "ended", "down", "drag 2", "ended", "down", "ended"}));
    // The recorder is declared after the simulator and so destroyed before it. Without this line
    // the piece would be left pointing at a dead delegate.
    piece->delegate = &simulator.board();
}

// The whole path: the tool starts play, a finger drags a piece through the touch dispatch of the
// scaled map, and the board plays the move.
TEST(Sim, ScriptedSwapPlaysTheMove) {
    // Swapping row 1, column 2 upwards lines up three fruits of colour 1 in row 2.
    fixture::Level level = fixture::presetLevel(
        {{2, 3, 4, 5, 6}, {3, 4, 5, 6, 2}, {1, 1, 2, 4, 3}, {5, 6, 1, 3, 4}, {6, 2, 3, 5, 1}},
        {{"moves", "10"}, {"row", "5"}});
    sim::Simulator simulator(fixture::options(fixture::write(level)));
    simulator.startAndWaitForInput();
    // The first swap trades the 5 at row 1 for the 1 above it, leaving 5 1 2 4 3 over 1 6 1 3 4
    // with no three alike. The second lifts the 1 of column 2 into 1 1 2 4 3, which becomes 1 1 1
    // 4 3.
    ScriptRun result = run(simulator, "swap 1 0 up\nsettle\ndump\nswap 1 2 up\nsettle\ndump\n");
    EXPECT_EQ(result.status, 0);
    ASSERT_EQ(result.dumps.size(), 2u);
    // A swap that makes no match is refused and costs nothing.
    EXPECT_EQ(result.dumps[0]["movesLeft"], 10);
    // The 5 is back in its place after the refused swap.
    EXPECT_EQ(result.dumps[0]["cells"][1][0]["type"], 5);
    EXPECT_EQ(result.dumps[1]["movesLeft"], 9);
    EXPECT_EQ(result.dumps[1]["score"], 30);
    EXPECT_EQ(result.dumps[1]["flags"]["isClearing"], false);
    EXPECT_TRUE(simulator.isIdle());
}

TEST(Sim, FaultyLinesAreReportedAndTheRestRuns) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    // Makes a gap inside the map. The swap on it and the touch at 9 9, outside the map, get the
    // same kind of message.
    BoardTestAccess::setCell(simulator.board(), 5, 2, nullptr);
    ScriptRun result =
        run(simulator,
            "# a comment line\n\njump 1 2\nswap 5 2 up\nswap 1 1 sideways\ntouch 9 9\nwait -1\n"
            "settle x\nprop\ndump extra\ndump\n");
    // One faulty line is enough for status 2, even though the last line, a good dump, still runs.
    EXPECT_EQ(result.status, 2);
    EXPECT_EQ(result.errors,
              "line 3: cannot read \"jump 1 2\"\n"
              "line 4: no piece at row 5 column 2\n"
              "line 5: cannot read \"swap 1 1 sideways\"\n"
              "line 6: no piece at row 9 column 9\n"
              "line 7: cannot read \"wait -1\"\n"
              "line 8: cannot read \"settle x\"\n"
              "line 9: cannot read \"prop\"\n"
              "line 10: cannot read \"dump extra\"\n");
    EXPECT_EQ(result.dumps.size(), 1u);
}

// A script's bytes never reach the terminal as they are, and a line without an end (/dev/zero)
// is refused at a length instead of filling the memory.
TEST(Sim, OutsideTextInAScriptIsEscapedAndItsLinesAreBounded) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    // 3 << 20 is 3145728 zero bytes, three times the limit of 1048576. They are built as a
    // std::string because a literal converted from a char pointer would end at its first zero
    // byte.
    ScriptRun result = run(simulator, "dump\n\x1b]0;owned\x07\n" + std::string(3 << 20, '\0') + "\ndump\n");
    EXPECT_EQ(result.status, 2);
    // Control bytes are written as \x and two hex digits, while printable characters stay as they
    // are. Unlike an unreadable line, one that is too long ends the script.
    EXPECT_EQ(result.errors,
              "line 2: cannot read \"\\x1B]0;owned\\x07\"\n"
              "line 3: longer than 1048576 bytes; the rest of the script is not read\n");
    // Only the dump before the long line ran; the one after it was not read.
    EXPECT_EQ(result.dumps.size(), 1u);
}

TEST(Sim, PropsAreArmedAsThePlaySceneDoes) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    EXPECT_EQ(run(simulator, "prop 1003").status, 0);
    EXPECT_EQ(simulator.board().armedProp, 1003);
    EXPECT_TRUE(simulator.board().isPropArmed);
    // Prop 0 disarms the board.
    run(simulator, "prop 0");
    EXPECT_FALSE(simulator.board().isPropArmed);
}

TEST(Sim, VirtualTime) {
    sim::Options options = fixture::options(fixture::write(sampleLevel()));
    sim::Simulator waiting(options);
    // Virtual time moves by what the script asks for: 0.5 s of waiting, then settle's limit of 2
    // s, gives 2.5.
    ScriptRun result = run(waiting, "wait 0.5\ndump\nsettle 2\ndump\n");
    EXPECT_EQ(result.dumps[0]["time"], 0.5);
    // Without start() the board never takes input, so settle runs out of time.
    EXPECT_EQ(result.dumps[1]["time"], 2.5);

    // A tall map scrolls its top rows into view for 3 x 0.35 s before play begins; starting
    // waits for it.
    sim::Simulator started(options);
    // Six rows with three shown leave three to scroll, hence 1.05 s. Each simulator counts its own
    // time, so the 2.5 s spent by the first one do not show here.
    started.startAndWaitForInput();
    EXPECT_TRUE(started.board().isInputEnabled());
    EXPECT_NEAR(started.time(), 1.05, 0.02);
}

TEST(Sim, ReportsAreListedOnceAndFlightsLand) {
    sim::Simulator simulator(fixture::options(fixture::write(sampleLevel())));
    LayerBoardDelegate* scene = simulator.board().delegate;
    ASSERT_NE(scene, nullptr);
    // The test calls the board's delegate itself, in the board's place, so the reports are known
    // without playing a move.
    scene->onUpdateScores(120);
    scene->onUpdateCollectItemsNum({{3, 2}});
    scene->onCellMoveToCollectPoint({10, 20}, 3, nullptr);
    sim::Json reports = simulator.dump()["reports"];
    // Calls are listed in the order they were made, with a map written as kind and count pairs, a
    // point as two numbers and the null last argument as false. The line breaks inside the raw
    // string are only JSON white space.
    EXPECT_EQ(reports, sim::Json::parse(R"([{"name":"onUpdateScores","args":[120]},
        {"name":"onUpdateCollectItemsNum","args":[[{"kind":3,"count":2}]]},
        {"name":"onCellMoveToCollectPoint","args":[[10.0,20.0],3,false]}])"));
    // Dumping hands the reports over and empties the list, which is why the first dump's reports
    // are kept in a variable.
    EXPECT_EQ(simulator.dump()["reports"], sim::Json::array());
    // The flight reported above lands after more than 0.58 s and by 0.60 s of virtual time; only
    // then does the board learn that it arrived.
    simulator.wait(0.58);
    EXPECT_FALSE(simulator.board().isTargetFlightArrived);
    simulator.wait(0.02);
    EXPECT_TRUE(simulator.board().isTargetFlightArrived);
}

TEST(Sim, SameSeedSameRun) {
    // A map of zeros names no pieces, so the cells depend on the seed; a map with fixed pieces
    // could not tell two seeds apart.
    std::string path =
        fixture::write(fixture::presetLevel(std::vector(6, std::vector<int>(6, 0)), {{"row", "6"}}));
    auto cells = [&](uint32_t seed) {
        sim::Options options = fixture::options(path);
        options.seed = seed;
        // A fresh simulator for each call, so no random state carries over from one run to the
        // next.
        return sim::Simulator(options).dump()["cells"];
    };
    EXPECT_EQ(cells(5), cells(5));
    EXPECT_NE(cells(5), cells(6));
}

// The tool itself: the final dump, faulty lines and the exit status.
TEST(SimTool, RunsAScriptFile) {
    std::string level = fixture::write(sampleLevel());
    std::string script = level + ".script";
    // The temporary stream closes at the end of this statement, so the script is complete on disk
    // before the tool reads it.
    std::ofstream(script) << "settle\ndump\nfly away\n";
    // Errors go to a file of their own, so that standard output holds nothing but JSON lines.
    std::string command = std::string(VINTARO_SIM_BINARY) + " --level " + level + " --assets " +
                          VINTARO_BOARD_FIXTURES + " --seed 3 --script " + script + " 2>" + script + ".err";
    int status = 0;
    std::string out = commandOutput(command, status);
    EXPECT_EQ(status, 2);
    std::istringstream lines(out);
    std::vector<sim::Json> dumps;
    for (std::string line; std::getline(lines, line);) dumps.push_back(sim::Json::parse(line));
    // One dump comes from the script's own line; the other is written by the tool at the end,
    // after the faulty line.
    ASSERT_EQ(dumps.size(), 2u);
    EXPECT_EQ(dumps[1]["level"], 1);
    EXPECT_EQ(dumps[1]["flags"]["isInputEnabled"], true);
    std::ifstream err(script + ".err");
    std::string firstError;
    std::getline(err, firstError);
    EXPECT_EQ(firstError, "line 3: cannot read \"fly away\"");

    // std::system returns a wait status, from which WEXITSTATUS takes the exit code. Run without
    // options, the tool must fail.
    EXPECT_NE(WEXITSTATUS(std::system((std::string(VINTARO_SIM_BINARY) + " 2>/dev/null").c_str())), 0);
}

// --pictures draws the whole game's frames; `picture` saves the last one as a PNG of that size.
TEST(SimTool, SavesPicturesOfTheWholeGame) {
    std::string script = fixture::write(sampleLevel()) + ".pictures";
    std::string picture = script + ".png";
    std::ofstream(script) << "until MainHomeScene\nsettle\npicture " << picture << "\n";
    int status = 0;
    commandOutput(std::string(VINTARO_SIM_BINARY) + " --app --seed 1 --pictures 90x160 --script " + script,
                  status);
    EXPECT_EQ(status, 0);
    std::ifstream png(picture, std::ios::binary);
    // A PNG starts with 8 signature bytes, then the IHDR chunk's length and name, 4 bytes each, so
    // width is at 16 to 19 and height at 20 to 23. The zeroes make the checks fail when the file
    // is missing.
    unsigned char header[24] = {};
    png.read(reinterpret_cast<char*>(header), sizeof header);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(header) + 1, 3), "PNG");
    // The numbers are stored high byte first. The two low bytes are enough for sizes up to 65535.
    EXPECT_EQ(header[18] * 256 + header[19], 90);   // IHDR width
    EXPECT_EQ(header[22] * 256 + header[23], 160);  // and height

    // Without --pictures the line is faulty.
    commandOutput(std::string(VINTARO_SIM_BINARY) + " --app --script " + script + " 2>/dev/null", status);
    EXPECT_EQ(status, 2);
    // The size must have both a width and a height, so a lone 9 is refused.
    EXPECT_NE(
        WEXITSTATUS(std::system((std::string(VINTARO_SIM_BINARY) + " --pictures 9 2>/dev/null").c_str())), 0);
}

// Every run that cannot do what was asked says so in one line and fails.
TEST(SimTool, WhatCannotBeReadOrWrittenIsSaidInOneLine) {
    TempFolder folder;
    const std::string dir = folder.path().string();
    // Status 1 stands for a file that cannot be read or written, status 2 for a faulty script
    // line. That is why /dev/zero, an endless line, gives 1 as a replay but 2 as a script. Writes
    // to /dev/full fail as on a full disk.
    const struct {
        std::string arguments;
        int status;
        std::string line;
    } cases[] = {
        {"--app --record /dev/full --script /dev/null", 1,
         "cannot write the replay /dev/full: No space left on device"},
        {"--app --script " + dir, 1, "the script " + dir + " is a folder, not a file"},
        {"--app --replay " + dir, 1, "the replay " + dir + " is a folder, not a file"},
        {"--app --script /dev/null", 1,
         "cannot write the dump to the standard output: No space left on device"},
        {"--app --replay /dev/zero", 1, "/dev/zero: line 1: longer than 1048576 bytes"},
        {"--app --script /dev/zero", 2, "line 1: longer than 1048576 bytes"},
    };
    for (const auto& c : cases) {
        int status = 0;
        // Standard error only; the dump goes to /dev/full when that is the case.
        std::string out = c.line.find("standard output") == std::string::npos ? "/dev/null" : "/dev/full";
        // The order of the redirections matters: standard error is first joined to the pipe being
        // read, and only then is standard output sent elsewhere. The other way round, both would
        // go to the same device and nothing would be read.
        std::string err =
            commandOutput(std::string(VINTARO_SIM_BINARY) + " " + c.arguments + " 2>&1 >" + out, status);
        EXPECT_EQ(status, c.status) << c.arguments << ": " << err;
        // The text may stand anywhere in the message, since the tool may put words before or after
        // it.
        EXPECT_NE(err.find(c.line), std::string::npos) << c.arguments << ": " << err;
        // Counting line ends catches a second message that the search above would let pass.
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << c.arguments << ": " << err;
    }
}
