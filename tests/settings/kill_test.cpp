#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include "engine/settings/settings_store.h"
#include "tests/support/log_capture.h"
#include "tests/support/temp_folder.h"

using engine::SettingsStore;

namespace {

std::string keyName(int round, int i) {
    return "round" + std::to_string(round) + "/key" + std::to_string(i);
}
std::string payload(int i) {
    return std::string(static_cast<size_t>(50 + i % 200), static_cast<char>('a' + i % 26));
}

// Writes numbered keys until killed; reports each number through the pipe once both of its
// values are committed.
[[noreturn]] void runWriter(const std::filesystem::path& folder, int round, int reportFd) {
    SettingsStore store(folder);
    for (int i = 0; i < 1000000; ++i) {
        store.setInt(keyName(round, i), i);
        store.setString(keyName(round, i) + "/text", payload(i));
        if (write(reportFd, &i, sizeof i) != sizeof i) break;
    }
    _exit(0);
}

// Starts a writer, kills it after `reportsBeforeKill` reports and returns the highest number
// it reported, counting reports still in the pipe at its death.
int writeAndKill(const std::filesystem::path& folder, int round, int reportsBeforeKill) {
    int fds[2];
    if (pipe(fds) != 0) return -1;
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        runWriter(folder, round, fds[1]);
    }
    close(fds[1]);
    int last = -1, number = 0, reports = 0;
    while (read(fds[0], &number, sizeof number) == sizeof number) {
        last = number;
        if (++reports == reportsBeforeKill) kill(child, SIGKILL);
    }
    close(fds[0]);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
    return last;
}

}  // namespace

TEST(SettingsStoreKill, EveryCommittedWriteSurvivesAKill) {
    TempFolder folder;
    LogCapture log;
    // Several writers in turn on one file: each starts from what the killed one left.
    const int killPoints[] = {1, 37, 150};
    for (int round = 0; round < 3; ++round) {
        int last = writeAndKill(folder.path(), round, killPoints[round]);
        ASSERT_GE(last, killPoints[round] - 1);

        SettingsStore store(folder.path());
        for (int r = 0; r <= round; ++r) {
            for (int i = 0; i <= (r == round ? last : killPoints[r] - 1); ++i) {
                ASSERT_EQ(store.getInt(keyName(r, i), -1), i) << keyName(r, i);
                ASSERT_EQ(store.getString(keyName(r, i) + "/text"), payload(i)) << keyName(r, i);
            }
        }
    }
    EXPECT_FALSE(log.contains("damaged"));
    EXPECT_FALSE(log.contains("memory"));
}

// A purchase credit as the game makes it: the coins and what is owed change together or not at
// all, whichever moment the process dies at.
TEST(SettingsStoreKill, ABatchIsAllOrNothing) {
    TempFolder folder;
    {
        SettingsStore store(folder.path());
        store.setInt("usercoins", 5);
        store.setInt("owed", 95);
    }
    auto creditAndDie = [&](bool finish) {
        pid_t child = fork();
        if (child == 0) {
            SettingsStore store(folder.path());
            store.batch([&] {
                store.setInt("usercoins", store.getInt("usercoins") + store.getInt("owed"));
                store.batch([&] { store.setInt("owed", 0); });  // an inner batch does not commit
                if (!finish) raise(SIGKILL);
            });
            raise(SIGKILL);
        }
        int status = 0;
        waitpid(child, &status, 0);
        ASSERT_TRUE(WIFSIGNALED(status));
    };

    creditAndDie(false);
    EXPECT_EQ(SettingsStore(folder.path()).getInt("usercoins"), 5);
    EXPECT_EQ(SettingsStore(folder.path()).getInt("owed"), 95);
    creditAndDie(true);
    EXPECT_EQ(SettingsStore(folder.path()).getInt("usercoins"), 100);
    EXPECT_EQ(SettingsStore(folder.path()).getInt("owed"), 0);
}
