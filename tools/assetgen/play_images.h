#pragma once

namespace assetgen {

class Output;
class Typeface;

// The pictures of the play display, the level intro, the win and lose dialogs and the rewards
// (under "games/images_out/").
void makePlayImages(Output& out, const Typeface& typeface);

}  // namespace assetgen
