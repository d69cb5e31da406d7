/*
 * Turns relative asset paths into paths of existing files and reads those files. A lookup
 * normalizes the path, tries the cache of earlier hits and only then asks the disk; byte and text
 * reads build on that same lookup. Failure travels up as nullopt, logged at the step that met it.
 * Lookups are const yet fill the cache, so calls from several threads need outside locking.
 */
#include "engine/files/file_utils.h"

#include <filesystem>
#include <fstream>
#include <iterator>

#include "engine/base/log.h"

namespace engine {

namespace fs = std::filesystem;

FileUtils::FileUtils() : root_("."), searchPaths_{"res", "effects"} {}

// Builds the result segment by segment: "a/./b/../c.png" grows to "a", then "a/b", is cut back to
// "a" and ends as "a/c.png".
std::optional<std::string> FileUtils::normalize(std::string_view path) {
    if (path.empty() || path.front() == '/' || path.front() == '\\') return std::nullopt;
    // Built in place: every sprite made asks for its texture through here.
    std::string result;
    result.reserve(path.size());
    size_t begin = 0;
    // With a trailing slash, begin equals the size for one last round, whose empty segment is
    // skipped.
    while (begin <= path.size()) {
        size_t end = path.find_first_of("/\\", begin);
        if (end == std::string_view::npos) end = path.size();
        std::string_view segment = path.substr(begin, end - begin);
        if (segment == "..") {
            if (result.empty()) return std::nullopt;
            size_t slash = result.rfind('/');
            result.resize(slash == std::string::npos ? 0 : slash);
        } else if (!segment.empty() && segment != ".") {
            if (!result.empty()) result += '/';
            result += segment;
        }
        begin = end + 1;
    }
    // Paths such as "." or "a/.." name the start folder itself, which is no file.
    if (result.empty()) return std::nullopt;
    return result;
}

std::string FileUtils::directoryOf(std::string_view path) {
    size_t slash = path.find_last_of("/\\");
    return slash == std::string_view::npos ? std::string() : std::string(path.substr(0, slash));
}

std::optional<std::string> FileUtils::find(std::string_view path) const {
    std::optional<std::string> clean = normalize(path);
    if (!clean) {
        log("refused asset path: %.*s", static_cast<int>(path.size()), path.data());
        return std::nullopt;
    }
    if (auto known = found_.find(*clean); known != found_.end()) return known->second;
    std::optional<std::string> full = search(*clean);
    // Keyed by the clean path, so "a/b" and "a/./b" share one entry.
    if (full) found_.emplace(*clean, *full);
    return full;
}

std::optional<std::string> FileUtils::search(const std::string& cleanPath) const {
    std::error_code error;
    for (const std::string& folder : searchPaths_) {
        fs::path candidate = fs::path(root_) / folder / cleanPath;
        // The error_code overload keeps a missing or unreadable folder from throwing; the search
        // just goes on.
        if (fs::is_regular_file(candidate, error)) return candidate.string();
    }
    fs::path candidate = fs::path(root_) / cleanPath;
    if (fs::is_regular_file(candidate, error)) return candidate.string();
    return std::nullopt;
}

std::optional<std::string> FileUtils::fullPath(std::string_view path) const {
    std::optional<std::string> found = find(path);
    if (!found) log("missing file: %.*s", static_cast<int>(path.size()), path.data());
    return found;
}

bool FileUtils::exists(std::string_view path) const {
    return find(path).has_value();
}

std::optional<std::vector<uint8_t>> FileUtils::readBytes(std::string_view path) const {
    std::optional<std::string> found = fullPath(path);
    if (!found) return std::nullopt;
    std::ifstream file(*found, std::ios::binary);
    if (!file) {
        log("unreadable file: %s", found->c_str());
        return std::nullopt;
    }
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
}

std::optional<std::string> FileUtils::readText(std::string_view path) const {
    std::optional<std::vector<uint8_t>> bytes = readBytes(path);
    if (!bytes) return std::nullopt;
    return std::string(bytes->begin(), bytes->end());
}

}  // namespace engine
