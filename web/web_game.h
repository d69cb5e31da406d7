#pragma once

#include <SDL.h>

#include <memory>
#include <optional>
#include <string>

#include "engine/backend/sdl/sdl_renderer.h"
#include "engine/backend/sdl/sdl_texture_loader.h"
#include "harness/game/app_driver.h"
#include "web/web_host.h"

// The game in the page (docs/web.md). It is the whole-game driver, shown: the browser calls
// frame() once per display frame with SDL's renderer on WebGL, the page's touches, mouse and keys
// go in as the driver's inputs, and the web host plays the store, the videos and the
// advertisements in overlays. So the page's session is a replay that the headless driver
// plays back, and the driver's script runs on the live game (run()).
class WebGame {
public:
    struct Settings {
        sim::Options driver;  // seed, clock, profile folder, assets
        DesktopHost::Settings host;
        // The page's own loop ticks nothing: only run() moves the game, as the headless driver does.
        bool driven = false;
        // The browser's "reduce motion" preference: the profile's reduced motion when the player
        // never chose it. nullopt: none is known.
        std::optional<bool> prefersReducedMotion;
    };

    // nullptr, with a log line, when SDL cannot make the window or its renderer.
    static std::unique_ptr<WebGame> open(Settings settings);
    ~WebGame();
    WebGame(const WebGame&) = delete;
    WebGame& operator=(const WebGame&) = delete;

    // One display frame: the events, then a tick of the measured time (none in the background or
    // when driven), then the picture when anything on it changed.
    void frame();
    // The tab was hidden or shown.
    void setHidden(bool hidden);
    // The browser's back gesture.
    void back();
    // The driver's dump, as JSON text.
    std::string dump();
    // Runs the driver's script on the live game; the dumps it printed, one JSON object a line,
    // then a last line: {"errors": "..."}.
    std::string run(const std::string& script);
    // The session so far as a replay, ending in the state it is in now.
    std::string replay();
    // Where the topmost shown node of that name is (the host's overlay first), in the page's
    // pixels from the canvas's top left, as JSON: [x, y], or null when none is shown.
    std::string where(const std::string& name) const;
    // The same of the piece at a cell of the board on screen.
    std::string whereCell(int row, int column) const;
    // How long the last frames took to tick and draw, in milliseconds, oldest first.
    std::string frameTimes() const;

private:
    WebGame(SDL_Window* window, SDL_Renderer* renderer, Settings settings);
    void installGraphics();
    void updateFrameSize();
    void handle(const SDL_Event& event);
    void touch(sim::Input::Kind kind, float x, float y);
    void forwardToHost(bool forward);
    void presentDrawnChanges();
    void noteScreen();
    float outputScale() const;
    std::string pagePoint(engine::Vec2 design) const;

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::shared_ptr<engine::SdlTextureLoader> loader_;
    engine::SdlRenderer quads_;
    WebHost host_;
    bool driven_;
    std::unique_ptr<sim::AppDriver> driver_;
    bool hidden_ = false;
    bool touchDown_ = false;
    bool touchIsTheGames_ = true;
    double lastFrameMs_ = 0;
    std::string shownScreen_;
    static constexpr int kKeptFrameTimes = 600;
    float frameTimes_[kKeptFrameTimes] = {};
    int frameCount_ = 0;
};
