// vintaro-tmx through its binary: the JSON document and the exit status.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

namespace {

const std::string kFixtures = VINTARO_TMX_FIXTURES;

// The status stays -1 unless the tool exits by itself, so a crash matches no expected status.
struct ToolRun {
    int status = -1;
    std::string out, err;
};

// The arguments go to the shell as they are, so callers put quotes around paths themselves.
ToolRun runTool(const std::string& arguments) {
    // CTest runs tests in parallel processes: one stderr file per process.
    std::string errPath =
        (std::filesystem::temp_directory_path() / ("vintaro-tmx-" + std::to_string(getpid()) + ".err"))
            .string();
    // popen hands over standard output only, so standard error goes to a file to be read
    // afterwards.
    std::string command = std::string("'") + VINTARO_TMX_TOOL + "' " + arguments + " 2>'" + errPath + "'";
    ToolRun run;
    FILE* pipe = popen(command.c_str(), "r");
    char buffer[4096];
    // Reads until the tool closes its end, so a long document cannot leave it blocked on a full
    // pipe.
    for (size_t n; (n = fread(buffer, 1, sizeof buffer, pipe)) > 0;) run.out.append(buffer, n);
    int status = pclose(pipe);
    run.status = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    // Read only after pclose has waited for the tool, when everything it wrote is in the file.
    std::ifstream err(errPath);
    std::stringstream text;
    text << err.rdbuf();
    run.err = text.str();
    std::filesystem::remove(errPath);
    return run;
}

TEST(TmxTool, PrintsTheMapAsJson) {
    ToolRun run = runTool("'" + kFixtures + "/level.tmx'");
    // Fatal, because parsing the output of a failed run would throw and hide the tool's own
    // message.
    ASSERT_EQ(run.status, 0) << run.err;
    nlohmann::json map = nlohmann::json::parse(run.out);
    EXPECT_EQ(map["width"], 4);
    EXPECT_EQ(map["height"], 3);
    EXPECT_EQ(map["tilewidth"], 64);
    EXPECT_EQ(map["tileheight"], 64);

    const nlohmann::json& properties = map["properties"];
    // JSON equality respects types, so a number printed as the string "25" would fail.
    EXPECT_EQ(properties["moves"], 25);
    EXPECT_EQ(properties["row"], -2);
    EXPECT_EQ(properties["scale"], 1.25);
    EXPECT_EQ(properties["hard"], true);
    EXPECT_EQ(properties["target"], 2);
    EXPECT_EQ(properties["element_prob"], "#1#30#2#30");
    EXPECT_EQ(properties["tint"], "#ff336699");
    EXPECT_EQ(properties["notes"], "First line\n  second line, indented\n");

    ASSERT_EQ(map["layers"].size(), 4u);
    const nlohmann::json& elements = map["layers"][0];
    EXPECT_EQ(elements["name"], "elements");
    EXPECT_EQ(elements["width"], 4);
    EXPECT_EQ(elements["height"], 3);
    EXPECT_EQ(elements["gids"], nlohmann::json({1, 2, 0, 3, 4, 5, 6, 0, 7, 8, 39, 40}));
    EXPECT_EQ(map["layers"][1]["properties"]["visible_in_game"], false);
    EXPECT_EQ(map["layers"][2]["name"], "glass");

    ASSERT_EQ(map["objectgroups"].size(), 2u);
    EXPECT_EQ(map["objectgroups"][0]["name"], "notes");
    const nlohmann::json& objects = map["objectgroups"][1]["objects"];
    ASSERT_EQ(objects.size(), 3u);
    // Compares the whole object, so an extra key fails as well: this object has id 1 in the map,
    // and the tool leaves that out.
    EXPECT_EQ(objects[0],
              nlohmann::json::parse(R"({"x":64,"y":128,"width":128,"height":64,"properties":{"anima":1}})"));
    EXPECT_EQ(objects[1]["width"], 0);
    // An object without properties still gets an empty JSON object, so readers need no special
    // case.
    EXPECT_EQ(objects[1]["properties"], nlohmann::json::object());
}

struct Status {
    std::string arguments;
    int status;
    const char* stderrHas;
};

// The status tells a wrong call (2) from a file that cannot be used (1). Both no argument and two
// arguments count as a wrong call.
TEST(TmxTool, ExitStatus) {
    const Status cases[] = {
        {"'" + kFixtures + "/encoding_zstd.tmx'", 0, ""},
        {"", 2, "usage: vintaro-tmx FILE"},
        {"a.tmx b.tmx", 2, "usage"},
        {"'" + kFixtures + "/nowhere.tmx'", 1, "cannot open"},
        {"'" + kFixtures + "/bomb_zlib.tmx'", 1, "expands to more than"},
        {"'" + kFixtures + "/tilesets/pieces.tsx'", 1, "not a TMX <map>"},
    };
    for (const Status& expected : cases) {
        ToolRun run = runTool(expected.arguments);
        EXPECT_EQ(run.status, expected.status) << expected.arguments;
        EXPECT_NE(run.err.find(expected.stderrHas), std::string::npos) << run.err;
        if (expected.status != 0) {
            // A failed run prints nothing on standard output, so a script cannot mistake half a
            // document for a result.
            EXPECT_TRUE(run.out.empty()) << run.out;
            // One newline means one message: the tool adds no second line to what the parser
            // logged.
            EXPECT_EQ(std::count(run.err.begin(), run.err.end(), '\n'), 1) << run.err;
        }
    }
}

}  // namespace
