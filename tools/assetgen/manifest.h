#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace assetgen {

// The committed list of every asset the game asks for (manifest.txt).
struct Manifest {
    std::vector<std::string> files;   // asset paths as the game names them
    std::vector<std::string> frames;  // frame names of the piece atlas
};

std::optional<Manifest> readManifest(const std::filesystem::path& path);

// The file that serves an asset path: the game asks for ".csb" layouts and effects, which are
// our ".json" files of the same name.
std::string servedPath(std::string_view assetPath);

}  // namespace assetgen
