// Broken and hostile maps: each is refused with one clear log line, and nothing crashes.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/tilemap/tmx_map.h"
#include "tests/support/log_capture.h"

namespace {

const std::string kFixtures = VINTARO_TMX_FIXTURES;
// Two tiles in one row, so a complete layer has 2 gids, or 8 bytes once base64 is decoded.
const std::string kSize = R"(width="2" height="1" tilewidth="64" tileheight="64")";

// The attributes replace kSize as a whole. A case that breaks one size attribute has to spell out
// the others, or it would be refused for a different reason.
std::string mapXml(const std::string& body, const std::string& attributes = kSize) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<map version=\"1.10\" orientation=\"orthogonal\" " +
           attributes + ">\n" + body + "</map>\n";
}

// dataAttributes lands inside the opening data tag and picks the encoding; when it is empty, the
// data is read as tile elements. The layer is fixed at 2 by 1 to agree with kSize, so data must
// hold two gids to be accepted.
std::string layerXml(const std::string& dataAttributes, const std::string& data) {
    return R"( <layer id="1" name="elements" width="2" height="1"><data )" + dataAttributes + ">" + data +
           "</data></layer>\n";
}

// A fixture that cannot be opened gives an empty string here, with no failure of its own.
std::string readFixture(const std::string& name) {
    std::ifstream in(kFixtures + "/" + name, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The label only names the case in failure messages. The reason is a piece of the expected log
// line, so the wording around it may change freely.
struct Refused {
    const char* label;
    std::string xml;
    const char* reason;
};

// Each case is built to break one thing, and the reason pins down which check refused it. A map
// that is refused for some other fault fails the test too.
TEST(TmxHostile, RefusedWithOneClearLogLine) {
    const std::string level = readFixture("level.tmx");
    // Some cases sit right at a limit. 4294967296 is 2^32, one more than a 32-bit gid can hold.
    // Twelve base64 characters without padding carry 9 bytes, one more than the 8 that two gids
    // take. The absurd map has 100000 * 100000 = 10^10 tiles, a product that does not fit 32 bits,
    // and the absurd layer has 2000000 tiles inside a map of normal size, so layers need a limit
    // of their own.
    const std::vector<Refused> cases = {
        {"empty document", "", "not well-formed XML"},
        {"truncated file", level.substr(0, level.size() / 2), "not well-formed XML"},
        {"not a map", "<tileset name=\"t\"/>", "not a TMX <map>"},
        {"missing width", mapXml("", R"(height="1" tilewidth="64" tileheight="64")"),
         "has no width attribute"},
        {"negative size", mapXml("", R"(width="-2" height="1" tilewidth="64" tileheight="64")"),
         "not positive"},
        {"absurd size", mapXml("", R"(width="100000" height="100000" tilewidth="64" tileheight="64")"),
         "more than 1048576 tiles"},
        {"size not a number", mapXml("", R"(width="2x" height="1" tilewidth="64" tileheight="64")"),
         "width=\"2x\" is not a valid number"},
        {"zero tile size", mapXml("", R"(width="2" height="1" tilewidth="0" tileheight="64")"),
         "not positive"},
        {"infinite map", mapXml("", kSize + R"( infinite="1")"), "infinite maps are not supported"},
        {"absurd layer", mapXml(R"( <layer name="l" width="2000000" height="1"><data/></layer>)"),
         "more than"},
        {"layer without data", mapXml(R"( <layer name="l" width="2" height="1"/>)"), "has no <data>"},
        {"chunked data",
         mapXml(layerXml(R"(encoding="csv")", R"(<chunk x="0" y="0" width="2" height="1"/>)")),
         "chunked layer data"},
        {"too few csv gids", mapXml(layerXml(R"(encoding="csv")", "\n1\n")),
         "csv data has 1 tile ids, expected 2"},
        {"too many csv gids", mapXml(layerXml(R"(encoding="csv")", "1,2,\n3")), "more than 2 tile ids"},
        {"csv garbage", mapXml(layerXml(R"(encoding="csv")", "1,x")), "something other than a tile id"},
        {"csv empty field", mapXml(layerXml(R"(encoding="csv")", "1,,2")), "something other than a tile id"},
        {"csv gid over 32 bits", mapXml(layerXml(R"(encoding="csv")", "4294967296,1")), "something other"},
        {"csv without commas", mapXml(layerXml(R"(encoding="csv")", "1 2")), "no comma"},
        {"too few tile elements", mapXml(layerXml("", "<tile/>")), "has 1 tiles, expected 2"},
        {"too many tile elements", mapXml(layerXml("", "<tile/><tile/><tile/>")), "more than 2 tiles"},
        {"tile gid not a number", mapXml(layerXml("", R"(<tile gid="a"/><tile/>)")), "is not a valid number"},
        {"bad base64", mapXml(layerXml(R"(encoding="base64")", "AAAA!AAA")), "invalid character"},
        {"truncated base64", mapXml(layerXml(R"(encoding="base64")", "AAAAA")), "truncated"},
        {"base64 after padding", mapXml(layerXml(R"(encoding="base64")", "AA==AAAA")), "invalid character"},
        {"wrong gid count", mapXml(layerXml(R"(encoding="base64")", "AAAAAAAAAAAA")),
         "decodes to 9 bytes, expected 8 (2 tiles)"},
        {"damaged zlib", mapXml(layerXml(R"(encoding="base64" compression="zlib")", "AAAAAAAA")),
         "zlib data is damaged"},
        {"damaged gzip", mapXml(layerXml(R"(encoding="base64" compression="gzip")", "H4sIAAAA")),
         "gzip data is damaged"},
        {"damaged zstd", mapXml(layerXml(R"(encoding="base64" compression="zstd")", "KLUv/QAA")),
         "zstd data is damaged"},
        {"unknown compression", mapXml(layerXml(R"(encoding="base64" compression="lz4")", "")),
         "unsupported compression 'lz4'"},
        {"unknown encoding", mapXml(layerXml(R"(encoding="hex")", "00")), "unsupported encoding 'hex'"},
        {"compression without base64", mapXml(layerXml(R"(compression="zlib")", "")), "needs base64"},
        {"property without name", mapXml(" <properties><property value=\"1\"/></properties>\n"),
         "<property> has no name"},
        {"tileset without firstgid", mapXml(R"( <tileset source="tilesets/pieces.tsx"/>)"),
         "has no firstgid"},
        {"tsx that is a map", mapXml(R"( <tileset firstgid="1" source="encoding_csv.tmx"/>)"),
         "holds no <tileset>"},
    };
    for (const Refused& refused : cases) {
        // A new capture for each case starts with no lines, so the count below belongs to this
        // case alone.
        LogCapture log;
        EXPECT_FALSE(engine::TmxMap::parse(refused.xml, kFixtures)) << refused.label;
        // Fatal, because the checks after it read lines[0]; a case that logs nothing or twice ends
        // the whole test here.
        ASSERT_EQ(log.lines.size(), 1u) << refused.label;
        EXPECT_NE(log.lines[0].find(refused.reason), std::string::npos)
            << refused.label << ": " << log.lines[0];
        // rfind with position 0 can match only at the very start, so this checks for a prefix.
        EXPECT_EQ(log.lines[0].rfind("tmx: ", 0), 0u) << log.lines[0];
    }
}

// The limit comes from the layer's declared size, not from the compressed data: 48 bytes is 12
// gids of 4 bytes. Unpacking has to give up once the output passes that, whatever the stream would
// still produce.
TEST(TmxHostile, DecompressionBombsStopAtTheLayerSize) {
    for (const char* name : {"bomb_zlib.tmx", "bomb_zstd.tmx"}) {
        LogCapture log;
        EXPECT_FALSE(engine::TmxMap::loadFile(kFixtures + "/" + name)) << name;
        ASSERT_EQ(log.lines.size(), 1u);
        // These maps come from files, so the log line must also say which file was refused.
        EXPECT_NE(log.lines[0].find(name), std::string::npos) << log.lines[0];
        EXPECT_NE(log.lines[0].find("expands to more than the layer's 48 bytes"), std::string::npos)
            << log.lines[0];
    }
}

// Inputs the fuzzer found once; each must stay refused with a log line.
TEST(TmxHostile, FuzzFindingsStayRefused) {
    // The folder is the list of cases: a new input is covered as soon as its file is put there. A
    // missing folder makes the iterator throw, which fails the test instead of passing it with
    // nothing checked.
    for (const auto& entry : std::filesystem::directory_iterator(kFixtures + "/regressions")) {
        LogCapture log;
        EXPECT_FALSE(engine::TmxMap::loadFile(entry.path().string())) << entry.path();
        // Not fatal, since no line is read afterwards; one bad file does not hide the results of
        // the others.
        EXPECT_EQ(log.lines.size(), 1u) << entry.path();
    }
}

// A map file that is not there is refused like a broken one, with an empty result and one line.
TEST(TmxHostile, MissingFileIsLogged) {
    LogCapture log;
    EXPECT_FALSE(engine::TmxMap::loadFile(kFixtures + "/nowhere.tmx"));
    ASSERT_EQ(log.lines.size(), 1u);
    EXPECT_NE(log.lines[0].find("cannot open"), std::string::npos);
}

// A tileset above the base folder is fine as long as it is there: designers share tilesets.
TEST(TmxHostile, TilesetAboveTheMapFolderLoads) {
    // The base folder is the tilesets folder itself, so the source climbs out of it and comes back
    // in. The image path is then given relative to that base, which is why it starts with "../"
    // here.
    std::optional<engine::TmxMap> map = engine::TmxMap::parse(
        mapXml(R"( <tileset firstgid="1" source="../tilesets/pieces.tsx"/>)"), kFixtures + "/tilesets");
    ASSERT_TRUE(map);
    EXPECT_EQ(map->tilesets()[0].name, "pieces");
    EXPECT_EQ(map->tilesets()[0].image, "../images/pieces.png");
}

// Tiled opens a map whose tileset file is gone, and so do we: the layers and their gids are whole.
TEST(TmxHostile, AMissingTilesetFileIsLoggedAndTheMapStillLoads) {
    // One source lies in the base folder and one above it; both must be handled alike.
    for (const char* source : {"nowhere.tsx", "../nowhere.tsx"}) {
        LogCapture log;
        std::optional<engine::TmxMap> map =
            engine::TmxMap::parse(mapXml(std::string(R"( <tileset firstgid="1" source=")") + source +
                                         "\"/>\n" + layerXml(R"(encoding="csv")", "1,2")),
                                  kFixtures);
        ASSERT_TRUE(map) << source;
        // The tileset entry stays in the list with the firstgid from the map, so the gid ranges of
        // the tilesets are still known.
        ASSERT_EQ(map->tilesets().size(), 1u);
        EXPECT_EQ(map->tilesets()[0].firstGid, 1u);
        EXPECT_EQ(map->layers()[0].gids, (std::vector<uint32_t>{1, 2}));
        // A log line does not always mean refusal: here the map is returned and the problem is
        // still reported once.
        ASSERT_EQ(log.lines.size(), 1u) << source;
        EXPECT_NE(log.lines[0].find("cannot open"), std::string::npos) << log.lines[0];
    }
}

}  // namespace
