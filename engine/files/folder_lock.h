#pragma once

#include <filesystem>

namespace engine {

// An exclusive hold on a folder, for as long as this lives: another process (or another hold in
// this one) asking for the same folder is refused at once, never made to wait. The system lets
// it go when the process ends, however it ends.
class FolderLock {
public:
    explicit FolderLock(const std::filesystem::path& folder);
    ~FolderLock();
    FolderLock(const FolderLock&) = delete;
    FolderLock& operator=(const FolderLock&) = delete;

    // False when something else holds the folder. A folder that cannot be opened is not held,
    // and counts as free: whoever uses it reports its own trouble.
    bool acquired() const { return acquired_; }

private:
    int fd_ = -1;
    bool acquired_ = true;
};

}  // namespace engine
