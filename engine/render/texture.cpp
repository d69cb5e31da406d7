/*
 * Numbers textures from 1 up, leaving 0 to quads without one, and returns each handle to its
 * loader.
 */
#include "engine/render/texture.h"

namespace engine {

namespace {
uint64_t lastSerial = 0;
}  // namespace

Texture::Texture(std::string fullPath, LoadedImage image, std::shared_ptr<TextureLoader> loader)
    : path_(std::move(fullPath)), serial_(++lastSerial), image_(image), loader_(std::move(loader)) {}

Texture::~Texture() {
    if (loader_) loader_->release(image_.handle);
}

}  // namespace engine
