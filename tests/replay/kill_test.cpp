// The game killed at random moments while the monkey plays (in a win, a purchase credit, a booster
// charge): after a restart the profile holds what was committed and nothing twice, every owed
// purchase is credited once, and a damaged or read-only profile is played on.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <fstream>
#include <random>

#include "engine/base/log.h"
#include "game/host/products.h"
#include "harness/monkey/monkey.h"
#include "tests/support/log_capture.h"
#include "tests/support/own_mounts.h"
#include "tests/support/temp_folder.h"

namespace fs = std::filesystem;

namespace {

using sim::ProfileState;

void writeLine(int fd, const std::string& line) {
    std::string text = line + "\n";
    if (write(fd, text.data(), text.size()) != static_cast<ssize_t>(text.size())) _exit(2);
}

// The monkey over the profile in `folder`, until killed, or until it kills itself right after the
// store's commit number `lastCommit` (0: never), which may be in the middle of what the game
// commits in several steps. Through `fd` it says each coin purchase approved before the game
// hears it ("approved ID"), and the profile after each event ("profile JSON"), which the store has
// committed by then.
[[noreturn]] void playUntilKilled(const fs::path& folder, uint32_t seed, int lastCommit, int fd) {
    engine::setLogSink([](std::string_view) {});
    sim::Options options;
    options.dataDir = folder.string();
    options.seed = seed;
    options.clock = 1700000000 + seed * 86400;
    options.record = (folder.parent_path() / ("kill-" + std::to_string(seed) + ".replay")).string();
    sim::Monkey monkey(options);
    int commits = 0;
    engine::settings().onCommit = [&] {
        if (++commits == lastCommit) raise(SIGKILL);
    };
    std::function<void(const sim::Input&)> listening = monkey.driver().onInput;
    monkey.driver().onInput = [&](const sim::Input& input) {
        if (input.kind == sim::Input::Kind::BuyOk && coinsOfProduct(input.text) > 0)
            writeLine(fd, "approved " + input.text);
        listening(input);
    };
    writeLine(fd, "profile " + ProfileState::read().toJson().dump());
    while (monkey.playOne()) writeLine(fd, "profile " + ProfileState::read().toJson().dump());
    writeLine(fd, "broke " + monkey.breakage());
    _exit(3);
}

struct Killed {
    ProfileState lastReported;
    // The coin purchases approved after it, which the game may or may not have heard.
    std::vector<std::string> approvedSince;
    std::string broke;
};

// When the child dies: after a number of events and a few microseconds more, or at a commit.
struct KillPoint {
    int events = -1;
    int extraMicroseconds = 0;
    int lastCommit = 0;
};

// Plays in a child and kills it with SIGKILL at the point.
Killed playAndKill(const fs::path& folder, uint32_t seed, KillPoint at) {
    // The child opens the profile itself: no connection to it crosses the fork.
    sim::openProfileStore(folder.parent_path() / "not-the-profile");
    int fds[2];
    EXPECT_EQ(pipe(fds), 0);
    pid_t child = fork();
    if (child == 0) {
        close(fds[0]);
        playUntilKilled(folder, seed, at.lastCommit, fds[1]);
    }
    close(fds[1]);
    FILE* reports = fdopen(fds[0], "r");
    Killed killed;
    int profiles = 0;
    char* line = nullptr;
    size_t capacity = 0;
    for (ssize_t length; (length = getline(&line, &capacity, reports)) > 0;) {
        std::string text(line, static_cast<size_t>(length - 1));
        if (text.starts_with("profile ")) {
            killed.lastReported = ProfileState::fromJson(sim::Json::parse(text.substr(8)));
            killed.approvedSince.clear();
            if (++profiles == at.events + 1) {
                usleep(static_cast<useconds_t>(at.extraMicroseconds));
                kill(child, SIGKILL);
            }
        } else if (text.starts_with("approved ")) {
            killed.approvedSince.push_back(text.substr(9));
        } else if (text.starts_with("broke ")) {
            killed.broke = text.substr(6);
        }
    }
    free(line);
    fclose(reports);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << killed.broke;
    return killed;
}

// The profile after the kill follows from the last one reported by one step of the game, with
// some of the purchases approved since heard (those that arrived before the kill).
std::string afterKillBreaks(const Killed& killed, const ProfileState& now) {
    std::string broken;
    for (size_t heard = 0; heard <= killed.approvedSince.size(); ++heard) {
        std::vector<std::string> approved(killed.approvedSince.begin(),
                                          killed.approvedSince.begin() + static_cast<long>(heard));
        broken = sim::profileStepBreaks(killed.lastReported, now, approved);
        if (broken.empty()) return "";
    }
    return broken;
}

ProfileState profileIn(const fs::path& folder) {
    engine::SettingsStore store(folder);
    return ProfileState::read(UserData(store));
}

// A new start over the folder, to the map, which credits what is owed.
sim::Json restartToTheMap(const fs::path& folder) {
    sim::Options options;
    options.dataDir = folder.string();
    options.seed = 1;
    options.clock = 1800000000;
    sim::AppDriver app(options);
    EXPECT_TRUE(app.run("until MainHomeScene\nsettle\ntap btn_play\nuntil MapLevelsScene\nsettle"))
        << app.lastError();
    return app.dump()["profile"];
}

TEST(KilledDuringPlay, KeepsWhatWasCommittedAndCreditsWhatIsOwedOnce) {
    TempFolder folder;
    fs::path profile = folder.path() / "profile";
    std::mt19937 random(17);
    LogCapture log;
    auto draw = [&](int most) { return std::uniform_int_distribution<int>(0, most)(random); };
    for (uint32_t round = 1; round <= 16; ++round) {
        // Every other child dies at a commit of its own (or after 1000 events, when it makes fewer),
        // the others when the test says.
        KillPoint at = round % 2 ? KillPoint{1000, 0, 1 + draw(200)} : KillPoint{draw(200), draw(3000), 0};
        Killed killed = playAndKill(profile, round, at);
        ASSERT_EQ(killed.broke, "") << "round " << round;
        ProfileState now = profileIn(profile);
        EXPECT_EQ(afterKillBreaks(killed, now), "")
            << "round " << round << " (seed " << round << "), killed after " << at.events << " events, "
            << at.lastCommit << " commits; its replay: "
            << (folder.path() / ("kill-" + std::to_string(round) + ".replay")).string();

        // The map credits every owed purchase, once: a second start credits nothing more.
        if (round % 4 == 0) {
            sim::Json credited = restartToTheMap(profile);
            int owedCoins = 0;
            for (const std::string& product : now.owed) owedCoins += coinsOfProduct(product);
            EXPECT_EQ(credited["owedPurchases"], sim::Json::array()) << "round " << round;
            EXPECT_EQ(credited["coins"], now.coins + owedCoins) << "round " << round;
            EXPECT_EQ(restartToTheMap(profile)["coins"], credited["coins"]) << "round " << round;
        }
    }
    EXPECT_FALSE(log.contains("damaged"));
}

// ---------------------------------------------------------------- profiles that cannot be used

std::string monkeyOver(const fs::path& folder, int events) {
    sim::Options options;
    options.dataDir = folder.string();
    options.seed = 3;
    options.record = (folder.parent_path() / "monkey.replay").string();
    sim::Monkey monkey(options);
    for (int event = 0; event < events; ++event) {
        if (!monkey.playOne()) return monkey.breakage();
    }
    return monkey.driver().screenClass() == "" ? "no screen" : "";
}

TEST(ADamagedProfile, IsSetAsideWithALineAndTheGamePlaysOn) {
    TempFolder folder;
    fs::path profile = folder.path() / "profile";
    fs::create_directories(profile);
    std::ofstream(profile / "settings.db") << std::string(8192, 'x');
    {
        LogCapture log;
        sim::openProfileStore(profile);
        EXPECT_TRUE(log.contains("is damaged")) << "no line about the damaged profile";
    }
    EXPECT_EQ(monkeyOver(profile, 300), "");
}

TEST(AReadOnlyProfile, IsPlayedOnInMemoryWithALine) {
    TempFolder folder;
    fs::path profile = folder.path() / "profile";
    restartToTheMap(profile);
    sim::openProfileStore(folder.path() / "not-the-profile");
    runWithOwnMounts([&] {
        setReadOnly(profile, true);
        {
            LogCapture log;
            sim::openProfileStore(profile);
            EXPECT_TRUE(log.contains("progress cannot be saved")) << "no line about the read-only profile";
        }
        EXPECT_EQ(monkeyOver(profile, 300), "");
    });
}

}  // namespace
