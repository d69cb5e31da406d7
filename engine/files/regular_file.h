#pragma once

#include <filesystem>
#include <string>

namespace engine {

// The game writes only regular files of its own folders. Why `file` may not be written in its
// place: "it is a symbolic link" (dangling or not) or "it is not a regular file" (a FIFO, a
// folder, a device); empty for a regular file, or when there is none to be seen.
std::string whyNotARegularFile(const std::filesystem::path& file);

}  // namespace engine
