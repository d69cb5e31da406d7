/*
 * Resolves an asset path to a full path and keeps the loaded texture under that, so two asset
 * paths leading to one file share a texture. Failures are not stored, and a later get tries again.
 */
#include "engine/render/texture_cache.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"

namespace engine {

void TextureCache::setLoader(std::shared_ptr<TextureLoader> loader) {
    textures_.clear();
    loader_ = std::move(loader);
}

// The result is not an owning pointer; hold it in a RefPtr if it must survive removeUnusedTextures
// or clear.
Texture* TextureCache::get(const std::string& path) {
    std::optional<std::string> fullPath = files_.fullPath(path);
    if (!fullPath) return nullptr;
    if (auto found = textures_.find(*fullPath); found != textures_.end()) return found->second.get();
    if (!loader_) {
        log("no texture loader for: %s", path.c_str());
        return nullptr;
    }
    std::optional<LoadedImage> image = loader_->load(*fullPath);
    if (!image) {
        log("unreadable image: %s", path.c_str());
        return nullptr;
    }
    auto texture = make<Texture>(*fullPath, *image, loader_);
    textures_[*fullPath] = texture;
    return texture.get();
}

void TextureCache::removeUnusedTextures() {
    // A count of 1 is the map's own reference.
    std::erase_if(textures_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
