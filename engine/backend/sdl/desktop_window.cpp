/*
 * Opens an SDL window and runs the game in it. Each pass of the loop handles the waiting events,
 * then, unless the window is closed or in the background, ticks the director or a frame driver,
 * presents what changed and sleeps for the rest of the frame. Window events keep the frame size,
 * the remembered place and the background state up to date. The background handlers save what was
 * running on the way out and use it on the way back, so the two must alternate.
 */
#include "engine/backend/sdl/desktop_window.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/audio_engine.h"
#include "engine/backend/sdl/renderer_choice.h"
#include "engine/backend/sdl/sdl_audio.h"
#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr float kFrameInterval = 1.0f / 60;
constexpr Size kFallbackWindow{450, 800};

float secondsSince(uint64_t counter) {
    // Subtracts as integers first: a raw counter can be too large for a float to hold exactly.
    return static_cast<float>(SDL_GetPerformanceCounter() - counter) /
           static_cast<float>(SDL_GetPerformanceFrequency());
}

Size usableDisplayArea() {
    SDL_Rect area;
    // The empty size makes portraitWindowSize() use its fallback window.
    if (SDL_GetDisplayUsableBounds(0, &area) != 0 || area.w <= 0 || area.h <= 0) return {};
    return {static_cast<float>(area.w), static_cast<float>(area.h)};
}

std::vector<SDL_Rect> displayBounds() {
    std::vector<SDL_Rect> displays;
    for (int i = 0; i < SDL_GetNumVideoDisplays(); ++i) {
        SDL_Rect bounds;
        if (SDL_GetDisplayBounds(i, &bounds) == 0) displays.push_back(bounds);
    }
    return displays;
}

constexpr int kMinimumWidth = 180, kMinimumHeight = 320;

}  // namespace

Size portraitWindowSize(Size usableArea) {
    if (usableArea.width <= 0 || usableArea.height <= 0) return kFallbackWindow;
    // Whole 9 x 16 steps, so that the design area fills the window without bars.
    float step = std::floor(std::min(usableArea.height * 0.85f / 16, usableArea.width * 0.85f / 9));
    step = std::max(step, 10.0f);
    // A usable area of 1920 x 1040 allows steps of 55.25 by height and 181.3 by width; the
    // smaller, floored to 55, gives 495 x 880.
    return {9 * step, 16 * step};
}

WindowPlace placeToOpenAt(const WindowPlace& saved, const std::vector<SDL_Rect>& displays, Size fallback) {
    // The middle decides, so a window hanging partly over an edge still reopens where it was,
    // while one on a display since unplugged does not.
    SDL_Point middle{saved.x + saved.width / 2, saved.y + saved.height / 2};
    for (const SDL_Rect& display : displays) {
        // The size is checked against each display in turn, so it must fit the very display that
        // holds the middle.
        bool sane = saved.width >= kMinimumWidth && saved.height >= kMinimumHeight &&
                    saved.width <= display.w && saved.height <= display.h;
        if (sane && SDL_PointInRect(&middle, &display)) return saved;
    }
    return {static_cast<int>(SDL_WINDOWPOS_CENTERED), static_cast<int>(SDL_WINDOWPOS_CENTERED),
            static_cast<int>(fallback.width), static_cast<int>(fallback.height), saved.fullscreen};
}

