#pragma once

#include <map>
#include <string>

#include "engine/scene/sprite_frame.h"

namespace engine {

class FileUtils;
class TextureCache;

// Sprite frames by name, loaded from texture-packer plist atlases (formats 2 and 3).
class SpriteFrameCache {
public:
    SpriteFrameCache(FileUtils& files, TextureCache& textures) : files_(files), textures_(textures) {}

    // Adds every frame of the atlas; frames of the same name are replaced. The texture is the
    // metadata's textureFileName (or realTextureFileName), relative to the plist's folder, or the
    // plist's own name with ".png". False with a log line when the plist or its texture is
    // missing or malformed.
    bool addSpriteFramesWithFile(const std::string& plistPath);
    void addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name);
    // nullptr when there is no such frame (no log line; callers say what was missing).
    SpriteFrame* getSpriteFrame(const std::string& name) const;
    // Drops the frames that only the cache holds.
    void removeUnusedSpriteFrames();
    void clear() { frames_.clear(); }
    size_t size() const { return frames_.size(); }

private:
    FileUtils& files_;
    TextureCache& textures_;
    std::map<std::string, RefPtr<SpriteFrame>, std::less<>> frames_;
};

}  // namespace engine
