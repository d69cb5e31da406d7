/*
 * Finds the assets from the running executable's resolved path; an unreadable link or an installed
 * folder without "res" leads to the compiled-in path.
 */
#include "app/asset_root.h"

#include <filesystem>
#include <system_error>

namespace fs = std::filesystem;

std::string defaultAssetRoot() {
    std::error_code error;
    fs::path executable = fs::read_symlink("/proc/self/exe", error);
    if (!error) {
        fs::path installed = executable.parent_path().parent_path() / "share" / "vintaro";
        if (fs::is_directory(installed / "res", error)) return installed.string();
    }
    return VINTARO_ASSET_ROOT;
}
