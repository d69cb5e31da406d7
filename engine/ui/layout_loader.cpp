/*
 * Turns a requested path into a newly built node tree or timeline, parsing on the first request
 * for that path and building from the kept result afterwards. Both public loads go through load(),
 * which drops a stale cache, looks the path up, and only then reads and parses. Failures are kept
 * as null too, so a broken file is not read again until the cache is emptied.
 */
#include "engine/ui/layout_loader.h"

#include "engine/base/log.h"
#include "engine/files/file_utils.h"
#include "engine/scene/director.h"
#include "engine/ui/layout_builder.h"

namespace engine {
namespace {

constexpr std::string_view kDesignedSuffix = ".csb";
constexpr std::string_view kFileSuffix = ".json";

// A track whose node the file's own tree lacks is most likely a misspelt name.
void warnAboutIdleTracks(const LayoutData& layout, const std::string& file) {
    // A file holding only a timeline has no tree to check its tracks against.
    if (!layout.root || !layout.timeline) return;
    for (const TimelineTrack& track : layout.timeline->tracks)
        if (!findLayoutNode(*layout.root, track.node))
            log("layout %s: the timeline animates \"%s\", which the layout does not have", file.c_str(),
                track.node.c_str());
}

}  // namespace

LayoutLoader& LayoutLoader::instance() {
    static LayoutLoader loader(Director::instance().fileUtils());
    return loader;
}

std::string LayoutLoader::filePath(std::string_view requested) {
    std::string path(requested);
    // Only the ending changes: "ui/shop.csb" becomes "ui/shop.json", while a path with another
    // ending is used as it is.
    if (path.ends_with(kDesignedSuffix))
        path.replace(path.size() - kDesignedSuffix.size(), kDesignedSuffix.size(), kFileSuffix);
    return path;
}

std::shared_ptr<const LayoutData> LayoutLoader::load(std::string_view path) {
    // This comes before the lookup because the same requested path can lead to a different file
    // under another root or search path.
    if (files_.assetRoot() != cachedRoot_ || files_.searchPaths() != cachedSearchPaths_) {
        cache_.clear();
        cachedRoot_ = files_.assetRoot();
        cachedSearchPaths_ = files_.searchPaths();
    }
    std::string key(path);
    if (auto cached = cache_.find(key); cached != cache_.end()) return cached->second;

    std::string file = filePath(path);
    std::shared_ptr<const LayoutData> layout;
    if (auto text = files_.readText(file)) {
        if (auto parsed = parseLayout(*text, file)) {
            warnAboutIdleTracks(*parsed, file);
            layout = std::make_shared<const LayoutData>(std::move(*parsed));
        }
    }
    // The key is the requested path, so "a.csb" and "a.json" get separate entries although both
    // read the same file.
    cache_.emplace(std::move(key), layout);
    return layout;
}

RefPtr<Node> LayoutLoader::loadNode(std::string_view path) {
    auto layout = load(path);
    if (!layout) return nullptr;
    if (!layout->root) {
        log("layout %s: no \"root\"", filePath(path).c_str());
        return nullptr;
    }
    return buildLayoutNode(*layout->root);
}

RefPtr<Timeline> LayoutLoader::loadTimeline(std::string_view path) {
    auto layout = load(path);
    if (!layout) return nullptr;
    if (!layout->timeline) {
        log("layout %s: no \"timeline\"", filePath(path).c_str());
        return nullptr;
    }
    // The timeline shares the parsed file, which stays as long as any timeline made from it.
    return Timeline::create(std::shared_ptr<const TimelineData>(layout, &*layout->timeline));
}

}  // namespace engine
