#pragma once

namespace assetgen {

class Output;
class Typeface;

// The pictures of the board, the play scene, the map and the loading screens under "games/",
// and the star particle of the map.
void makeUiImages(Output& out, const Typeface& typeface);

}  // namespace assetgen
