#pragma once

namespace assetgen {

class Output;
class Typeface;

// The bitmap fonts (BMFont text format, one PNG page each): "number/play_num.fnt",
// "number/moves.fnt" for the board's numbers and "fonts/text.fnt" for the layouts' texts.
void makeFonts(Output& out, const Typeface& typeface);

}  // namespace assetgen
