#pragma once

#include <string>

namespace levelgen {

// The tileset's picture as PNG bytes: one 64-pixel tile per gid, each with its gid in the
// corner, so a level shows in Tiled much as it plays. Only Tiled looks at it.
std::string drawTilesImage();

}  // namespace levelgen
