#pragma once

#include <string>

#include "tools/levelgen/level.h"

namespace levelgen {

constexpr const char* kTilesetFile = "tiles.tsx";
constexpr const char* kTilesImage = "tiles.png";
constexpr int kTileColumns = 8;

// The level as Tiled 1.10 saves it: typed map properties in name order, the shared tileset,
// the layers "bg", "elements", "glass" and "lock" in CSV, and the object group "object".
std::string writeTmx(const Level& level);

// The tileset the levels share, with the name of each tile's piece (gid::name) as a tile
// property.
std::string writeTileset();

}  // namespace levelgen
