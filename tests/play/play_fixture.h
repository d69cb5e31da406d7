#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "engine/scene/director.h"
#include "game/play/game_fight_scene.h"
#include "game/profile/user_data.h"
#include "game/shell/base_layer.h"
#include "game/shell/loading_scene.h"
#include "harness/view/scene_query.h"
#include "tests/board/level_fixture.h"
#include "tests/whole_game/app_fixture.h"

// The whole game, over a profile of the test's own, taken into a level through the loading
// screen. No booster is selected unless a test selects one, so a fixture's board stays as drawn.
class PlayTest : public AppTest {
protected:
    static constexpr double kIntroSeconds = 1.85;

    // The play scene of a level of the game, or of a fixture file played as `level`, with only
    // the boosters given selected.
    GameFightScene* enter(int level, const std::string& file = {}, std::vector<int> boosters = {}) {
        toHome();
        for (int booster = UserData::kFirstBooster; booster < UserData::kFirstBooster + item::kBoosterCount;
             ++booster) {
            bool selected = std::find(boosters.begin(), boosters.end(), booster) != boosters.end();
            UserData::getInstance().setOutPropsSelected(booster, selected);
        }
        engine::Director::instance().replaceScene(file.empty() ? LoadingScene::createScene(level)
                                                               : GameFightScene::createScene(level, file));
        run("until GameFightScene");
        return app->screenAs<GameFightScene>();
    }
    // Into the level and past its intro, the board taking input.
    GameFightScene* play(int level, const std::string& file = {}, std::vector<int> boosters = {}) {
        GameFightScene* scene = enter(level, file, std::move(boosters));
        run("settle 5");
        app->dump();  // what follows starts with empty host calls and sounds
        return scene;
    }

    // The dialogs open, the highest last (a look that leaves the host calls and sounds alone).
    std::vector<BaseLayer*> dialogs() { return sim::dialogsOf(*app->scene()); }
    // The class of the highest dialog, "" with none.
    std::string topDialog() {
        std::vector<BaseLayer*> all = dialogs();
        return all.empty() ? "" : sim::className(*all.back());
    }
    bool hasDialog(const std::string& name) {
        for (BaseLayer* dialog : dialogs()) {
            if (sim::className(*dialog) == name) return true;
        }
        return false;
    }
    UserData& profile() { return UserData::getInstance(); }
    // The level of the first loading screen shown within `seconds` (0 leads to the map), -1 for
    // none.
    int loadedWithin(double seconds) {
        for (int frame = 0; frame <= seconds * 60; ++frame) {
            if (auto* loading = app->screenAs<LoadingScene>()) return loading->level();
            app->step();
        }
        return -1;
    }
    // The sounds played since the last dump.
    std::vector<std::string> sounds() { return app->dump()["sounds"].get<std::vector<std::string>>(); }
    static bool has(const std::vector<std::string>& list, const std::string& item) {
        return std::find(list.begin(), list.end(), item) != list.end();
    }
};

// A 6 x 6 board without a match where swapping (5, 2) down lines up three reds in the top row;
// reds are the level's only target. With `asSpecials` the three reds are removers, which no
// booster is placed on.
inline fixture::Level oneSwapLevel(int moves, int reds = 3, bool asSpecials = false) {
    const int red = asSpecials ? 13 : 1, movingRed = asSpecials ? 7 : 1;
    fixture::Level level = fixture::presetLevel({{red, red, 2, 3, 4, 5},
                                                 {3, 4, movingRed, 5, 2, 3},
                                                 {5, 2, 3, 4, 1, 2},
                                                 {2, 3, 4, 1, 5, 4},
                                                 {4, 5, 1, 2, 3, 1},
                                                 {1, 2, 5, 3, 4, 5}},
                                                {{"moves", std::to_string(moves)},
                                                 {"num1", std::to_string(reds)},
                                                 {"row", "6"},
                                                 {"color_num", "5"},
                                                 {"element_prob", "(1,20)(2,20)(3,20)(4,20)(5,20)"},
                                                 {"score_one", "100"},
                                                 {"score_two", "200"},
                                                 {"score_three", "1000000"},
                                                 {"score_max", "2000000"}});
    level.layers["bg"] = fixture::Grid(6, std::vector<int>(6, gid::kBoardCell));
    return level;
}
