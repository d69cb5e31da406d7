#pragma once

#include <cairo.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

class Output;

// One frame of a sprite atlas. `draw` gets a context whose origin is the frame's centre,
// clipped to the frame.
struct AtlasFrame {
    std::string name;
    int width = 0, height = 0;
    std::function<void(cairo_t*)> draw;
};

// Packs the frames into one texture next to the plist (same name, ".png") and writes the
// texture-packer plist, format 2.
void writeAtlas(Output& out, std::string_view plistPath, const std::vector<AtlasFrame>& frames);

}  // namespace assetgen
