#pragma once

#include <string>
#include <vector>

namespace assetgen {

// A picture of the map and the size it is drawn at.
struct MapPicture {
    std::string name;  // under "images_res/map/", without the extension
    int width, height;
};

// The lands the level map's path passes through, bottom to top. Each land has its ground
// "<name>_bg.jpg" (it tiles vertically, so pages of one land join without a seam), its level
// button "<name>_level.png", small decorations and a landmark.
struct MapTheme {
    std::string name;
    int firstPage, lastPage;
    std::vector<MapPicture> decorations;
    MapPicture landmark;
};

const std::vector<MapTheme>& mapThemes();
const MapTheme& themeOfPage(int page);
// Where the path ends, at the top of the last page.
const MapPicture& castlePicture();
// "images_res/map/NAME.png".
std::string mapPicture(const std::string& name);

constexpr int kLevelButtonSize = 76;
constexpr int kPageWidth = 720, kPageHeight = 1280;
constexpr int kGroundHeight = kPageHeight / 2;
constexpr int kMapPages = 22;

}  // namespace assetgen
