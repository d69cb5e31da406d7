// Mouse and keys through the SDL input translation, into the engine's dispatcher.
#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

#include "engine/backend/headless/headless_backend.h"
#include "engine/backend/sdl/desktop_window.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

using namespace engine;

namespace {

// Records what the dispatcher delivers, as "began 360,640" and "pressed 6".
class InputTest : public ::testing::Test {
protected:
    // Both listeners sit on the Director's own dispatcher, so a test sees an SDL event only after
    // SdlInput has translated it and the dispatcher has delivered it.
    void SetUp() override {
        auto touch = EventListenerTouchOneByOne::create();
        // The comma operator records first and then returns true, the answer that claims the
        // touch, so its later moves and its end reach this listener too.
        touch->onTouchBegan = [this](const Touch& t) { return record("began", t), true; };
        touch->onTouchMoved = [this](const Touch& t) { record("moved", t); };
        touch->onTouchEnded = [this](const Touch& t) { record("ended", t); };
        touch->onTouchCancelled = [this](const Touch& t) { record("cancelled", t); };
        events().addEventListenerWithFixedPriority(touch, 1);
        auto keys = EventListenerKeyboard::create();
        keys->onKeyPressed = [this](int code) { seen.push_back("pressed " + std::to_string(code)); };
        keys->onKeyReleased = [this](int code) { seen.push_back("released " + std::to_string(code)); };
        events().addEventListenerWithFixedPriority(keys, 1);
    }

    static EventDispatcher& events() { return Director::instance().eventDispatcher(); }

    // Letterbox scaling leaves fractions, so positions are rounded to the nearest whole point:
    // 0.89 is recorded as 1.
    void record(const char* phase, const Touch& t) {
        seen.push_back(std::string(phase) + " " +
                       std::to_string(static_cast<int>(std::lround(t.location.x))) + "," +
                       std::to_string(static_cast<int>(std::lround(t.location.y))));
    }

    // SDL_Event is a union: a motion carries its position in `motion`, a press or release in
    // `button`, so the type decides which part is filled. `button` is ignored for a motion.
    void mouse(Uint32 type, int x, int y, Uint8 button = SDL_BUTTON_LEFT) {
        SDL_Event event{};
        event.type = type;
        if (type == SDL_MOUSEMOTION) {
            event.motion.x = x, event.motion.y = y;
        } else {
            event.button.x = x, event.button.y = y, event.button.button = button;
        }
        input.handle(event);
    }

    // The event starts zeroed, so the key comes with no modifiers held.
    void key(Uint32 type, SDL_Keycode code, bool repeat = false) {
        SDL_Event event{};
        event.type = type;
        event.key.keysym.sym = code;
        event.key.repeat = repeat;
        input.handle(event);
    }

    HeadlessBackend backend;
    SdlInput input;
    // Touches and keys share one list, so a comparison with it also checks their order and that
    // nothing extra arrived.
    std::vector<std::string> seen;
};

TEST_F(InputTest, WindowPointsBecomeDesignPointsThroughTheLetterbox) {
    struct Case {
        float width, height;  // window
        int x, y;             // window point, y down
        const char* began;    // design point, y up
    };
    // Worked example: a 450 x 800 window shows the 720 x 1280 design at 0.625, so 45,700 becomes
    // 45 / 0.625 = 72 and (800 - 700) / 0.625 = 160. At 1280 x 720 the scale is 0.5625 and the
    // left bar 437.5 wide, so x 438 gives 0.5 / 0.5625 = 0.89.
    const Case cases[] = {
        {720, 1280, 0, 1280, "began 0,0"},
        {720, 1280, 360, 0, "began 360,1280"},
        {450, 800, 225, 400, "began 360,640"},
        {450, 800, 45, 700, "began 72,160"},
        {1280, 720, 640, 360, "began 360,640"},
        {1280, 720, 438, 720, "began 1,0"},  // bars left and right
        {450, 900, 0, 850, "began 0,0"},
        {450, 900, 450, 50, "began 720,1280"},  // bars above and below
    };
    for (const Case& c : cases) {
        // The frame size must be set before the press, because the translation depends on it.
        Director::instance().setFrameSize(c.width, c.height);
        seen.clear();
        mouse(SDL_MOUSEBUTTONDOWN, c.x, c.y);
        // The release ends this touch, so the next case can begin a new one.
        mouse(SDL_MOUSEBUTTONUP, c.x, c.y);
        // This has to be an ASSERT: `seen[0]` below would read past the end of an empty list.
        ASSERT_EQ(seen.size(), 2u);
        EXPECT_EQ(seen[0], c.began) << c.width << " x " << c.height << " at " << c.x << "," << c.y;
    }
}

// The expected points are those of a 720 x 1280 frame, where only y is turned over: 1180 becomes
// 1280 - 1180 = 100.
TEST_F(InputTest, TheLeftButtonIsTheFingerAndMovesCountOnlyWhileItIsDown) {
    mouse(SDL_MOUSEMOTION, 10, 10);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 1180, SDL_BUTTON_RIGHT);
    mouse(SDL_MOUSEBUTTONDOWN, 100, 1180);
    mouse(SDL_MOUSEMOTION, 120, 1180);
    mouse(SDL_MOUSEBUTTONUP, 130, 1170);
    mouse(SDL_MOUSEMOTION, 140, 1160);
    mouse(SDL_MOUSEBUTTONDOWN, 200, 1080);
    input.cancelTouch();
    // The touch is already gone, so a second cancel must add nothing to the list.
    input.cancelTouch();
    EXPECT_EQ(seen, (std::vector<std::string>{"began 100,100", "moved 120,100", "ended 130,110",
                                              "began 200,200", "cancelled 200,200"}));
}

