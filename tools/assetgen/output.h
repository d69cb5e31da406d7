#pragma once

#include <filesystem>
#include <mutex>
#include <set>
#include <string>
#include <string_view>

namespace assetgen {

// The generated tree: every file goes to <root>/res/<asset path>. It remembers what was
// written so that the run can be checked against the manifest.
class Output {
public:
    explicit Output(std::filesystem::path root) : root_(std::move(root)) {}

    // Creates the parent folders of an asset path and returns where to write it.
    std::filesystem::path prepare(std::string_view assetPath);
    void writeText(std::string_view assetPath, std::string_view text);
    void writeBytes(std::string_view assetPath, const void* data, size_t size);

    void addFrame(std::string_view frameName);
    std::set<std::string> written() const;
    std::set<std::string> frames() const;

private:
    std::filesystem::path root_;
    mutable std::mutex mutex_;
    std::set<std::string> written_;
    std::set<std::string> frames_;
};

}  // namespace assetgen
