#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "engine/base/geometry.h"
#include "engine/base/ref.h"

namespace engine {

// What a backend gives for an image file: its size in pixels and a handle of its own
// (an SDL texture, nothing for the headless backend).
struct LoadedImage {
    Size pixelSize;
    void* handle = nullptr;
};

// Turns image files into backend textures. The backend installs one in the texture cache.
class TextureLoader {
public:
    virtual ~TextureLoader() = default;
    // nullopt when the file cannot be read as an image.
    virtual std::optional<LoadedImage> load(const std::string& fullPath) = 0;
    virtual void release(void* /*handle*/) {}
};

// One loaded image. The loader that made it stays alive as long as the texture does and
// releases the handle when the texture goes.
class Texture : public Ref {
public:
    Texture(std::string fullPath, LoadedImage image, std::shared_ptr<TextureLoader> loader);
    ~Texture() override;

    const std::string& path() const { return path_; }
    // Unique in the process: a texture made where a freed one was is still another picture.
    uint64_t serial() const { return serial_; }
    Size pixelSize() const { return image_.pixelSize; }
    void* handle() const { return image_.handle; }

private:
    std::string path_;
    uint64_t serial_;
    LoadedImage image_;
    std::shared_ptr<TextureLoader> loader_;
};

}  // namespace engine
