/*
 * Reads the asset list line by line into file and frame names, and maps an asset path to the file
 * that serves it.
 */
#include "tools/assetgen/manifest.h"

#include <fstream>

namespace assetgen {

std::optional<Manifest> readManifest(const std::filesystem::path& path) {
    std::ifstream file(path);
    if (!file) return std::nullopt;
    Manifest manifest;
    constexpr std::string_view framePrefix = "frame ";
    for (std::string line; std::getline(file, line);) {
        if (line.empty() || line[0] == '#') continue;
        // "frame star" adds the frame "star"; a line without the prefix is a file.
        if (line.starts_with(framePrefix))
            manifest.frames.push_back(line.substr(framePrefix.size()));
        else
            manifest.files.push_back(line);
    }
    return manifest;
}

std::string servedPath(std::string_view assetPath) {
    std::string path(assetPath);
    if (path.ends_with(".csb")) path.replace(path.size() - 4, 4, ".json");
    return path;
}

}  // namespace assetgen
