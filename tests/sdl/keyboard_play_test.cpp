// The whole game by keyboard alone, through the window's key translation: the home screen, the
// map, the store, the level-start dialog, a level won with the arrows, Space and Enter, and the
// win dialog back to the map.
#include "game/shell/keyboard_play.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/log.h"
#include "game/board/layer_board.h"
#include "game/play/game_fight_scene.h"
#include "game/play/play_dialog_delegates.h"
#include "harness/game/app_driver.h"
#include "support/temp_folder.h"

namespace {

using sim::Json;

class KeyboardPlayTest : public testing::Test {
protected:
    KeyboardPlayTest() {
        engine::setLogSink([](std::string_view) {});
        sim::Options options;
        options.dataDir = folder.path().string();
        options.seed = 1;
        options.clock = 1700000000;
        app = std::make_unique<sim::AppDriver>(options);
        run("until MainHomeScene\nsettle");
    }
    ~KeyboardPlayTest() override {
        app.reset();
        engine::setLogSink({});
    }

    void run(const std::string& lines) { ASSERT_TRUE(app->run(lines)) << app->lastError(); }

    // A key pressed and released as SDL reports it from the keyboard.
    void press(SDL_Keycode key, Uint16 modifiers = KMOD_NONE) {
        for (Uint32 type : {SDL_KEYDOWN, SDL_KEYUP}) {
            SDL_Event event{};
            event.type = type;
            event.key.keysym.sym = key;
            event.key.keysym.mod = modifiers;
            input.handle(event);
        }
        app->step();
    }
    std::string focus() {
        engine::Node* node = KeyboardPlay::instance().focused();
        return node ? node->name() : "";
    }
    // Tab until the focus is on `name`; Enter presses it.
    void pressButton(const std::string& name) {
        for (int tabs = 0; tabs < 60 && focus() != name; ++tabs) press(SDLK_TAB);
        ASSERT_EQ(focus(), name);
        press(SDLK_RETURN);
        run("settle");
    }

    // A swap that makes a match, found as a player would look for one, played with the arrows:
    // to the piece, Space, an arrow.
    bool swapByKeys() {
        for (const SwapOption& swap : AppDriver::board()->legalSwaps()) {
            if (swap.kind != SwapOption::Match) continue;
            moveCursorTo(swap.row, swap.column);
            // A piece the idle hint pulses cannot be chosen until the pulse ends.
            Json cell = Json::array({swap.row, swap.column});
            for (int tries = 0; tries < 3 && app->dump()["board"]["chosen"] != cell; ++tries) {
                if (tries > 0) run("wait 1");
                press(SDLK_SPACE);
            }
            EXPECT_EQ(app->dump()["board"]["chosen"], cell);
            press(swap.direction == DRAG_RIGHT ? SDLK_RIGHT : SDLK_UP);
            return true;
        }
        return false;
    }
    void moveCursorTo(int row, int column) {
        if (!KeyboardPlay::instance().cursor()) press(SDLK_UP);  // shows it
        for (int steps = 0; steps < 40; ++steps) {
            CellPosition at = *KeyboardPlay::instance().cursor();
            if (at.row == row && at.column == column) return;
            press(at.row < row         ? SDLK_UP
                  : at.row > row       ? SDLK_DOWN
                  : at.column < column ? SDLK_RIGHT
                                       : SDLK_LEFT);
        }
        ADD_FAILURE() << "the cursor never reached " << row << "," << column;
    }
    bool shown(const std::string& dialogClass) {
        Json state = app->dump();
        for (const Json& dialog : state["dialogs"])
            if (dialog["class"] == dialogClass && dialog["shown"]) return true;
        return false;
    }
    using AppDriver = sim::AppDriver;

    TempFolder folder;
    std::unique_ptr<sim::AppDriver> app;
    engine::SdlInput input;
};

TEST_F(KeyboardPlayTest, TheWholeGamePlaysWithTheKeyboardAlone) {
    pressButton("btn_play");
    run("until MapLevelsScene\nsettle");

    // The store and a purchase, answered by the host; Escape closes it.
    run("host auto approve");
    pressButton("btn_add");
    pressButton("btn_buy_9999");
    run("settle");
    EXPECT_GT(app->dump()["profile"]["coins"].get<int>(), 100);
    press(SDLK_ESCAPE);
    run("settle");

    // Shift+Tab goes back the other way.
    press(SDLK_TAB);
    std::string first = focus();
    press(SDLK_TAB);
    press(SDLK_TAB, KMOD_LSHIFT);
    EXPECT_EQ(focus(), first);

    pressButton("level1");
    EXPECT_EQ(app->dump()["dialogs"].back()["class"], "PlayLevelLayer");
    pressButton("btn_play");
    run("until GameFightScene\nsettle");
    EXPECT_EQ(app->dump()["keyboard"]["cursor"], Json()) << "no cursor until an arrow";

    // Out of moves, five more are bought with coins from the offer.
    for (int turn = 0; turn < 100 && !shown("LayerWin"); ++turn) {
        if (shown("LayerOutMoves")) {
            pressButton("btn_playon");
        } else if (!swapByKeys()) {
            run("wait 1");
        }
        run("settle");
    }
    ASSERT_TRUE(shown("LayerWin"));
    EXPECT_EQ(app->dump()["profile"]["nextLevel"], 2);

    pressButton("btn_close");
    run("until MapLevelsScene\nsettle");
    EXPECT_EQ(app->screenClass(), "MapLevelsScene");
}

TEST_F(KeyboardPlayTest, TheKeysOfTheWindowAreTheEngines) {
    const std::tuple<SDL_Keycode, Uint16, int> keys[] = {
        {SDLK_UP, 0, engine::KEY_UP_ARROW},
        {SDLK_DOWN, 0, engine::KEY_DOWN_ARROW},
        {SDLK_LEFT, 0, engine::KEY_LEFT_ARROW},
        {SDLK_RIGHT, 0, engine::KEY_RIGHT_ARROW},
        {SDLK_RETURN, 0, engine::KEY_ENTER},
        {SDLK_KP_ENTER, 0, engine::KEY_ENTER},
        {SDLK_SPACE, 0, engine::KEY_SPACE},
        {SDLK_TAB, 0, engine::KEY_TAB},
        {SDLK_TAB, KMOD_RSHIFT, engine::KEY_BACK_TAB},
        {SDLK_ESCAPE, 0, engine::KEY_BACK},
    };
    for (auto [key, modifiers, code] : keys) EXPECT_EQ(engine::engineKeyCode(key, modifiers), code) << key;
    EXPECT_EQ(engine::engineKeyCode(SDLK_a, 0), std::nullopt);
}

// Tab stops only where Enter does something: not on the settings dialog's backdrop or panel.
TEST_F(KeyboardPlayTest, TabGoesThroughTheButtonsOfTheDialogAndNothingElse) {
    pressButton("btn_play");
    run("until MapLevelsScene\nsettle");
    pressButton("btn_setting");
    std::vector<std::string> ring;
    for (press(SDLK_TAB); ring.size() < 20 && (ring.empty() || focus() != ring.front()); press(SDLK_TAB))
        ring.push_back(focus());
    std::sort(ring.begin(), ring.end());
    EXPECT_EQ(ring,
              (std::vector<std::string>{"btn_back", "btn_close", "btn_motion", "btn_music", "btn_sound"}));
}

}  // namespace
