// The tool's temporary profile folder goes with the process, however it ends.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/temp_folder.h"

namespace {

// How the run ends once its first dump is out.
enum class Ending { Terminated, Interrupted, OutputClosed };

struct SimProcess {
    pid_t pid;
    int input;   // the script, written line by line
    int output;  // what the tool prints
};

SimProcess startSim(const std::filesystem::path& tmpdir) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {-1, -1, -1};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        setenv("TMPDIR", tmpdir.c_str(), 1);
        execl(VINTARO_SIM_BINARY, VINTARO_SIM_BINARY, "--level", "1", "--script", "-", nullptr);
        _exit(127);
    }
    close(in[0]);
    close(out[1]);
    return {pid, in[1], out[0]};
}

}  // namespace

TEST(SimTool, LeavesNoTemporaryFolderBehind) {
    const std::pair<Ending, int> cases[] = {
        {Ending::Terminated, SIGTERM}, {Ending::Interrupted, SIGINT}, {Ending::OutputClosed, SIGPIPE}};
    for (auto [ending, expectedSignal] : cases) {
        TempFolder tmpdir;
        SimProcess run = startSim(tmpdir.path());
        ASSERT_GT(run.pid, 0);
        // Once the first dump starts coming, the profile is open.
        ASSERT_EQ(write(run.input, "dump\n", 5), 5);
        char start[10];
        ASSERT_EQ(read(run.output, start, sizeof start), ssize_t(sizeof start));
        EXPECT_FALSE(std::filesystem::is_empty(tmpdir.path()));

        if (ending == Ending::Terminated) kill(run.pid, SIGTERM);
        if (ending == Ending::Interrupted) kill(run.pid, SIGINT);
        if (ending == Ending::OutputClosed) {
            close(run.output);
            // Far more than a pipe holds, so the tool writes into the closed pipe.
            for (int i = 0; i < 64; ++i) ASSERT_EQ(write(run.input, "dump\n", 5), 5);
        }
        close(run.input);
        int status = 0;
        waitpid(run.pid, &status, 0);
        if (ending != Ending::OutputClosed) close(run.output);
        EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == expectedSignal) << "status " << status;
        EXPECT_TRUE(std::filesystem::is_empty(tmpdir.path())) << "ending " << int(ending);
    }
}
