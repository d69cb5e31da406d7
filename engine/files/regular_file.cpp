#include "engine/files/regular_file.h"

#include <sys/stat.h>

namespace engine {

std::string whyNotARegularFile(const std::filesystem::path& file) {
    struct stat info {};
    // One that is not there, or cannot be looked at, is left to the open that follows to report.
    if (::lstat(file.c_str(), &info) != 0) return "";
    if (S_ISLNK(info.st_mode)) return "it is a symbolic link";
    return S_ISREG(info.st_mode) ? "" : "it is not a regular file";
}

}  // namespace engine
