/*
 * Writes generated files below <root>/res and keeps two sets of names, written assets and frames.
 * Both write methods go through prepare, which records the path before a byte is written, so a
 * failed write is still listed. The mutex guards only the sets, whose getters return copies.
 */
#include "tools/assetgen/output.h"

#include <fstream>
#include <stdexcept>

namespace assetgen {

std::filesystem::path Output::prepare(std::string_view assetPath) {
    std::filesystem::path path = root_ / "res" / assetPath;
    std::filesystem::create_directories(path.parent_path());
    std::lock_guard lock(mutex_);
    written_.emplace(assetPath);
    return path;
}

void Output::writeText(std::string_view assetPath, std::string_view text) {
    writeBytes(assetPath, text.data(), text.size());
}

void Output::writeBytes(std::string_view assetPath, const void* data, size_t size) {
    std::ofstream file(prepare(assetPath), std::ios::binary);
    file.write(static_cast<const char*>(data), static_cast<std::streamsize>(size));
    // A failed open ends up here too, since the stream is then already in a failed state.
    if (!file) throw std::runtime_error("cannot write " + std::string(assetPath));
}

void Output::addFrame(std::string_view frameName) {
    std::lock_guard lock(mutex_);
    frames_.emplace(frameName);
}

std::set<std::string> Output::written() const {
    std::lock_guard lock(mutex_);
    return written_;
}

std::set<std::string> Output::frames() const {
    std::lock_guard lock(mutex_);
    return frames_;
}

}  // namespace assetgen
