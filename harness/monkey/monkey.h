#pragma once

#include <cstdint>
#include <deque>
#include <filesystem>
#include <iosfwd>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "harness/game/app_driver.h"
#include "harness/monkey/monkey_checks.h"

namespace sim {

// The whole game under random input (`vintaro-sim --app --monkey N`, docs/replay.md): from
// start-up, mostly taps on the shown buttons and swaps of pieces, then random taps and drags,
// back keys, the background and the foreground, the host's answers of every kind and the clock
// moving on, with time passing between them. After every event the GameChecks must hold; every
// few hundred events a run of back keys must reach the map, the home screen or a level that
// takes input. The session's replay goes to a file as it is played, so that a break can be
// played back.
class Monkey {
public:
    static constexpr int kBackKeysToLeave = 12;

    // The seed drives both the monkey's choices and the game's random source; the clock starts
    // at options.clock (default 1700000000). The replay goes to options.record, else to a
    // temporary file that is removed unless something breaks.
    explicit Monkey(const Options& options);
    ~Monkey();

    // Plays up to `events` events. 0 when every check held; 4 at the first break, which is
    // written to `err` with the replay's file; 1 when the replay cannot be written.
    int run(uint64_t events, std::ostream& out, std::ostream& err);
    // One event and the checks after it; false when something broke (breakage()).
    bool playOne();
    const std::string& breakage() const { return breakage_; }
    uint64_t played() const { return played_; }
    const std::filesystem::path& replayFile() const { return replayFile_; }
    AppDriver& driver() { return *driver_; }

private:
    uint64_t random();
    int below(int n) { return n > 0 ? static_cast<int>(random() % static_cast<uint64_t>(n)) : 0; }
    bool chance(int percent) { return below(100) < percent; }

    void playEvent();
    void tapButton();
    void tapAnywhere();
    void drag();
    void playOnBoard(LayerBoard& board);
    void answerHost();
    void letTimePass();
    void noteHostCalls();
    void noteWhereItIs();
    bool leaveWithBackKeys();
    bool isSettledWhereBackLeads();
    bool fail(const std::string& what);

    std::unique_ptr<AppDriver> driver_;
    std::unique_ptr<GameChecks> checks_;
    std::filesystem::path replayFile_;
    bool temporaryReplay_ = false;
    std::string replayError_;
    uint32_t seed_ = 1;
    uint64_t state_ = 0;
    uint64_t played_ = 0;
    uint64_t nextLeave_ = 0;
    size_t hostCallsSeen_ = 0;
    std::deque<std::string> requestedPurchases_;
    int requestedVideos_ = 0;
    std::time_t clock_ = 0;
    // How often swaps are chosen to match, drawn anew for every level played: some levels are
    // won, some lost. (A new level is a new play scene; a board's address may be an old one's.)
    bool inLevel_ = false;
    int matchingShare_ = 0;
    std::string breakage_;
    std::deque<std::string> lastLogLines_;
    // How many events ended on each screen, and under each top dialog ("GameFightScene > LayerWin").
    std::map<std::string, uint64_t> seen_;
};

}  // namespace sim
