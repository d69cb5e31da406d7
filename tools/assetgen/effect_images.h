#pragma once

#include <string>

namespace assetgen {

class Output;
class Typeface;

// The pictures the effect timelines animate, under "effects_res/img/": white shapes that the
// timelines tint, and the praise words.
void makeEffectImages(Output& out, const Typeface& typeface);

// Where the picture of a praise word is, by its file stem ("good", "no_more_match", ...).
std::string wordImage(const std::string& stem);

}  // namespace assetgen
