#pragma once

#include "tools/levelgen/layout.h"

// The obstacle families, each placed in a band of the map in a pattern. Every placer gives
// how many it placed; the level's targets are counted from the layers afterwards.
namespace levelgen {

// Glass under cells without a preset piece; layers alternate 1 to maxLayers along the pattern.
int placeGlass(Layout& layout, int cells, int maxLayers, Pattern pattern, Band band);
// Locks on plain cells, first on glass (a locked fruit must open before its glass can break).
int placeLocks(Layout& layout, int count, bool onGlassFirst, Pattern pattern, Band band);
int placeStones(Layout& layout, int count, int minLevel, int maxLevel, Pattern pattern, Band band);
// Clouds hiding a diamond (every `heavyEvery`-th one needs two hits; 0 for none), then empty ones.
int placeClouds(Layout& layout, int diamonds, int heavyEvery, int empty, Pattern pattern, Band band);
int placeSpecialNormals(Layout& layout, int count, Pattern pattern, Band band);
// Anima areas of one to four cells, wholly under glass, in mirrored pairs where they fit.
int placeAnima(Layout& layout, int areas, int maxLayers, Band band);
// Preset fruits with a power (gids 7-25), to show what specials do.
int placeSpecialFruits(Layout& layout, const std::vector<int>& gids, Band band);

}  // namespace levelgen
