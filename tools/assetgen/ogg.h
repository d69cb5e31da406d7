#pragma once

#include <string_view>

#include "tools/assetgen/synth.h"

namespace assetgen {

class Output;

// Encodes a mono buffer as an Ogg Vorbis file.
void saveOgg(const synth::Buffer& samples, Output& out, std::string_view assetPath);

}  // namespace assetgen
