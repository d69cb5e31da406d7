#pragma once

#include <map>
#include <memory>
#include <string>

#include "engine/render/texture.h"

namespace engine {

class FileUtils;

// Textures by asset path, loaded once through the backend's loader.
class TextureCache {
public:
    explicit TextureCache(FileUtils& files) : files_(files) {}

    // Drops the cached textures; those still in use keep the loader that made them.
    void setLoader(std::shared_ptr<TextureLoader> loader);

    // The texture of an asset path (looked up through the search paths); nullptr with a log line
    // when the file is missing, unreadable, or no loader is installed.
    Texture* get(const std::string& path);
    // Drops the textures that only the cache holds.
    void removeUnusedTextures();
    void clear() { textures_.clear(); }
    size_t size() const { return textures_.size(); }

private:
    FileUtils& files_;
    std::shared_ptr<TextureLoader> loader_;
    std::map<std::string, RefPtr<Texture>> textures_;  // by full path
};

}  // namespace engine
