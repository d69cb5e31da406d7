#pragma once

namespace assetgen {

class Output;

// The pictures of the coin store, the no-connection notice and the dialogs of a level (offers,
// prop purchase, pause), under "images_res/dialogs/", in the look of the layout kit.
void makeDialogImages(Output& out);

}  // namespace assetgen
