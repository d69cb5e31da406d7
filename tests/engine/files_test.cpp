/*
 * Checks how asset names are turned into files under a fixture folder and how property lists are
 * parsed into typed values. A name is first normalized, which rejects paths that leave the root,
 * and then looked for in the search paths in order, with the root itself last. Failures come back
 * as empty results with a log line, so the tests capture the log to tell one kind of failure from
 * another.
 */
#include <optional>
#include <string>

#include "engine/files/file_utils.h"
#include "engine/files/plist.h"
#include "engine_test.h"

using namespace engine;

namespace {

class FilesTest : public EngineTest {
protected:
    // Runs before each test body, so the lookups below start from the fixture folder with the
    // default search paths.
    void SetUp() override { files().setAssetRoot(VINTARO_ENGINE_FIXTURES); }
    FileUtils& files() { return director().fileUtils(); }
};

}  // namespace

TEST_F(FilesTest, SearchPathsInOrderThenTheRoot) {
    // The same name exists in several folders with different contents, so the text read tells
    // which folder won. By default `res` comes before `effects`, and the root is the last resort.
    EXPECT_EQ(files().readText("shared.txt"), "res\n");
    EXPECT_EQ(files().readText("only_effects.txt"), "effects only\n");
    EXPECT_EQ(files().readText("root.txt"), "root only\n");
    // Replaces the list instead of adding to it. The name has been read before, so an earlier
    // lookup result must not survive the change.
    files().setSearchPaths({"effects", "res"});
    EXPECT_EQ(files().readText("shared.txt"), "effects\n");
    files().setSearchPaths({});
    EXPECT_EQ(files().readText("shared.txt"), "root\n");
}

TEST_F(FilesTest, MissingFilesAndEscapingPathsAreReportedNotFound) {
    LogCapture logs;
    EXPECT_FALSE(files().fullPath("no/such.png"));
    EXPECT_TRUE(logs.contains("missing file: no/such.png"));
    EXPECT_FALSE(files().exists("no/such.png"));
    EXPECT_FALSE(files().readBytes("res"));  // a folder is no file
    // These are turned down by their form, with another message than a missing file gets. A
    // backslash counts as a separator, so `\etc\passwd` is absolute too, and a path that climbs
    // above the root is refused even if its remainder would lead back in.
    for (const char* path :
         {"../fixtures/root.txt", "res/../../root.txt", "/etc/passwd", "\\etc\\passwd", ""}) {
        SCOPED_TRACE(path);
        // Emptied for each path, or the message for the first one would satisfy the check for the
        // rest.
        logs.lines.clear();
        EXPECT_FALSE(files().exists(path));
        EXPECT_TRUE(logs.contains("refused asset path"));
    }
    EXPECT_EQ(files().readText("sub/../shared.txt"), "res\n");  // stays inside: fine
}

TEST_F(FilesTest, Normalize) {
    struct Case {
        const char* path;
        std::optional<std::string> normal;
    };
    // Segments are worked off from left to right: `.` and empty ones vanish, and `..` takes back
    // the one before. `a/../../b` goes to depth 1, 0 and then below the root, so it has no normal
    // form. Nor has a path that ends up with no segments, as `a/..` does.
    Case cases[] = {
        {"a/b.png", "a/b.png"},  {"./a//b.png", "a/b.png"}, {"a\\b.png", "a/b.png"},
        {"a/../b.png", "b.png"}, {"a/..", std::nullopt},    {"..", std::nullopt},
        {"/abs", std::nullopt},  {"", std::nullopt},        {"a/../../b", std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(FileUtils::normalize(c.path), c.normal) << c.path;
}

TEST_F(FilesTest, PlistValues) {
    std::optional<PlistValue> value = parsePlist(R"(<?xml version="1.0"?>
        <plist version="1.0"><dict>
          <key>name</key><string>star</string>
          <key>count</key><integer>-42</integer>
          <key>speed</key><real>2.5</real>
          <key>asText</key><string>7.25</string>
          <key>on</key><true/>
          <key>list</key><array><integer>1</integer><dict/></array>
          <key>blob</key><data>AAEC</data>
        </dict></plist>)");
    // Must stop the test on failure, since the lines below dereference the value.
    ASSERT_TRUE(value && value->isDict());
    EXPECT_EQ(value->find("name")->asString(), "star");
    EXPECT_EQ(value->find("count")->asInteger(), -42);
    EXPECT_DOUBLE_EQ(value->find("speed")->asNumber(), 2.5);
    // Number reads convert between kinds: the real 2.5 gives the integer 2, and the string 7.25
    // gives a number.
    EXPECT_EQ(value->find("speed")->asInteger(), 2);
    EXPECT_DOUBLE_EQ(value->find("asText")->asNumber(), 7.25);
    EXPECT_TRUE(value->find("on")->asBool());
    EXPECT_EQ(value->find("list")->asArray().size(), 2u);
    EXPECT_TRUE(value->find("list")->asArray()[1].isDict());
    // Binary data is handed out as its base64 text, not decoded.
    EXPECT_EQ(value->find("blob")->asString(), "AAEC");
    EXPECT_EQ(value->find("missing"), nullptr);
    // Wrong kinds fall back.
    EXPECT_DOUBLE_EQ(value->find("name")->asNumber(3), 3);
    // Without a fallback argument a wrong kind yields an empty array, so callers can loop over it
    // unchecked.
    EXPECT_TRUE(value->find("count")->asArray().empty());
    EXPECT_EQ(value->find("list")->asString("none"), "none");
}

TEST_F(FilesTest, MalformedPlistsGiveNothingAndALogLine) {
    std::string deep;
    // 5000 arrays opened and never closed. A parser that recursed per level without a limit could
    // exhaust the stack here, so the point is that the call returns at all.
    for (int i = 0; i < 5000; ++i) deep += "<array>";
    const char* cases[] = {
        "",
        "not xml at all",
        "<plist><dict><key>a</key></dict></plist>",        // key without value
        "<plist><dict><string>a</string></dict></plist>",  // value without key
        "<plist><dict><key>a</key><integer>x1</integer></dict></plist>",
        "<plist><dict><key>a</key><unknown/></dict></plist>",
        "<plist><array><real>1e999999</real></array></plist>",
        "<plist><dict><key>a</key><string>unterminated</dict></plist>",
        "<plist></plist>",
    };
    for (const char* xml : cases) {
        // A fresh capture per case, so each input has to produce its own line. The second argument
        // of `parsePlist` is the label that appears in it.
        LogCapture logs;
        EXPECT_FALSE(parsePlist(xml, "case")) << xml;
        EXPECT_TRUE(logs.contains("malformed plist case")) << xml;
    }
    LogCapture logs;
    EXPECT_FALSE(parsePlist(deep, "deep"));
}
