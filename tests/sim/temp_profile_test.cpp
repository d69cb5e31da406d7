// The tool's profile: the temporary folder goes with the process, however it ends; a folder
// that cannot be used is reported once.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

// How the run ends once its first dump is out.
enum class Ending { Terminated, Interrupted, OutputClosed };

struct SimProcess {
    pid_t pid;
    int input;   // the script, written line by line
    int output;  // what the tool prints
};

// A level's run for `mode` "--level", the whole game's for "--app".
SimProcess startSim(const std::filesystem::path& tmpdir, const char* mode) {
    int in[2], out[2];
    if (pipe(in) != 0 || pipe(out) != 0) return {-1, -1, -1};
    pid_t pid = fork();
    if (pid == 0) {
        dup2(in[0], 0);
        dup2(out[1], 1);
        for (int fd : {in[0], in[1], out[0], out[1]}) close(fd);
        setenv("TMPDIR", tmpdir.c_str(), 1);
        bool app = std::string(mode) == "--app";
        const char* level[] = {VINTARO_SIM_BINARY, "--level", "1", "--script", "-", nullptr};
        const char* whole[] = {VINTARO_SIM_BINARY, "--app", "--script", "-", nullptr};
        execv(VINTARO_SIM_BINARY, const_cast<char* const*>(app ? whole : level));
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
    for (const char* mode : {"--level", "--app"})
        for (auto [ending, expectedSignal] : cases) {
            TempFolder tmpdir;
            SimProcess run = startSim(tmpdir.path(), mode);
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
                // Far more than a pipe holds, so the tool writes into the closed pipe. It may end
                // before every line is written: the test itself must not die of the closed input.
                signal(SIGPIPE, SIG_IGN);
                for (int i = 0; i < 64 && write(run.input, "dump\n", 5) == 5; ++i) {
                }
                signal(SIGPIPE, SIG_DFL);
            }
            close(run.input);
            int status = 0;
            waitpid(run.pid, &status, 0);
            if (ending != Ending::OutputClosed) close(run.output);
            EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == expectedSignal) << "status " << status;
            EXPECT_TRUE(std::filesystem::is_empty(tmpdir.path())) << mode << " ending " << int(ending);
        }
}

// A data folder that is a file: the store says once that progress cannot be saved, and the run
// goes on.
TEST(SimTool, AnUnusableDataFolderIsReportedOnce) {
    TempFolder folder;
    fs::path file = folder.path() / "file";
    std::ofstream(file) << "not a folder";
    std::string command = std::string(VINTARO_SIM_BINARY) + " --level 1 --boosters 1005 --data-dir " +
                          file.string() + " 2>&1 >/dev/null";
    FILE* pipe = popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    std::vector<std::string> lines;
    char line[4096];
    while (fgets(line, sizeof line, pipe)) lines.emplace_back(line);
    EXPECT_EQ(WEXITSTATUS(pclose(pipe)), 0);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0].find("settings: progress cannot be saved: cannot write " + file.string()), 0u)
        << lines[0];
    for (size_t i = 1; i < lines.size(); ++i) EXPECT_EQ(lines[i].find("progress cannot"), std::string::npos);
}
