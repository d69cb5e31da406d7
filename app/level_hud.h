#pragma once

#include <string>
#include <vector>

#include "engine/scene/node.h"
#include "engine/text/label.h"
#include "game/board/board_types.h"

// What the player is playing for, in the band above the board: the level, the moves left, the
// score and each collect target with the count still to go; and, once the level has ended, a
// line over the board saying how. A stand-in for the real play display.
class LevelHud : public engine::Node {
public:
    // The targets are laid out once; later updates change only their counts.
    static engine::RefPtr<LevelHud> create(const std::string& title, int moves,
                                           const std::vector<CollectItem>& targets);

    void showMoves(int moves);
    void showScore(int score);
    void showTargets(const std::vector<CollectItem>& targets);
    // "Level complete: N stars" or "Out of moves".
    void showEnd(const std::string& line);

private:
    struct TargetSlot {
        int kind = 0;
        engine::RefPtr<engine::Label> count;
        engine::RefPtr<engine::Node> tick;
    };
    void addPanel();
    engine::RefPtr<engine::Label> addColumn(float x, const std::string& caption, const std::string& value);
    void addTargets(const std::vector<CollectItem>& targets);

    engine::RefPtr<engine::Label> moves_;
    engine::RefPtr<engine::Label> score_;
    std::vector<TargetSlot> slots_;
};

// "Level complete: 3 stars", "Level complete: 1 star".
std::string levelCompleteLine(int stars);
