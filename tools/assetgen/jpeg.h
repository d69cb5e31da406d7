#pragma once

#include <string_view>

namespace assetgen {

class Canvas;
class Output;

// Writes an opaque picture as a baseline JPEG (for the names the game gives as ".jpg").
void saveJpeg(const Canvas& canvas, Output& out, std::string_view assetPath, int quality);

}  // namespace assetgen
