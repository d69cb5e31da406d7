#pragma once

#include <string>
#include <vector>

#include "game/profile/user_data.h"
#include "harness/game/app_driver.h"
#include "harness/game/headless_player.h"

namespace sim {

// The profile as the checks read it.
struct ProfileState {
    int coins = 0;
    std::vector<std::string> owed;
    bool initialised = false;
    bool firstGameGiven = false;
    std::vector<int> props;     // 1001-1004
    std::vector<int> boosters;  // 1005-1007
    std::vector<bool> boostersSelected;
    int nextLevel = 0;
    std::vector<int> stars;  // of levels 1 to the next level

    // From the process's profile, or another.
    static ProfileState read();
    static ProfileState read(const UserData& profile);
    Json toJson() const;
    static ProfileState fromJson(const Json& json);
    // The count of a prop 1001-1004 or a booster 1005-1007.
    int countOf(int id) const;
};

// A coin amount the game may add (a reward) or take (a price), by name, with the prop or booster a
// price buys (0 for moves).
struct CoinRule {
    std::string name;
    int coins;
    int goodsId = 0;
};
const std::vector<CoinRule>& coinRules();

// What breaks the profile's rules when it goes from `before` to `now` in one step of the game,
// with the coin purchases `approved` (in order) between them; empty when nothing does:
// - coins change only by named rules (owed purchases credited once, at most one price paid and
//   one reward given in a step) and never go below 0; a price paid brings what it buys; owed
//   purchases only grow by an approved coin purchase and leave only by being credited;
// - stars never fall; the next level stays or becomes one past the highest won level, is never
//   at or below a level won, and is 1 or more once the profile is initialised;
// - props and boosters never go below 0; a booster is used up together with its selection, and
//   is never chosen with none left.
std::string profileStepBreaks(const ProfileState& before, const ProfileState& now,
                              const std::vector<std::string>& approved);

// What must hold after every input, whatever the player does (the monkey's checks): the profile's
// rules from one check to the next (profileStepBreaks), and at every commit of the store in
// between, since the game may be killed right after any of them; the engine is paused only while
// the pause dialog is open; a board on screen that is idle has a piece registered in every cell of
// its window, each standing where its cell is.
class GameChecks {
public:
    // Reads the profile as it is now; from now on it hears the driver's inputs (through onInput,
    // after whatever listened before).
    explicit GameChecks(AppDriver& driver);
    ~GameChecks();
    GameChecks(const GameChecks&) = delete;
    GameChecks& operator=(const GameChecks&) = delete;

    // After an input: empty when every rule held, else what broke. The profile read becomes the
    // one the next check compares with.
    std::string check();
    // The profile the last check read.
    const ProfileState& profile() const { return before_; }

private:
    void checkCommit();
    std::string checkPause() const;
    std::string checkBoard() const;

    AppDriver& driver_;
    std::function<void(const Input&)> previousListener_;
    ProfileState before_;
    // The coin purchases approved since the last check, in order.
    std::vector<std::string> approved_;
    // What a kill after a commit since the last check would have left broken.
    std::string commitBreaks_;
};

// Plays the replay on with the checks after every event, up to the first break; what broke, at
// which frame, or empty when nothing did.
std::string playChecked(replay::HeadlessPlayer& player);

}  // namespace sim
