#pragma once

#include <filesystem>

// Where a run that must not touch the player's profile keeps one: the screenshots, the harness's
// runs and the replays' playbacks.

// A fresh profile folder under the system's temporary folder, removed with everything in it
// when this ends; empty when it cannot be made.
struct TemporaryProfile {
    TemporaryProfile();
    ~TemporaryProfile();
    TemporaryProfile(const TemporaryProfile&) = delete;
    TemporaryProfile& operator=(const TemporaryProfile&) = delete;
    std::filesystem::path folder;
};

// Opens the process-wide profile store in `folder`, and tells the store's variable the same so
// that nothing opens another.
void openProfileStore(const std::filesystem::path& folder);
