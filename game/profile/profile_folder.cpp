/*
 * Makes and removes a throwaway profile folder, and points the settings store at a given folder.
 */
#include "game/profile/profile_folder.h"

#include <stdlib.h>

#include <string>
#include <system_error>

#include "engine/settings/settings_store.h"

TemporaryProfile::TemporaryProfile() {
    std::string pattern = (std::filesystem::temp_directory_path() / "vintaro-sim-XXXXXX").string();
    // mkdtemp fills in the X's inside the string itself; on failure the folder stays empty.
    if (mkdtemp(pattern.data())) folder = pattern;
}

TemporaryProfile::~TemporaryProfile() {
    // With an error code remove_all reports failure without throwing a filesystem error out of the
    // destructor.
    std::error_code error;
    if (!folder.empty()) std::filesystem::remove_all(folder, error);
}

void openProfileStore(const std::filesystem::path& folder) {
    setenv("VINTARO_DATA_DIR", folder.c_str(), 1);
    engine::SettingsStore& store = engine::settings();
    if (store.filePath().parent_path() != folder) store.open(folder);
}
