#pragma once

#include <vector>

#include "engine/base/geometry.h"
#include "game/board/board_types.h"

namespace engine {
class Sprite;
}

// How the board reports to the play scene. Every operation has an empty default.
class LayerBoardDelegate {
public:
    virtual ~LayerBoardDelegate() = default;

    // The board settled with no moves left and the level not won.
    virtual void onLayerBoardGameOver(int score) { (void)score; }
    // A collect target's count changed; `items` is a copy of the board's targets.
    virtual void onUpdateCollectItemsNum(std::vector<CollectItem> items) { (void)items; }
    // A move was spent.
    virtual void onUpdateMoves() {}
    virtual void onUpdateScores(int total) { (void)total; }
    // The end-of-level bonus has finished.
    virtual void onLayerBoardGameWin(int score, int stars) { (void)score, (void)stars; }
    // The board settled after a swap or prop; 1000 announces the bonus.
    virtual void onCreateComboEffect(int count) { (void)count; }
    virtual void onLayerBoardUpdateProps(int propId) { (void)propId; }
    // A collected piece should fly from `point` (world coordinates) to the targets panel.
    virtual void onCellMoveToCollectPoint(engine::Vec2 point, int kind, engine::Sprite* sprite) {
        (void)point, (void)kind, (void)sprite;
    }
    // The end-of-level bonus starts.
    virtual void onGameWinExplode() {}
    // Part of the interface; the board never calls it.
    virtual void onUpdateGuideState() {}
};
