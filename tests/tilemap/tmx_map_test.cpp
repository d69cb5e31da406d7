/*
 * Loads well-formed fixture maps and checks what the parsed map holds: gids, objects, tilesets and
 * properties. One set of gids is stored in every supported encoding and must come out the same
 * each time, while level.tmx covers groups, objects, tilesets and property types. The maps go
 * through load(), which reports a failure but lets the test run on, so the tests check sizes and
 * pointers before they index. The last test builds its properties by hand and needs no file.
 */
#include "engine/tilemap/tmx_map.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

const std::string kFixtures = VINTARO_TMX_FIXTURES;

// ADD_FAILURE is used because a fatal assertion cannot return from a function that has a result.
// The caller gets an empty map instead, and its own size or pointer checks stop it.
engine::TmxMap load(const std::string& name) {
    std::optional<engine::TmxMap> map = engine::TmxMap::loadFile(kFixtures + "/" + name);
    if (!map) ADD_FAILURE() << name << " did not load";
    return map ? *map : engine::TmxMap();
}

// The fixtures' "elements" layer; the file holds these with every kind of flip flag set on some.
const std::vector<uint32_t> kElementGids = {1, 2, 0, 3, 4, 5, 6, 0, 7, 8, 39, 40};

// The parameter is the part of the fixture's name after "encoding_", so "zlib" loads
// encoding_zlib.tmx.
class EveryEncoding : public testing::TestWithParam<const char*> {};

TEST_P(EveryEncoding, DecodesToTheSameGidsWithFlipFlagsMasked) {
    engine::TmxMap map = load(std::string("encoding_") + GetParam() + ".tmx");
    EXPECT_EQ(map.width(), 4);
    EXPECT_EQ(map.height(), 3);
    EXPECT_EQ(map.tileWidth(), 64);
    EXPECT_EQ(map.tileHeight(), 64);
    ASSERT_EQ(map.layers().size(), 1u);
    // Gids run row by row from the top, so the tile at column x and row y of this 4 wide layer is
    // at index y * 4 + x.
    EXPECT_EQ(map.layers()[0].gids, kElementGids);
    ASSERT_EQ(map.tilesets().size(), 1u);
    EXPECT_EQ(map.tilesets()[0].image, "pieces.png");
}

// Support for another encoding needs a fixture with the same 12 gids and its name added here.
INSTANTIATE_TEST_SUITE_P(Tmx, EveryEncoding, testing::Values("xml", "csv", "base64", "zlib", "gzip", "zstd"));

// Tile layers and object groups go to separate lists, each in the order of the file, and those
// nested in a group element are lifted into the same flat lists.
TEST(TmxMap, LayersAndObjectGroupsInDocumentOrderThroughGroups) {
    engine::TmxMap map = load("level.tmx");
    std::vector<std::string> layers, groups;
    for (const auto& layer : map.layers()) layers.push_back(layer.name);
    for (const auto& group : map.objectGroups()) groups.push_back(group.name);
    EXPECT_EQ(layers, (std::vector<std::string>{"elements", "bg", "glass", "lock"}));
    EXPECT_EQ(groups, (std::vector<std::string>{"notes", "object"}));
    EXPECT_EQ(map.layer("glass")->gids, (std::vector<uint32_t>{0, 31, 30, 29, 0, 0, 0, 0, 0, 0, 0, 31}));
    // Column 1 of row 1 is index 1 * 4 + 1 = 5.
    EXPECT_EQ(map.layer("lock")->gidAt(1, 1), 27u);
    // An unknown name gives a null pointer, not an empty layer, so callers have to check.
    EXPECT_EQ(map.layer("missing"), nullptr);
    EXPECT_EQ(map.objectGroup("missing"), nullptr);
}

TEST(TmxMap, GidAtAndRemoveTile) {
    engine::TmxMap map = load("encoding_csv.tmx");
    engine::TmxTileLayer* layer = map.layer("elements");
    ASSERT_NE(layer, nullptr);
    EXPECT_EQ(layer->gidAt(3, 0), 3u);  // column 3 of the top row
    EXPECT_EQ(layer->gidAt(0, 2), 7u);
    // Each pair is one step outside the 4 by 3 layer. Without a check on the column, (4, 0) would
    // be index 4, which is the first tile of the next row, and (0, 3) would be index 12, one past
    // the end. Reading gives 0 and removing does nothing.
    for (auto [x, y] : {std::pair{-1, 0}, {4, 0}, {0, -1}, {0, 3}}) {
        EXPECT_EQ(layer->gidAt(x, y), 0u);
        layer->removeTile(x, y);
    }
    layer->removeTile(3, 0);
    EXPECT_EQ(layer->gidAt(3, 0), 0u);
    // Another tile of the same row keeps its gid.
    EXPECT_EQ(map.layer("elements")->gids[1], 2u);
}

