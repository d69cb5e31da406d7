/*
 * Holds the map's lands as one fixed table, built on first use and handed out by reference, and
 * answers the lookups made on it. A page number leads to its land, and a bare picture name becomes
 * an asset path.
 */
#include "tools/assetgen/map_themes.h"

namespace assetgen {

const std::vector<MapTheme>& mapThemes() {
    static const std::vector<MapTheme> themes = {
        {"meadow",
         1,
         3,
         {{"tree_round", 110, 130}, {"flowers", 90, 70}, {"bush", 100, 70}},
         {"windmill", 220, 250}},
        {"forest",
         4,
         6,
         {{"tree_fruit", 110, 130}, {"pine", 90, 150}, {"mushroom", 60, 60}},
         {"cabin", 190, 160}},
        {"beach",
         7,
         9,
         {{"palm", 170, 200}, {"shell", 70, 46}, {"starfish", 64, 56}},
         {"lighthouse", 130, 260}},
        {"desert",
         10,
         12,
         {{"cactus", 80, 110}, {"rock", 80, 50}, {"dry_bush", 70, 50}},
         {"pyramid", 250, 180}},
        {"snow",
         13,
         15,
         {{"pine_snow", 90, 150}, {"snowman", 70, 130}, {"ice_rock", 76, 60}},
         {"igloo", 200, 150}},
        {"candy",
         16,
         18,
         {{"lollipop", 70, 130}, {"candy_cane", 60, 132}, {"gumdrop", 56, 48}},
         {"cupcake", 160, 200}},
        {"sky", 19, 22, {{"cloud", 160, 80}, {"twinkle", 40, 40}, {"planet", 100, 70}}, {"moon", 190, 190}},
    };
    return themes;
}

// Tests only the upper bound, so the table must stay sorted by lastPage without gaps: page 5 is
// past meadow's 3 and stops at forest's 6.
const MapTheme& themeOfPage(int page) {
    for (const MapTheme& theme : mapThemes()) {
        if (page <= theme.lastPage) return theme;
    }
    // A page beyond 22 gets the last land, which needs a table that is not empty.
    return mapThemes().back();
}

const MapPicture& castlePicture() {
    static const MapPicture castle = {"castle", 300, 330};
    return castle;
}

std::string mapPicture(const std::string& name) {
    return "images_res/map/" + name + ".png";
}

}  // namespace assetgen
