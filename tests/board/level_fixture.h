#pragma once

// Small levels for board tests, written as Tiled writes them (CSV layers), into a temporary
// folder, and a simulator over the fixture assets (a piece atlas whose frames all map to one
// 128-pixel picture, so every piece is scaled by 0.5).

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "game/level/level_gids.h"
#include "harness/board/simulator.h"
#include "tests/support/temp_folder.h"

namespace fixture {

// Rows of gids, the top row of the map first (as in the file).
using Grid = std::vector<std::vector<int>>;

struct Anima {
    double x, y, width, height;  // pixels, y down, as in the file
    int anima = 1;
};

struct Level {
    std::map<std::string, std::string> properties;
    std::map<std::string, Grid> layers;  // "elements", "bg", "glass", "lock"
    std::vector<Anima> objects;
    int width = 0, height = 0;  // from the first layer when 0
    int tileSize = 64;
};

inline std::string layerXml(const std::string& name, const Grid& grid, int width, int height) {
    std::ostringstream out;
    out << " <layer name=\"" << name << "\" width=\"" << width << "\" height=\"" << height << "\">\n"
        << "  <data encoding=\"csv\">\n";
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            int gid =
                y < static_cast<int>(grid.size()) && x < static_cast<int>(grid[y].size()) ? grid[y][x] : 0;
            out << gid << (x + 1 < width || y + 1 < height ? "," : "");
        }
        out << "\n";
    }
    out << "</data>\n </layer>\n";
    return out.str();
}

inline std::string tmx(const Level& level) {
    int width = level.width, height = level.height;
    if ((width == 0 || height == 0) && !level.layers.empty()) {
        const Grid& first = level.layers.begin()->second;
        height = static_cast<int>(first.size());
        width = first.empty() ? 0 : static_cast<int>(first[0].size());
    }
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        << "<map version=\"1.10\" orientation=\"orthogonal\" renderorder=\"right-down\" width=\"" << width
        << "\" height=\"" << height << "\" tilewidth=\"" << level.tileSize << "\" tileheight=\""
        << level.tileSize << "\" infinite=\"0\">\n";
    if (!level.properties.empty()) {
        out << " <properties>\n";
        for (const auto& [name, value] : level.properties) {
            out << "  <property name=\"" << name << "\" value=\"" << value << "\"/>\n";
        }
        out << " </properties>\n";
    }
    out << " <tileset firstgid=\"1\" name=\"elements\" tilewidth=\"64\" tileheight=\"64\" tilecount=\""
        << gid::kTileCount
        << "\" columns=\"8\">\n  <image source=\"elements.png\" width=\"512\" height=\"320\"/>\n"
        << " </tileset>\n";
    for (const auto& [name, grid] : level.layers) out << layerXml(name, grid, width, height);
    if (!level.objects.empty()) {
        out << " <objectgroup name=\"object\">\n";
        int id = 1;
        for (const Anima& object : level.objects) {
            out << "  <object id=\"" << id++ << "\" x=\"" << object.x << "\" y=\"" << object.y
                << "\" width=\"" << object.width << "\" height=\"" << object.height
                << "\">\n   <properties>\n"
                << "    <property name=\"anima\" type=\"int\" value=\"" << object.anima << "\"/>\n"
                << "   </properties>\n  </object>\n";
        }
        out << " </objectgroup>\n";
    }
    out << "</map>\n";
    return out.str();
}

// Writes the level into the test's own temporary folder and gives its path.
inline std::string write(const Level& level, const std::string& name = "level.tmx") {
    const testing::TestInfo* test = testing::UnitTest::GetInstance()->current_test_info();
    // One folder per test process: several builds may run the same test at once.
    static const TempFolder processFolder;
    std::filesystem::path dir =
        processFolder.path() / (std::string(test->test_suite_name()) + "." + test->name());
    std::filesystem::create_directories(dir);
    std::filesystem::path path = dir / name;
    std::ofstream(path) << tmx(level);
    return path.string();
}

inline sim::Options options(const std::string& levelFile) {
    sim::Options options;
    options.levelFile = levelFile;
    options.assets = VINTARO_BOARD_FIXTURES;
    options.seed = 1;
    return options;
}

// A level whose every cell is given by `elements` (rows top first) on a full board.
inline Level presetLevel(const Grid& elements,
                         std::map<std::string, std::string> properties = {{"moves", "20"}}) {
    Level level;
    level.properties = std::move(properties);
    level.layers["elements"] = elements;
    return level;
}

}  // namespace fixture
