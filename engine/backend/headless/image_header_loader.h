#pragma once

#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/render/texture.h"

namespace engine {

// The size of a PNG or JPEG image, read from its header; nullopt for anything else.
std::optional<Size> readImageSize(const std::string& fullPath);

// A texture loader that decodes no pixels: textures get their size and no handle.
class ImageHeaderLoader : public TextureLoader {
public:
    std::optional<LoadedImage> load(const std::string& fullPath) override;
};

}  // namespace engine
