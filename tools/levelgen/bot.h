#pragma once

#include <cstdint>
#include <string>

// The calibration bot, as one of two players. The greedy one is modest: most of the time it
// makes the swap that does the most for the targets at once (glass under the match, obstacles
// beside it, fruits of a target colour, a special), now and then any swap that makes a match.
// The planner (planner.h) looks one step further: the specials a swap makes and sets off, and
// how far it takes the targets still open; it always makes its best swap.
namespace levelgen {

enum class Player { Greedy, Planner };
const char* playerName(Player player);

struct PlayOptions {
    Player player = Player::Planner;
    // Play the bonus of a won level to its end, for the final score; else stop at the win.
    bool withBonus = true;
};

struct Game {
    bool won = false;
    bool stuck = false;  // the board never settled, or no swap was left for long
    int score = 0;       // with the bonus when it was played
    int moves = 0;       // the level's budget
    int movesUsed = 0;   // up to the targets' completion when won, else all of them
};

// One game on the simulator, replayed exactly by its seed. The simulator keeps its player
// profile, with no booster selected, in `profileDir`.
Game playGame(const std::string& levelFile, int level, uint32_t seed, const std::string& assets,
              const std::string& profileDir, const PlayOptions& play = {});

}  // namespace levelgen
