#pragma once

// The gids of the level files: the contract between the generator (tools/levelgen), the game
// (game/level) and the tests. A level's one tile set, levels/tiles.tsx, starts at gid 1 and
// holds gids 1 to kTileCount; docs/level-design.md shows the same table to designers. The level
// tests check the tile set, the guide and every committed level against this file.
namespace gid {

// "elements": a fruit is its colour, 1 to 6; a fruit with a power is the power's base plus its
// colour.
constexpr int kColumnRemover = 6;
constexpr int kRowRemover = 12;
constexpr int kAreaBomb = 18;
constexpr int kColourBomb = 25;
constexpr int kSpecialNormal = 28;
constexpr int kCloudTwiceWithDiamond = 32;  // two hits
constexpr int kCloudWithDiamond = 33;
constexpr int kEmptyCloud = 34;
// A stone of 5 hits is 35, of 1 hit 39.
constexpr int stone(int hits) {
    return 40 - hits;
}

// "bg": any tile makes its cell part of the board; ours is this one.
constexpr int kBoardCell = 26;
// "lock": locks the piece that ends up at its cell.
constexpr int kLock = 27;
// "glass": one layer 31, two 30, three 29.
constexpr int glass(int layers) {
    return 32 - layers;
}

// The last gid of the tile set; 40 itself means nothing in any layer.
constexpr int kTileCount = 40;

constexpr int columnRemover(int colour) {
    return kColumnRemover + colour;
}
constexpr int rowRemover(int colour) {
    return kRowRemover + colour;
}
constexpr int areaBomb(int colour) {
    return kAreaBomb + colour;
}

// A tile's name, as the tile set's "piece" property gives it: "fruit 1", "column remover 2",
// "glass 1 layer", "stone 5", ..., "nothing" for 40 and for any gid outside the tile set.
const char* name(int gid);

}  // namespace gid
