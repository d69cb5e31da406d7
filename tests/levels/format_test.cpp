// The level format's one table of gids (game/level/level_gids.h) against what designers see of it:
// the tile set the levels share and the designer's guide.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <regex>
#include <sstream>
#include <string>

#include "game/board/board_types.h"
#include "game/level/level_format.h"
#include "game/level/level_gids.h"

namespace {

// A file that cannot be opened gives an empty string and no error, so a wrong path shows up as a
// failed find in the calling test.
std::string readText(const std::filesystem::path& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

TEST(LevelFormat, TheTileSetNamesEveryGidAsTheFormatDoes) {
    std::string tsx = readText(std::filesystem::path(VINTARO_LEVELS_DIR) / "tiles.tsx");
    EXPECT_NE(tsx.find("tilecount=\"" + std::to_string(gid::kTileCount) + "\""), std::string::npos);
    // Matches only a tile whose first property is "piece", directly inside its properties; any
    // other tile is passed over without a failure in the loop.
    std::regex tile(R"re(<tile id="(\d+)">\s*<properties>\s*<property name="piece" value="([^"]*)"/>)re");
    int tiles = 0;
    for (std::sregex_iterator it(tsx.begin(), tsx.end(), tile), end; it != end; ++it, ++tiles) {
        // Tile ids count from 0 and gids from 1, so id 0 is gid 1. The local gid does not hide the
        // namespace in gid::name, because a name before :: is looked up only among namespaces and
        // types.
        int gid = std::stoi((*it)[1]) + 1;
        EXPECT_EQ((*it)[2].str(), gid::name(gid)) << "gid " << gid;
    }
    // Catches tiles the pattern passed over.
    EXPECT_EQ(tiles, gid::kTileCount);
}

// The gids a row of the guide's table names: "1–6", "28", "26, 27, 29–31, 40".
std::vector<int> gidsOfRow(const std::string& text) {
    std::vector<int> gids;
    // The dash takes several bytes in UTF-8, so it stands in a group as a sequence. "29–31" gives
    // 29 and 31, while "28" leaves the second number unmatched and becomes a range of one.
    std::regex range(R"((\d+)(?:–(\d+))?)");
    for (std::sregex_iterator it(text.begin(), text.end(), range), end; it != end; ++it) {
        int first = std::stoi((*it)[1]);
        int last = (*it)[2].matched ? std::stoi((*it)[2]) : first;
        for (int gid = first; gid <= last; ++gid) gids.push_back(gid);
    }
    return gids;
}

// What a row's words say its gids make, as the format decodes them.
bool rowSays(const std::string& words, int gid) {
    ElementGid e = decodeElementGid(gid);
    auto has = [&](const char* word) { return words.find(word) != std::string::npos; };
    // The first word found decides, so removers and bombs come before the plain "fruit": a row
    // naming both is held to its modifier, not to MODIFIER_NONE.
    if (has("column remover")) return e.kind == ElementKind::Fruit && e.modifier == MODIFIER_COLUMN_REMOVE;
    if (has("row remover")) return e.kind == ElementKind::Fruit && e.modifier == MODIFIER_ROW_REMOVE;
    if (has("area bomb")) return e.kind == ElementKind::Fruit && e.modifier == MODIFIER_EXPLOSIVE;
    if (has("colour bomb")) return e.kind == ElementKind::Fruit && e.modifier == MODIFIER_HYPERCUBE;
    if (has("fruit")) return e.kind == ElementKind::Fruit && e.modifier == MODIFIER_NONE;
    if (has("special normal")) return e.kind == ElementKind::SpecialNormal;
    // Both details must agree in both directions: a diamond unless the row says "without", and
    // level 2 exactly when it says "two hits".
    if (has("cloud"))
        return e.kind == ElementKind::Cloud && e.hasDiamond == !has("without") &&
               (e.level == 2) == has("two hits");
    if (has("stone")) return e.kind == ElementKind::Stone;
    // Words that fit no branch give false, so a new sort of row needs its own branch here.
    return has("nothing") && e.kind == ElementKind::None;
}

TEST(LevelFormat, TheDesignersGuideListsTheGidsOfTheFormat) {
    std::string guide = readText(std::filesystem::path(VINTARO_DOCS_DIR) / "level-design.md");
    size_t table = guide.find("### Gids of the `elements` layer");
    ASSERT_NE(table, std::string::npos);
    // The table ends at the first blank line after its header. Searching from the header keeps a
    // blank line under the heading from cutting it off.
    std::istringstream lines(guide.substr(table, guide.find("\n\n", guide.find("| Gid |", table)) - table));
    std::vector<int> listed(gid::kTileCount + 1, 0);
    std::regex row(R"(^\| ([0-9–, ]+) \| (.*) \|$)");
    for (std::string line; std::getline(lines, line);) {
        std::smatch match;
        if (!std::regex_match(line, match, row)) continue;
        for (int gid : gidsOfRow(match[1])) {
            // Stops before a gid past the table could index beyond the vector, whose last slot is
            // kTileCount.
            ASSERT_LE(gid, gid::kTileCount) << line;
            ++listed[gid];
            EXPECT_TRUE(rowSays(match[2], gid)) << "gid " << gid << ": " << line;
        }
    }
    // A 0 here is a gid the guide leaves out, a 2 one it lists twice.
    for (int gid = 1; gid <= gid::kTileCount; ++gid) EXPECT_EQ(listed[gid], 1) << "gid " << gid;
    // The other layers' gids, in the table of layers.
    EXPECT_NE(guide.find("Use tile " + std::to_string(gid::kBoardCell) + " (board cell)"), std::string::npos);
    EXPECT_NE(guide.find(std::to_string(gid::glass(1)) + " one layer, " + std::to_string(gid::glass(2)) +
                         " two, " + std::to_string(gid::glass(3)) + " three"),
              std::string::npos);
    EXPECT_NE(guide.find("| " + std::to_string(gid::kLock) + " locks the piece"), std::string::npos);
}

}  // namespace
