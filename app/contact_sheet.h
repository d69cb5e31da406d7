#pragma once

#include <string>

#include "engine/scene/director.h"

// Renders every frame of the piece atlas, every picture under the asset root and four frames of
// every effect, each named, onto one PNG, in pages of the design area (drawn at `pageSize`
// pixels) stacked from top to bottom, so that the art can be looked over at a glance. False with a log line
// when nothing could be shown or the file cannot be written.
bool writeContactSheet(const std::string& assetRoot, const std::string& file,
                       engine::Size pageSize = engine::kDesignSize);
