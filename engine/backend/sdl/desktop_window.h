#pragma once

#include <SDL.h>

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/sdl_graphics.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/geometry.h"

namespace engine {

// The largest 9:16 window that fits about 85% of the display's usable area.
Size portraitWindowSize(Size usableArea);

// Where the window stands on the desktop and how large it is, in the desktop's units.
struct WindowPlace {
    int x = 0, y = 0, width = 0, height = 0;
    bool fullscreen = false;
};
// The place to open at: `saved` when its size is sane and its middle lies on one of
// `displays`, else a portrait window of `fallback` size centred on the first display (x and y
// SDL_WINDOWPOS_CENTERED); fullscreen as saved.
WindowPlace placeToOpenAt(const WindowPlace& saved, const std::vector<SDL_Rect>& displays, Size fallback);

// The game's window: "Vintaro", portrait, resizable, the design area letterboxed in it, drawn
// at the window's pixel size (sharp on a high-density display); F11 switches full screen. It
// installs its renderer and texture loader in the director and its SDL_mixer player as the
// process-wide audio (kept silent when there is no audio device). One at a time. The renderer is
// the one that costs least (chooseRenderer), named with the reason in the start-up line.
//
// The loop ticks the director 60 times a second (in step with the display when it has vsync at
// 60 Hz, else on a timer), with the measured frame time, clamped to 0.1 s, and presents only the
// frames that changed the screen (Director::takeDrawnChanges). Minimising or hiding the window,
// or the system sending the app to the background, stops the loop and calls the background
// handler; showing it again calls the foreground handler and restarts the loop.
class DesktopWindow {
public:
    // nullptr with the reason in `error` when no window can be opened (no display). `saved`:
    // where the window was last (placeToOpenAt), or none.
    static std::unique_ptr<DesktopWindow> open(std::string& error, const WindowPlace& saved = {});
    ~DesktopWindow();
    DesktopWindow(const DesktopWindow&) = delete;
    DesktopWindow& operator=(const DesktopWindow&) = delete;

    // Until the window is closed, or `maxFrames` frames have been drawn when it is not 0.
    void run(uint64_t maxFrames = 0);
    // Ends run() after the frame being drawn.
    void close() { open_ = false; }
    // Where the window is now; in full screen, where it was before, to come back to.
    WindowPlace place() const;
    void setFullscreen(bool fullscreen);
    bool isFullscreen() const;

    // What a frame does in place of ticking the director with the measured time (a replay
    // records or sets the frame times); nullptr goes back to the tick.
    void setFrameDriver(std::function<void(float measuredDt)> driver) { frameDriver_ = std::move(driver); }
    // Sees every event first; true when it took the event, which then goes nowhere else (a
    // replay playing keeps the player's mouse and keys from the game).
    void setEventFilter(std::function<bool(const SDL_Event&)> filter) { eventFilter_ = std::move(filter); }

    // What going to the background and coming back do besides stopping and starting the loop.
    // By default: pause the director, the music and the effects, and resume what was running.
    void setBackgroundHandlers(std::function<void()> entered, std::function<void()> returning);

private:
    DesktopWindow(SDL_Window* window, const RendererChoice& choice);
    void handle(const SDL_Event& event);
    void handleWindowEvent(const SDL_WindowEvent& event);
    // The last place in a window, not in full screen.
    void rememberPlace();
    void enterBackground();
    void enterForeground();
    // Ticks and shows one frame; dt measured since the last one.
    void frame();

    SDL_Window* window_;
    std::unique_ptr<SdlGraphics> graphics_;  // goes before the window does
    SdlInput input_;
    bool open_ = true;
    bool background_ = false;
    bool directorWasPaused_ = false;
    bool musicWasPlaying_ = false;
    uint64_t lastFrameCounter_ = 0;
    WindowPlace windowed_;
    std::function<void(float)> frameDriver_;
    std::function<bool(const SDL_Event&)> eventFilter_;
    std::function<void()> enteredBackground_;
    std::function<void()> returningToForeground_;
};

}  // namespace engine
