/*
 * Holds a folder by an flock on its descriptor, which the destructor closes to let go.
 */
#include "engine/files/folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>

namespace engine {

FolderLock::FolderLock(const std::filesystem::path& folder) {
    fd_ = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // Only EWOULDBLOCK, a lock held elsewhere, refuses; other flock failures leave acquired_ true.
    if (fd_ >= 0 && ::flock(fd_, LOCK_EX | LOCK_NB) != 0) acquired_ = errno != EWOULDBLOCK;
}

FolderLock::~FolderLock() {
    if (fd_ >= 0) ::close(fd_);
}

}  // namespace engine
