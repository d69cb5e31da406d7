#pragma once

#include <string>
#include <vector>

#include "tools/sim/app_driver.h"

namespace sim {

// What must hold after every input, whatever the player does (the monkey's checks):
// - coins change only by named rules (owed purchases credited once, at most one price paid and
//   one reward given in a step) and never go below 0; owed purchases only grow by an approved
//   coin purchase and leave only by being credited;
// - stars never fall; the next level stays or is one past the highest won level;
// - props and boosters never go below 0;
// - the engine is paused only while the pause dialog is open;
// - a board on screen that is idle has a piece registered in every cell of its window, each
//   standing where its cell is.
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

    // A coin amount the game may add (a reward) or take (a price), by name.
    struct CoinRule {
        std::string name;
        int coins;
    };
    static const std::vector<CoinRule>& coinRules();

private:
    struct Profile {
        int coins = 0;
        std::vector<std::string> owed;
        bool firstGameGiven = false;
        std::vector<int> props, boosters;
        int nextLevel = 0;
        std::vector<int> stars;  // of levels 1 to nextLevel
    };
    static Profile readProfile();
    std::string checkCoins(const Profile& now) const;
    std::string checkProgress(const Profile& now) const;
    std::string checkPause() const;
    std::string checkBoard() const;

    AppDriver& driver_;
    std::function<void(const Input&)> previousListener_;
    Profile before_;
    // The coin purchases approved since the last check, in order.
    std::vector<std::string> approved_;
};

}  // namespace sim
