#pragma once

namespace assetgen {

class Output;

// How deep the blended edges of a dialog's panel are; the rest is one opaque picture
// ("images_res/dialogs/NAME_middle.jpg" inside "NAME_top/bottom/left/right.png").
constexpr int kPanelEdge = 40;

// The pictures of the coin store, the no-connection notice and the dialogs of a level (offers,
// prop purchase, pause), under "images_res/dialogs/", in the look of the layout kit.
void makeDialogImages(Output& out);

}  // namespace assetgen
