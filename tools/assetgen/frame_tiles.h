#pragma once

namespace assetgen {

class Output;

// The board frame: strips along the sides of the outer cells and the corner pieces where the
// outline turns ("mapframe/2.png" to "mapframe/13.png").
void makeFrameTiles(Output& out);

}  // namespace assetgen
