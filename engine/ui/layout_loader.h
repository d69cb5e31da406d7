#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/scene/node.h"
#include "engine/ui/layout_data.h"
#include "engine/ui/timeline.h"

namespace engine {

class FileUtils;

// Loads layouts and effect timelines (docs/layout-format.md).
//
// The game asks for the paths its screens were designed with; a path ending in ".csb" is read
// from the same path ending in ".json" (filePath). Files are looked up through the search paths.
// Each file is parsed once and kept: every load then builds a fresh, independent node tree or
// timeline from the parsed form. A missing or broken file gives null, with one log line the
// first time; the cache is dropped when the asset root or the search paths change.
class LayoutLoader {
public:
    // The loader of the director's files.
    static LayoutLoader& instance();
    explicit LayoutLoader(FileUtils& files) : files_(files) {}

    RefPtr<Node> loadNode(std::string_view path);
    RefPtr<Timeline> loadTimeline(std::string_view path);

    // For files changed on disk.
    void clearCache() { cache_.clear(); }
    size_t cacheSize() const { return cache_.size(); }

    // The file read for a requested path.
    static std::string filePath(std::string_view requested);

private:
    // nullptr for a missing or broken file.
    std::shared_ptr<const LayoutData> load(std::string_view path);

    FileUtils& files_;
    std::unordered_map<std::string, std::shared_ptr<const LayoutData>> cache_;  // by requested path
    std::string cachedRoot_;
    std::vector<std::string> cachedSearchPaths_;
};

}  // namespace engine
