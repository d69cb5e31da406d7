#pragma once

#include "engine/scene/director.h"
#include "game/board/layer_board.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "game/shell/loading_scene.h"
#include "tests/whole_game/app_fixture.h"

// Level 1 on screen with its intro over, from wherever the game is, and the player's swaps.
class QaLevel : public AppTest {
protected:
    void toLevel(int coins) {
        run("settle");
        UserData::getInstance().setUserCoins(coins);
        engine::Director::instance().replaceScene(LoadingScene::createScene(1));
        run("until GameFightScene\nsettle");
        scene = app->screenAs<GameFightScene>();
        ASSERT_NE(scene, nullptr);
    }
    // The first swap the board would take, then the board settled.
    void swapAny() {
        std::vector<SwapOption> swaps = scene->layerBoard->legalSwaps();
        ASSERT_FALSE(swaps.empty());
        ASSERT_TRUE(app->swap(swaps.front().row, swaps.front().column, swaps.front().direction));
        run("settle");
    }
    // The last move spent, then the game over.
    void spendTheLastMove() {
        scene->layerBoard->movesLeft = 1;
        scene->layerPlay->setMovesNum(1);
        swapAny();
    }
    bool isOpen(int tag) const { return scene->getChildByTag(tag) != nullptr; }

    GameFightScene* scene = nullptr;
};