TEST(TmxMap, ObjectsWithTiledDefaults) {
    engine::TmxMap map = load("level.tmx");
    const engine::TmxObjectGroup* group = map.objectGroup("object");
    ASSERT_NE(group, nullptr);
    EXPECT_EQ(group->properties.getString("purpose"), "anima");
    ASSERT_EQ(group->objects.size(), 3u);

    const engine::TmxObject& area = group->objects[0];
    EXPECT_EQ(area.id, 1);
    EXPECT_EQ(area.x, 64);
    EXPECT_EQ(area.y, 128);
    EXPECT_EQ(area.width, 128);
    EXPECT_EQ(area.height, 64);
    EXPECT_EQ(area.properties.getInt("anima"), 1);

    const engine::TmxObject& point = group->objects[1];  // Tiled writes no size for a point
    EXPECT_EQ(point.name, "spot");
    EXPECT_EQ(point.type, "marker");
    EXPECT_EQ(point.width, 0);
    EXPECT_EQ(point.height, 0);
    EXPECT_TRUE(point.properties.empty());

    // The flip flag is masked off here as it is in layers; 41 is the first gid of the second
    // tileset.
    EXPECT_EQ(group->objects[2].gid, 41u);  // horizontally flipped tile object

    const engine::TmxObject& hint = map.objectGroup("notes")->objects[0];
    // Positions may be fractions. Both values are exact in binary, so plain equality works.
    EXPECT_EQ(hint.x, 10.5);
    EXPECT_EQ(hint.y, 20.25);
}

TEST(TmxMap, ExternalAndEmbeddedTilesets) {
    engine::TmxMap map = load("level.tmx");
    ASSERT_EQ(map.tilesets().size(), 2u);
    const engine::TmxTileset& pieces = map.tilesets()[0];
    EXPECT_EQ(pieces.firstGid, 1u);
    EXPECT_EQ(pieces.name, "pieces");
    EXPECT_EQ(pieces.image, "images/pieces.png");  // the .tsx's own path, made relative to the map
    EXPECT_EQ(pieces.tileCount, 40);
    EXPECT_EQ(pieces.columns, 8);
    EXPECT_EQ(pieces.properties.getString("atlas"), "pieces.plist");

    const engine::TmxTileset& marks = map.tilesets()[1];
    // The first tileset has 40 tiles from gid 1, so its last is 40 and the next one starts at 41.
    EXPECT_EQ(marks.firstGid, 41u);
    EXPECT_EQ(marks.tileWidth, 32);
    EXPECT_EQ(marks.properties.getString("kind"), "marks");
}

TEST(TmxMap, PropertiesOfEveryTypeInBothForms) {
    engine::TmxMap map = load("level.tmx");
    const engine::TmxProperties& properties = map.properties();
    std::vector<std::string> seen;
    // Name and type are joined to check the order, the declared types and the absence of extra
    // properties in one comparison.
    for (const auto& property : properties.all()) seen.push_back(property.name + ":" + property.type);
    EXPECT_EQ(seen, (std::vector<std::string>{"color_num:int", "element_prob:string", "hard:bool",
                                              "moves:int", "music:file", "notes:string", "row:int",
                                              "scale:float", "spawn:class", "target:object", "tint:color"}));
    EXPECT_EQ(properties.getInt("moves"), 25);
    EXPECT_EQ(properties.getInt("row"), -2);
    EXPECT_EQ(properties.getInt("target"), 2);
    EXPECT_EQ(properties.getFloat("scale"), 1.25);
    EXPECT_EQ(properties.getBool("hard"), true);
    EXPECT_EQ(properties.getString("element_prob"), "#1#30#2#30");
    // The line break, the indentation and the final newline are all part of the value and must not
    // be trimmed.
    EXPECT_EQ(properties.getString("notes"), "First line\n  second line, indented\n");
    EXPECT_EQ(properties.getString("tint"), "#ff336699");
    EXPECT_EQ(properties.getString("music"), "sounds/level 3.ogg");
    // A class property is present and reads as empty text, while an absent one gives no value at
    // all.
    EXPECT_EQ(properties.getString("spawn"), "");
    EXPECT_EQ(properties.getString("absent"), std::nullopt);
    EXPECT_EQ(map.layer("bg")->properties.getBool("visible_in_game"), false);
}

TEST(TmxProperties, TypedGettersParseStrictly) {
    engine::TmxProperties properties;
    // Each property is named after its own value, so a lookup by name says which text is parsed.
    // All are declared as strings: the getters go by the text, not by the declared type.
    for (const char* value : {"12", " 12", "12 ", "12abc", "1.5", "", "99999999999", "true", "nan"})
        properties.add({value, "string", value});
    auto ints = [&](const char* name) { return properties.getInt(name); };
    EXPECT_EQ(ints("12"), 12);
    // The whole text has to be a number: spaces, trailing letters and fractions are refused, and
    // so is 99999999999, which is too large for 32 bits.
    for (const char* bad : {" 12", "12 ", "12abc", "1.5", "", "99999999999", "absent"})
        EXPECT_EQ(ints(bad), std::nullopt) << bad;
    EXPECT_EQ(properties.getFloat("12"), 12.0);
    EXPECT_EQ(properties.getFloat("1.5"), 1.5);
    // Common number parsers accept "nan", so it has to be turned away explicitly.
    EXPECT_EQ(properties.getFloat("nan"), std::nullopt);
    EXPECT_EQ(properties.getFloat("12abc"), std::nullopt);
    EXPECT_EQ(properties.getBool("true"), true);
    EXPECT_EQ(properties.getBool("12"), std::nullopt);
}

}  // namespace
