/*
 * Builds the XML text of a Tiled map and of the tileset the maps refer to. writeTmx puts the map
 * element, properties, tileset reference, tile layers and object group into one stream, and the
 * helpers append to it, so the order of calls is the order in the text. Both public functions
 * return the text and leave saving it to the caller.
 */
#include "tools/levelgen/tmx_writer.h"

#include <map>
#include <sstream>

namespace levelgen {

namespace {

constexpr const char* kXmlHeader = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
constexpr const char* kVersion = "version=\"1.10\" tiledversion=\"1.10.2\"";

struct Property {
    bool isInt;
    std::string value;
};

// The map is walked in key order, which sorts the properties by name. A text property gets no type
// attribute, because Tiled reads a property without one as a string.
void writeProperties(std::ostream& out, const std::map<std::string, Property>& properties,
                     const std::string& indent) {
    out << indent << "<properties>\n";
    for (const auto& [name, property] : properties) {
        out << indent << " <property name=\"" << name << "\"" << (property.isInt ? " type=\"int\"" : "")
            << " value=\"" << property.value << "\"/>\n";
    }
    out << indent << "</properties>\n";
}

// Equal shares of the level's colours 1..n; colour 6 is drawn by its share but enters the
// level's colour list only through "color_num".
std::string elementProb(int colors) {
    std::ostringstream out;
    int left = 100;
    for (int color = 1; color <= colors; ++color) {
        // Dividing what is left by the colours still to come spreads the rounding, so the shares
        // add up to 100: 6 colours get 16, 16, 17, 17, 17 and 17. With no colours the text stays
        // empty.
        int share = left / (colors - color + 1);
        left -= share;
        out << "(" << color << "," << (share < 10 ? "0" : "") << share << ")";
    }
    return out.str();
}

std::map<std::string, Property> mapProperties(const Level& level) {
    auto integer = [](int value) { return Property{true, std::to_string(value)}; };
    std::map<std::string, Property> properties = {
        {"color_num", integer(level.colors)},
        {"element_prob", {false, elementProb(level.colors)}},
        {"move_type", integer(0)},
        {"moves", integer(level.moves)},
        {"row", integer(level.shownRows)},
        {"score_one", integer(level.scores.one)},
        {"score_two", integer(level.scores.two)},
        {"score_three", integer(level.scores.three)},
        {"score_max", integer(level.scores.max)},
    };
    for (const auto& [kind, count] : level.targets) properties["num" + std::to_string(kind)] = integer(count);
    return properties;
}

void writeLayer(std::ostream& out, int id, const char* name, const Grid& grid) {
    out << " <layer id=\"" << id << "\" name=\"" << name << "\" width=\"" << grid.width << "\" height=\""
        << grid.height << "\">\n  <data encoding=\"csv\">\n";
    for (int y = 0; y < grid.height; ++y) {
        for (int x = 0; x < grid.width; ++x) {
            out << grid.get(x, y);
            // A comma follows each cell but the very last, so rows end in one too: a 2 by 2 grid
            // gives "1,2," and then "3,4".
            if (x + 1 < grid.width || y + 1 < grid.height) out << ",";
        }
        out << "\n";
    }
    out << "</data>\n </layer>\n";
}

void writeAnima(std::ostream& out, int id, const std::vector<Area>& areas) {
    if (areas.empty()) {
        out << " <objectgroup id=\"" << id << "\" name=\"object\"/>\n";
        return;
    }
    out << " <objectgroup id=\"" << id << "\" name=\"object\">\n";
    // Ids rise from 1 without gaps, which nextobjectid in writeTmx relies on: three areas take 1
    // to 3, and 4 is next.
    int objectId = 1;
    for (const Area& area : areas) {
        out << "  <object id=\"" << objectId++ << "\" x=\"" << area.x * kTileSize << "\" y=\""
            << area.y * kTileSize << "\" width=\"" << area.width * kTileSize << "\" height=\""
            << area.height * kTileSize << "\">\n";
        writeProperties(out, {{"anima", {true, "1"}}}, "   ");
        out << "  </object>\n";
    }
    out << " </objectgroup>\n";
}

}  // namespace

std::string writeTmx(const Level& level) {
    std::ostringstream out;
    // nextlayerid is 6 because the layers and the object group below take ids 1 to 5; adding a
    // layer changes both.
    out << kXmlHeader << "<map " << kVersion
        << " orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << level.width << "\" height=\""
        << level.height << "\" tilewidth=\"" << kTileSize << "\" tileheight=\"" << kTileSize
        << "\" infinite=\"0\" nextlayerid=\"6\" nextobjectid=\"" << level.anima.size() + 1 << "\">\n";
    writeProperties(out, mapProperties(level), " ");
    out << " <tileset firstgid=\"1\" source=\"" << kTilesetFile << "\"/>\n";
    writeLayer(out, 1, "bg", level.bg);
    writeLayer(out, 2, "elements", level.elements);
    writeLayer(out, 3, "glass", level.glass);
    writeLayer(out, 4, "lock", level.lock);
    writeAnima(out, 5, level.anima);
    out << "</map>\n";
    return out.str();
}

std::string writeTileset() {
    std::ostringstream out;
    // The image height counts whole rows only (integer division), so the tile count has to be a
    // multiple of kTileColumns.
    out << kXmlHeader << "<tileset " << kVersion << " name=\"tiles\" tilewidth=\"" << kTileSize
        << "\" tileheight=\"" << kTileSize << "\" tilecount=\"" << gid::kTileCount << "\" columns=\""
        << kTileColumns << "\">\n <image source=\"" << kTilesImage << "\" width=\""
        << kTileColumns * kTileSize << "\" height=\"" << gid::kTileCount / kTileColumns * kTileSize
        << "\"/>\n";
    for (int id = 0; id < gid::kTileCount; ++id) {
        out << " <tile id=\"" << id << "\">\n";
        // Tile ids count from 0 inside the tileset while gids start at 1, so tile 0 carries the
        // name of gid 1.
        writeProperties(out, {{"piece", {false, gid::name(id + 1)}}}, "  ");
        out << " </tile>\n";
    }
    out << "</tileset>\n";
    return out.str();
}

}  // namespace levelgen