std::unique_ptr<DesktopWindow> DesktopWindow::open(std::string& error, const WindowPlace& saved) {
    std::string reason;
    RendererKind kind = preferredRenderer(reason);
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        error = SDL_GetError();
        return nullptr;
    }
    if (!hasDisplayDriver()) {
        error = std::string("only SDL's ") + SDL_GetCurrentVideoDriver() + " video driver is available";
        // From here on, each failure has to undo the successful SDL_InitSubSystem, as no
        // DesktopWindow exists yet to do it in its destructor.
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    WindowPlace place = placeToOpenAt(saved, displayBounds(), portraitWindowSize(usableDisplayArea()));
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (place.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Vintaro", place.x, place.y, place.width, place.height, flags);
    // Without a window the choice stays empty, so the check below covers both failures.
    RendererChoice choice = window ? createRenderer(window, kind, reason) : RendererChoice{};
    if (!choice.renderer) {
        // Copied before the clean-up calls, which could replace SDL's error text.
        error = SDL_GetError();
        if (window) SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    return std::unique_ptr<DesktopWindow>(new DesktopWindow(window, choice));
}

DesktopWindow::DesktopWindow(SDL_Window* window, const RendererChoice& choice)
    : window_(window), graphics_(std::make_unique<SdlGraphics>(choice.renderer)) {
    SDL_SetWindowMinimumSize(window_, kMinimumWidth, kMinimumHeight);
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(choice.renderer, &info);
    int width = 0, height = 0, pixelWidth = 0, pixelHeight = 0;
    SDL_GetWindowSize(window_, &width, &height);
    SDL_GetRendererOutputSize(choice.renderer, &pixelWidth, &pixelHeight);
    log("window %d x %d (%d x %d pixels), SDL renderer %s%s (%s)", width, height, pixelWidth, pixelHeight,
        info.name ? info.name : "?", info.flags & SDL_RENDERER_PRESENTVSYNC ? " with vsync" : "",
        choice.reason.c_str());
    if (std::unique_ptr<SdlAudio> player = SdlAudio::open()) setAudio(std::move(player));
    // A new window is mapped, unmapped and mapped again as it is made: that is no trip to the
    // background and back.
    SDL_PumpEvents();
    SDL_FlushEvent(SDL_WINDOWEVENT);
    // The flush drops size changes too, so the size is read here directly rather than left to an
    // event.
    graphics_->updateFrameSize();
    rememberPlace();
    setBackgroundHandlers(
        [this] {
            // Saved before anything is paused, so that a game or music already paused on leaving
            // stays paused on return.
            directorWasPaused_ = Director::instance().isPaused();
            musicWasPlaying_ = audio().isMusicPlaying();
            Director::instance().pause();
            audio().pauseMusic();
            audio().pauseAllEffects();
        },
        [this] {
            if (!directorWasPaused_) Director::instance().resume();
            if (musicWasPlaying_) audio().resumeMusic();
            audio().resumeAllEffects();
        });
}

DesktopWindow::~DesktopWindow() {
    setAudio(nullptr);
    graphics_.reset();
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

// Replaces both defaults, including their pausing and resuming; either may be empty, as the
// callers test before calling.
void DesktopWindow::setBackgroundHandlers(std::function<void()> entered, std::function<void()> returning) {
    enteredBackground_ = std::move(entered);
    returningToForeground_ = std::move(returning);
}

WindowPlace DesktopWindow::place() const {
    WindowPlace place = windowed_;
    place.fullscreen = isFullscreen();
    return place;
}

bool DesktopWindow::isFullscreen() const {
    return SDL_GetWindowFlags(window_) & (SDL_WINDOW_FULLSCREEN | SDL_WINDOW_FULLSCREEN_DESKTOP);
}

void DesktopWindow::setFullscreen(bool fullscreen) {
    if (fullscreen == isFullscreen()) return;
    // Must come before the switch: once in full screen rememberPlace() returns early, and the
    // place to come back to would be out of date.
    rememberPlace();
    if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) != 0)
        log("the window cannot switch full screen: %s", SDL_GetError());
    graphics_->updateFrameSize();
    Director::instance().redrawWhole();
}

void DesktopWindow::rememberPlace() {
    // A maximised window is skipped as well, so its display-filling size never replaces the last
    // ordinary one.
    if (isFullscreen() || (SDL_GetWindowFlags(window_) & SDL_WINDOW_MAXIMIZED)) return;
    SDL_GetWindowPosition(window_, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(window_, &windowed_.width, &windowed_.height);
}

void DesktopWindow::run(uint64_t maxFrames) {
    open_ = true;
    // Zero means no previous frame: the first one gets kFrameInterval instead of the time since an
    // earlier run().
    lastFrameCounter_ = 0;
    for (uint64_t frames = 0; open_ && (maxFrames == 0 || frames < maxFrames);) {
        // In the background nothing is drawn: sleep until something happens.
        if (background_) SDL_WaitEvent(nullptr);
        // The wait above was given no event to fill, so the event that ended it is still queued
        // and is handled here.
        SDL_Event event;
        while (SDL_PollEvent(&event)) handle(event);
        // Tested again because the events just handled may have closed or hidden the window. Only
        // drawn frames count towards maxFrames.
        if (open_ && !background_) {
            frame();
            ++frames;
        }
    }
}

void DesktopWindow::frame() {
    uint64_t started = SDL_GetPerformanceCounter();
    // Measured from start to start, so the sleep at the end of the previous frame is included.
    // After a long stall the game advances by kLongestFrame at most.
    float dt =
        lastFrameCounter_ ? std::clamp(secondsSince(lastFrameCounter_), 0.0f, kLongestFrame) : kFrameInterval;
    lastFrameCounter_ = started;
    if (frameDriver_) {
        frameDriver_(dt);
    } else {
        Director::instance().tick(dt);
    }
    graphics_->presentDrawnChanges();
    // Vsync paces the loop when the display has it at 60 Hz; the timer covers the rest (no vsync,
    // a faster display, or a driver that only says it has vsync).
    float rest = kFrameInterval - secondsSince(started);
    // Work of 6 ms leaves about 10.67 ms, cut to a 10 ms delay; a remainder of 1 ms or less is not
    // slept.
    if (rest > 0.001f) SDL_Delay(static_cast<Uint32>(rest * 1000));
}

void DesktopWindow::handle(const SDL_Event& event) {
    // This comes before the window's own cases, so a filter that takes SDL_QUIT or F11 also keeps
    // the window from acting on them.
    if (eventFilter_ && eventFilter_(event)) return;
    switch (event.type) {
        case SDL_QUIT:
            open_ = false;
            break;
        case SDL_APP_WILLENTERBACKGROUND:
            enterBackground();
            break;
        case SDL_APP_DIDENTERFOREGROUND:
            enterForeground();
            break;
        case SDL_WINDOWEVENT:
            handleWindowEvent(event.window);
            break;
        case SDL_KEYDOWN:
        case SDL_KEYUP:
            // The window's own key: the game never hears it.
            if (event.key.keysym.sym != SDLK_F11) {
                input_.handle(event);
            } else if (event.type == SDL_KEYDOWN && !event.key.repeat) {
                // Repeats are ignored, so holding the key down switches once instead of flickering
                // between modes.
                setFullscreen(!isFullscreen());
            }
            break;
        default:
            input_.handle(event);
    }
}

void DesktopWindow::handleWindowEvent(const SDL_WindowEvent& event) {
    switch (event.event) {
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            graphics_->updateFrameSize();
            Director::instance().redrawWhole();
            rememberPlace();
            break;
        case SDL_WINDOWEVENT_MOVED:
            rememberPlace();
            break;
        // Uncovered: what the window shows may have to be drawn again.
        case SDL_WINDOWEVENT_EXPOSED:
            Director::instance().redrawWhole();
            break;
        // Window managers without the desktop standards hide a window they minimise.
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            enterBackground();
            break;
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_MAXIMIZED:
        case SDL_WINDOWEVENT_SHOWN:
            // Does nothing unless the window was in the background, so maximising a visible window
            // resumes nothing.
            enterForeground();
            break;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // The release may go to another window, which would leave the touch held down.
            input_.cancelTouch();
            break;
        default:
            break;
    }
}

void DesktopWindow::enterBackground() {
    // Minimising can send both MINIMIZED and HIDDEN. A second call of the handler would find
    // everything already paused and save that as the state to return to.
    if (background_) return;
    background_ = true;
    input_.cancelTouch();
    if (enteredBackground_) enteredBackground_();
}

void DesktopWindow::enterForeground() {
    if (!background_) return;
    background_ = false;
    lastFrameCounter_ = 0;  // the time away is not a frame
    if (returningToForeground_) returningToForeground_();
}

}  // namespace engine
