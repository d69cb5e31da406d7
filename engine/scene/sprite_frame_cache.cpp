/*
 * Reads atlas plists into a map of shared frames, looked up by name. Loading checks the frame
 * dictionary, the format and the texture before it touches the map, so a file that fails as a
 * whole adds nothing. After that each record stands alone: a bad one is logged and skipped, and
 * the load still succeeds.
 */
#include "engine/scene/sprite_frame_cache.h"

#include <cstdlib>
#include <optional>
#include <vector>

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/files/plist.h"
#include "engine/render/texture_cache.h"

namespace engine {

namespace {

// The numbers of a packer string such as "{{1,2},{30,40}}", when there are exactly `count`.
std::optional<std::vector<float>> numbersOf(const PlistValue* value, size_t count) {
    if (!value) return std::nullopt;
    std::string text = value->asString();
    std::vector<float> numbers;
    const char* cursor = text.c_str();
    // Braces, commas and spaces all count as separators and nesting is not checked; the example
    // yields 1, 2, 30, 40.
    while (*cursor) {
        if (*cursor == '{' || *cursor == '}' || *cursor == ',' || *cursor == ' ') {
            ++cursor;
            continue;
        }
        char* end = nullptr;
        float number = std::strtof(cursor, &end);
        // strtof leaves `end` at the start when it finds no number; without this exit the loop
        // would never advance.
        if (end == cursor) return std::nullopt;
        numbers.push_back(number);
        cursor = end;
    }
    if (numbers.size() != count) return std::nullopt;
    return numbers;
}

// The keys of one frame record; format 3 renamed those of format 2.
struct FrameKeys {
    const char* rect;
    const char* offset;
    const char* rotated;
    const char* sourceSize;
};
constexpr FrameKeys kFormat2Keys{"frame", "offset", "rotated", "sourceSize"};
constexpr FrameKeys kFormat3Keys{"textureRect", "spriteOffset", "textureRotated", "spriteSourceSize"};

// Only the rectangle is required. A missing or malformed offset becomes zero, and a missing or
// malformed source size becomes the empty size, which SpriteFrame replaces with the rectangle's.
RefPtr<SpriteFrame> readFrame(const PlistValue& record, const FrameKeys& keys, Texture* texture) {
    std::optional<std::vector<float>> rect = numbersOf(record.find(keys.rect), 4);
    if (!rect) return nullptr;
    std::optional<std::vector<float>> offset = numbersOf(record.find(keys.offset), 2);
    std::optional<std::vector<float>> sourceSize = numbersOf(record.find(keys.sourceSize), 2);
    const PlistValue* rotated = record.find(keys.rotated);
    return SpriteFrame::create(texture, Rect((*rect)[0], (*rect)[1], (*rect)[2], (*rect)[3]),
                               rotated && rotated->asBool(),
                               offset ? Vec2{(*offset)[0], (*offset)[1]} : Vec2{},
                               sourceSize ? Size{(*sourceSize)[0], (*sourceSize)[1]} : Size{});
}

std::string textureNameOf(const PlistValue& atlas, const std::string& plistPath) {
    if (const PlistValue* metadata = atlas.find("metadata")) {
        for (const char* key : {"textureFileName", "realTextureFileName"}) {
            const PlistValue* name = metadata->find(key);
            // An empty name is passed over, so the next key or the plist's own name gets its turn.
            if (name && !name->asString().empty()) {
                std::string folder = FileUtils::directoryOf(plistPath);
                return folder.empty() ? name->asString() : folder + "/" + name->asString();
            }
        }
    }
    // "ui/icons.plist" gives "ui/icons.png". With no dot at all, rfind returns npos and substr
    // keeps the whole path.
    size_t dot = plistPath.rfind('.');
    return plistPath.substr(0, dot) + ".png";
}

}  // namespace

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    std::optional<PlistValue> atlas = loadPlist(files_, plistPath);
    if (!atlas) return false;
    const PlistValue* frames = atlas->find("frames");
    if (!frames || !frames->isDict()) {
        log("atlas without frames: %s", plistPath.c_str());
        return false;
    }
    // Stays 0 when the metadata or its format is absent, so such an atlas is rejected below.
    int format = 0;
    if (const PlistValue* metadata = atlas->find("metadata"))
        if (const PlistValue* value = metadata->find("format")) format = static_cast<int>(value->asInteger());
    if (format != 2 && format != 3) {
        log("unsupported atlas format %d: %s", format, plistPath.c_str());
        return false;
    }
    Texture* texture = textures_.get(textureNameOf(*atlas, plistPath));
    if (!texture) return false;

    const FrameKeys& keys = format == 3 ? kFormat3Keys : kFormat2Keys;
    for (const auto& [name, record] : frames->asDict()) {
        if (RefPtr<SpriteFrame> frame = readFrame(record, keys, texture)) {
            // Sprites already showing a replaced frame keep the old one through their own
            // reference; only later lookups see the new one.
            frames_.insert_or_assign(name, std::move(frame));
        } else {
            log("bad atlas frame %s in %s", name.c_str(), plistPath.c_str());
        }
    }
    return true;
}

void SpriteFrameCache::addSpriteFrame(RefPtr<SpriteFrame> frame, const std::string& name) {
    // A null frame leaves any existing entry of that name in place.
    if (frame) frames_.insert_or_assign(name, std::move(frame));
}

// The pointer is borrowed from the cache: a caller that needs the frame beyond its removal or
// replacement must hold a RefPtr.
SpriteFrame* SpriteFrameCache::getSpriteFrame(const std::string& name) const {
    auto found = frames_.find(name);
    return found == frames_.end() ? nullptr : found->second.get();
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    // A count of 1 is the map's own reference; a frame shown by a sprite has at least 2.
    std::erase_if(frames_, [](const auto& entry) { return entry.second->referenceCount() == 1; });
}

}  // namespace engine
