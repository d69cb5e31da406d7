#pragma once

namespace assetgen {

class Output;

// The pictures of the level map and its dialogs, under "images_res/map/": the lands' grounds,
// level buttons and decorations, the path, the frame's buttons, the level-start dialog's and the
// settings dialog's panels and parts.
void makeMapImages(Output& out);

}  // namespace assetgen