TEST_F(InputTest, EscapeBackspaceAndAndroidBackAreTheBackKey) {
    for (SDL_Keycode code : {SDLK_ESCAPE, SDLK_BACKSPACE, SDLK_AC_BACK}) {
        key(SDL_KEYDOWN, code);
        key(SDL_KEYDOWN, code, true);  // held down: no second press
        key(SDL_KEYUP, code);
    }
    // Keys without a meaning here must leave no entry, neither on a press nor on a release.
    key(SDL_KEYDOWN, SDLK_a);
    key(SDL_KEYUP, SDLK_F1);
    EXPECT_EQ(seen, (std::vector<std::string>{"pressed 6", "released 6", "pressed 6", "released 6",
                                              "pressed 6", "released 6"}));
}

// The sizes are whole multiples of 9 x 16: 85 % of 1040 is 884, which holds 55 steps of 16, giving
// 495 x 880. For the narrow display 85 % of 600 is 510, or 56 steps of 9, giving 504 x 896.
TEST(PortraitWindowSize, IsTheLargestNineBySixteenInEightyFivePercentOfTheDisplay) {
    EXPECT_EQ(portraitWindowSize({1920, 1040}), (Size{495, 880}));
    EXPECT_EQ(portraitWindowSize({1366, 728}), (Size{342, 608}));
    EXPECT_EQ(portraitWindowSize({600, 1920}), (Size{504, 896}));  // a narrow display limits the width
    EXPECT_EQ(portraitWindowSize({}), (Size{450, 800}));           // no display information
}

// A window opens where it was last unless that place is gone (a display unplugged) or absurd.
TEST(PlaceToOpenAt, IsTheSavedPlaceWhileItLiesOnADisplay) {
    // The displays stand side by side, the second covering x from 1920 up to 3200.
    const std::vector<SDL_Rect> displays = {{0, 0, 1920, 1080}, {1920, 0, 1280, 1024}};
    const int centred = static_cast<int>(SDL_WINDOWPOS_CENTERED);
    // The size is the one handed to placeToOpenAt below; the position leaves centring to SDL.
    const WindowPlace fallback{centred, centred, 495, 880, false};
    // When a saved place is refused, its position and size are replaced but its fullscreen flag is
    // kept, as the last row shows.
    const struct {
        WindowPlace saved;
        WindowPlace opened;
    } cases[] = {
        {{100, 50, 540, 960, false}, {100, 50, 540, 960, false}},
        {{2000, 10, 400, 711, true}, {2000, 10, 400, 711, true}},  // on the second display
        {{5000, 50, 540, 960, false}, fallback},                   // no display there now
        {{100, 50, 0, 0, false}, fallback},                        // never saved
        {{100, 50, 100, 100, false}, fallback},                    // below the smallest window
        {{0, 0, 90000, 160000, false}, fallback},
        {{-5000, 50, 540, 960, true}, {centred, centred, 495, 880, true}},
    };
    for (const auto& c : cases) {
        WindowPlace opened = placeToOpenAt(c.saved, displays, {495, 880});
        // std::tie compares all five fields at once; it binds only to lvalues, hence the named
        // `opened`.
        EXPECT_EQ(std::tie(opened.x, opened.y, opened.width, opened.height, opened.fullscreen),
                  std::tie(c.opened.x, c.opened.y, c.opened.width, c.opened.height, c.opened.fullscreen))
            << c.saved.x << "," << c.saved.y << " " << c.saved.width << "x" << c.saved.height;
    }
}

}  // namespace
