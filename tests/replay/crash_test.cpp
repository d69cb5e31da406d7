// A session that crashes leaves its replay, up to the crash, on stderr or in its file, and that
// replay plays back to where the session died; one killed without a word leaves its file up to
// its last second.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <sstream>

#include "engine/base/log.h"
#include "harness/game/app_driver.h"
#include "harness/game/headless_player.h"
#include "tests/support/temp_folder.h"

namespace {

constexpr const char* kScript =
    "until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle\ntap level1\nsettle\ntap "
    "btn_play\n"
    "until GameFightScene\nsettle\nswap 3 3 up\nwait 0.5";

// Runs the script in a child that then dies of SIGSEGV; what the child wrote on stderr.
std::string crashAfterScript(const std::filesystem::path& replayFile, int& status) {
    int fds[2];
    if (pipe(fds) != 0) return "";
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        dup2(fds[1], STDERR_FILENO);
        engine::setLogSink([](std::string_view) {});
        replay::writeOnCrash();
        sim::Options options;
        options.seed = 3;
        options.clock = 1700000000;
        sim::AppDriver app(options);
        std::string error;
        if (!replayFile.empty()) app.recorder().writeTo(replayFile, error);
        app.run(kScript);
        raise(SIGSEGV);
        _exit(0);
    }
    close(fds[1]);
    std::string text;
    char buffer[4096];
    for (ssize_t n; (n = read(fds[0], buffer, sizeof buffer)) > 0;)
        text.append(buffer, static_cast<size_t>(n));
    close(fds[0]);
    waitpid(child, &status, 0);
    return text;
}

std::string between(const std::string& text, const std::string& from, const std::string& to) {
    size_t begin = text.find(from), end = text.find(to);
    if (begin == std::string::npos || end == std::string::npos || end < begin) return "";
    return text.substr(begin + from.size(), end - begin - from.size());
}

// Died of the signal, or of a sanitizer's report of it (the sanitizer build: an abort, or a failure
// status).
bool diedOfTheCrash(int status) {
    return WIFSIGNALED(status) || (WIFEXITED(status) && WEXITSTATUS(status) != 0);
}

void expectToPlayBackToTheBoard(const std::string& replayText) {
    std::istringstream in(replayText);
    engine::setLogSink([](std::string_view) {});
    replay::HeadlessPlayer player(in);
    ASSERT_TRUE(player.playAll()) << player.error();
    EXPECT_EQ(player.finalDump()["scene"], "GameFightScene");
    EXPECT_NE(player.finalDump()["board"]["flags"]["isClearing"], nullptr);
    engine::setLogSink({});
}

TEST(ReplayAfterACrash, GoesToStderrWhenTheSessionHasNoFile) {
    int status = 0;
    std::string err = crashAfterScript({}, status);
    EXPECT_TRUE(diedOfTheCrash(status));
    std::string replayText = between(err, "---- the replay of the session, up to where it died ----\n",
                                     "---- end of the replay ----\n");
    EXPECT_NE(replayText.find("# the session died here: "), std::string::npos) << replayText;
    expectToPlayBackToTheBoard(replayText);
}

TEST(ReplayAfterACrash, EndsItsFileAndNamesIt) {
    TempFolder folder;
    std::filesystem::path file = folder.path() / "crash.replay";
    int status = 0;
    std::string err = crashAfterScript(file, status);
    EXPECT_TRUE(diedOfTheCrash(status));
    EXPECT_NE(err.find("the replay of the session, up to where it died: " + file.string()), std::string::npos)
        << err;
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find("# the session died here: "), std::string::npos) << text.str();
    expectToPlayBackToTheBoard(text.str());
}

// What is in the file while the session still runs is what a SIGKILL leaves: no end line.
TEST(ReplayOfAKilledSession, HoldsEveryInputBeforeItsLastSecondAndPlaysBackToThere) {
    engine::setLogSink([](std::string_view) {});
    TempFolder folder;
    std::filesystem::path file = folder.path() / "killed.replay";
    sim::Options options;
    options.seed = 3;
    options.clock = 1700000000;
    sim::AppDriver app(options);
    std::string error;
    ASSERT_TRUE(app.recorder().writeTo(file, error)) << error;
    ASSERT_TRUE(app.run(std::string(kScript) + "\nwait 1.1")) << app.lastError();
    std::stringstream text;
    text << std::ifstream(file).rdbuf();
    EXPECT_NE(text.str().find(" up "), std::string::npos) << "the swap is not in the file:\n" << text.str();
    EXPECT_EQ(app.recorder().text().find(" up "), std::string::npos) << app.recorder().text();
    expectToPlayBackToTheBoard(text.str());
}

}  // namespace
