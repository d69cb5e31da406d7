#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace engine {

// Finds asset files. A relative path is looked up under each search path in order, then under the
// asset root itself. Asset paths are relative, use '/' and never leave the root: an absolute path
// or one whose ".." climbs above the root is refused with a log line.
class FileUtils {
public:
    // Defaults: root ".", search paths "res" then "effects".
    FileUtils();

    void setAssetRoot(std::string dir) { root_ = std::move(dir), found_.clear(); }
    const std::string& assetRoot() const { return root_; }
    void setSearchPaths(std::vector<std::string> paths) { searchPaths_ = std::move(paths), found_.clear(); }
    const std::vector<std::string>& searchPaths() const { return searchPaths_; }

    // The full path of an existing file; nullopt with the log line "missing file: <path>".
    std::optional<std::string> fullPath(std::string_view path) const;
    // Like fullPath, without logging a missing file.
    bool exists(std::string_view path) const;
    std::optional<std::string> readText(std::string_view path) const;
    std::optional<std::vector<uint8_t>> readBytes(std::string_view path) const;

    // The path with "." and ".." segments resolved ('\' counts as '/'); nullopt when it is empty,
    // absolute or climbs above its start.
    static std::optional<std::string> normalize(std::string_view path);
    // The folder part of a path ("a/b.plist" -> "a", "b.plist" -> "").
    static std::string directoryOf(std::string_view path);

private:
    std::optional<std::string> find(std::string_view path) const;
    std::optional<std::string> search(const std::string& cleanPath) const;

    std::string root_;
    std::vector<std::string> searchPaths_;
    // Files found so far, by clean path: the board asks for the same effect pictures many times a
    // second, and the disk need not be asked again. Misses are not kept, so a file written later
    // is still found.
    mutable std::unordered_map<std::string, std::string> found_;
};

}  // namespace engine
