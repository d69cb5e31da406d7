#pragma once

#include <gtest/gtest.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>

// Runs `scenario` in a child process with mounts of its own (a user namespace where the test
// is not root), so that a read-only folder or a small full disk can be made without touching
// the machine's mounts; root ignores file modes, so these are the ways to make a folder it
// cannot write. Skips where the system allows no such namespace.
inline void runWithOwnMounts(const std::function<void()>& scenario) {
    pid_t child = fork();
    if (child == 0) {
        uid_t uid = geteuid();
        gid_t gid = getegid();
        int flags = uid == 0 ? CLONE_NEWNS : CLONE_NEWUSER | CLONE_NEWNS;
        if (unshare(flags) != 0) _exit(77);
        if (uid != 0) {
            std::ofstream("/proc/self/setgroups") << "deny";
            std::ofstream("/proc/self/uid_map") << "0 " << uid << " 1";
            std::ofstream("/proc/self/gid_map") << "0 " << gid << " 1";
        }
        if (mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) _exit(77);
        scenario();
        _exit(testing::Test::HasFailure() ? 1 : 0);
    }
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFEXITED(status) && WEXITSTATUS(status) == 77) GTEST_SKIP() << "no mount namespace to be had here";
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "the scenario failed (see above)";
}

inline void setReadOnly(const std::filesystem::path& folder, bool readOnly) {
    if (readOnly) {
        ASSERT_EQ(mount(folder.c_str(), folder.c_str(), nullptr, MS_BIND, nullptr), 0);
    }
    unsigned long flags = MS_REMOUNT | MS_BIND | (readOnly ? MS_RDONLY : 0);
    ASSERT_EQ(mount(nullptr, folder.c_str(), nullptr, flags, nullptr), 0);
}
