/*
 * Runs the game in a browser page: SDL events become inputs, the driver steps the game once a
 * browser frame, and the canvas is presented when something changed. Inputs go to the driver, or
 * straight to the host while its overlay shows. Scripts run through the same driver, with the web
 * host disconnected meanwhile. Three coordinate systems meet here: the page's CSS pixels, the
 * renderer's output pixels and the game's design units. The driver must exist before the host is
 * connected, and be gone before the renderer is destroyed.
 */
#include "web/web_game.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <sstream>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/backend/sdl/sdl_input.h"
#include "engine/base/log.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"
#include "engine/settings/settings_store.h"
#include "game/host/host_bridge.h"
#include "game/profile/user_data.h"
#include "harness/replay/replay_input.h"
#include "harness/view/running_game.h"
#include "harness/view/scene_query.h"

namespace {

using Kind = sim::Input::Kind;

// In seconds. After a stall of 3 s the game moves on by 0.1 s instead of jumping the whole gap.
constexpr double kLongestFrame = 0.1;
// A frame within 2 ms of 1/60 s counts as one: the replay needs no line for it.
constexpr double kFrameTimeSnap = 0.002;

// An overlay node can exist while hidden, so both are asked.
bool overlayShown() {
    engine::Node* overlay = engine::Director::instance().overlay();
    return overlay && overlay->isVisible();
}

// A purchase answer carries the product id and ignores result; any other answer is a video's and
// carries only result.
sim::Input inputOf(hostcallback::Answer answer, const std::string& id, int result) {
    switch (answer) {
        case hostcallback::Answer::BuyOk:
            return sim::Input::product(Kind::BuyOk, id);
        case hostcallback::Answer::BuyFail:
            return sim::Input::product(Kind::BuyFail, id);
        default:
            return sim::Input::of(Kind::Video, result);
    }
}

}  // namespace

// Gives null, with a logged reason, when video, window or renderer cannot be had. On success the
// window and renderer belong to the WebGame, whose destructor destroys them.
std::unique_ptr<WebGame> WebGame::open(Settings settings) {
    int width = EM_ASM_INT({ return window.innerWidth; });
    int height = EM_ASM_INT({ return window.innerHeight; });
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        engine::log("no video in this browser: %s", SDL_GetError());
        return nullptr;
    }
    // Resizable: SDL keeps the canvas the size of the page; the design area is fitted in it.
    SDL_Window* window =
        SDL_CreateWindow("Vintaro", 0, 0, std::max(width, 90), std::max(height, 160), SDL_WINDOW_RESIZABLE);
    // A failed window leaves the renderer null as well, so one branch handles both failures; only
    // an existing window needs destroying there.
    SDL_Renderer* renderer = window ? SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED) : nullptr;
    if (!renderer) {
        engine::log("no WebGL renderer in this browser: %s", SDL_GetError());
        if (window) SDL_DestroyWindow(window);
        return nullptr;
    }
    return std::unique_ptr<WebGame>(new WebGame(window, renderer, std::move(settings)));
}

WebGame::WebGame(SDL_Window* window, SDL_Renderer* renderer, Settings settings)
    : window_(window),
      renderer_(renderer),
      loader_(std::make_shared<engine::SdlTextureLoader>(renderer)),
      quads_(renderer),
      host_(std::move(settings.host)),
      driven_(settings.driven) {
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(renderer_, &info);
    engine::log("page %d x %d, SDL renderer %s", static_cast<int>(EM_ASM_INT({ return window.innerWidth; })),
                static_cast<int>(EM_ASM_INT({ return window.innerHeight; })), info.name ? info.name : "?");
    std::optional<bool> reducedMotion = settings.prefersReducedMotion;
    // The callback must not use driver_, which is not assigned until the driver's constructor has
    // returned. It needs loader_ and quads_, both made in the initializer list. The page's
    // reduced-motion wish is only a default: a choice the player has made stands.
    driver_ = std::make_unique<sim::AppDriver>(settings.driver, [this, reducedMotion] {
        installGraphics();
        UserData& profile = UserData::getInstance();
        if (reducedMotion && !profile.hasChosenReducedMotion()) profile.setReducedMotion(*reducedMotion);
    });
    // Browsers start the sound with the first touch or key; SDL resumes its audio then.
    if (std::unique_ptr<engine::SdlAudio> player = engine::SdlAudio::open())
        driver_->audio().setPlayer(std::move(player));
    // Comes after the driver is made, since it connects the host through driver_.
    forwardToHost(true);
    if (!settings.host.videos) driver_->setVideoAvailable(false);  // a bool: still there after the move
}

// The order matters. The answer listener holds this and uses driver_, so it is removed first; the
// driver goes while the graphics still stand; the loader lets go of the renderer before that is
// destroyed, and the window goes last.
WebGame::~WebGame() {
    forwardToHost(false);
    driver_.reset();
    loader_->detach();
    SDL_DestroyRenderer(renderer_);
    SDL_DestroyWindow(window_);
}

void WebGame::installGraphics() {
    engine::Director& director = engine::Director::instance();
    director.textureCache().setLoader(loader_);
    director.setRenderer(&quads_);
    updateFrameSize();
}

// The frame size is in output pixels. A failed query or an empty size leaves the last good one in
// place.
void WebGame::updateFrameSize() {
    engine::Director& director = engine::Director::instance();
    int width = 0, height = 0;
    if (SDL_GetRendererOutputSize(renderer_, &width, &height) == 0 && width > 0 && height > 0)
        director.setFrameSize(static_cast<float>(width), static_cast<float>(height));
}

// The web host plays the store and the videos, and its answers go into the replay, as the
// window's do; while a script runs, the driver's scripted host answers alone, as it does headless.
void WebGame::forwardToHost(bool forward) {
    driver_->host().forwardTo(forward ? &host_ : nullptr);
    // The listener captures this, so it must not stay set once the game is gone.
    if (!forward) return hostcallback::setAnswerListener(nullptr);
    hostcallback::setAnswerListener([this](hostcallback::Answer answer, const std::string& id, int result) {
        driver_->recorder().record(replay::eventOf(inputOf(answer, id, result)));
    });
}

void WebGame::frame() {
    SDL_Event event;
    while (SDL_PollEvent(&event)) handle(event);
    // Events were handled above all the same, so a resize or a key still counts. A driven page
    // gets its frames from run() instead.
    if (hidden_ || driven_) return;
    double started = emscripten_get_now();
    // A lastFrameMs_ of 0 means there is no earlier frame to measure from: at the start, after a
    // return from the background and after a script. Such a frame gets the standard time.
    double dt = lastFrameMs_ > 0 ? std::clamp((started - lastFrameMs_) / 1000, 0.0, kLongestFrame)
                                 : replay::kFrameTime;
    // A frame of 16 ms is 0.7 ms off and becomes the standard time; one of 8.3 ms, on a 120 Hz
    // screen, keeps its own.
    if (std::abs(dt - replay::kFrameTime) < kFrameTimeSnap) dt = replay::kFrameTime;
    lastFrameMs_ = started;
    driver_->step(static_cast<float>(dt));
    presentDrawnChanges();
    // A ring: the newest time overwrites the oldest once the array is full. The time covers the
    // step and the presenting, not the event handling before started.
    frameTimes_[frameCount_++ % kKeptFrameTimes] = static_cast<float>(emscripten_get_now() - started);
    noteScreen();
}

// A frame in which nothing on screen changed is not drawn, and not presented: the canvas keeps
// showing the last one.
void WebGame::presentDrawnChanges() {
    if (engine::Director::instance().takeDrawnChanges().any()) SDL_RenderPresent(renderer_);
}

// The page hears of each new screen (its first frame), for the start-up figures of docs/web.md.
void WebGame::noteScreen() {
    std::string shown = sim::screenClass();
    if (shown == shownScreen_) return;
    shownScreen_ = shown;
    // The page may leave onScreen undefined. The text's pointer is good only during this call, so
    // it is turned into a JavaScript string at once.
    EM_ASM(
        {
            if (Module.onScreen) Module.onScreen(UTF8ToString($0));
        },
        shown.c_str());
}

void WebGame::handle(const SDL_Event& event) {
    switch (event.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (event.button.button != SDL_BUTTON_LEFT) return;
            touchDown_ = true;
            return touch(Kind::TouchDown, static_cast<float>(event.button.x),
                         static_cast<float>(event.button.y));
        case SDL_MOUSEMOTION:
            // Motion without a held button is hovering, which a touch game has no use for.
            if (!touchDown_) return;
            return touch(Kind::TouchMove, static_cast<float>(event.motion.x),
                         static_cast<float>(event.motion.y));
        case SDL_MOUSEBUTTONUP:
            // A release without its press is dropped, as when setHidden() has already cancelled
            // the touch.
            if (event.button.button != SDL_BUTTON_LEFT || !touchDown_) return;
            touchDown_ = false;
            return touch(Kind::TouchUp, static_cast<float>(event.button.x),
                         static_cast<float>(event.button.y));
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            std::optional<int> code = engine::engineKeyCode(event.key.keysym.sym);
            // Keys the engine has no code for are dropped, and so are the repeats of a held key:
            // the game hears one press and one release.
            if (!code || event.key.repeat) return;
            sim::Input key =
                sim::Input::of(event.type == SDL_KEYDOWN ? Kind::KeyPress : Kind::KeyRelease, *code);
            // While the host's overlay shows, keys are the host's, not the game's.
            return overlayShown() ? sim::deliverInput(key, driver_->host()) : driver_->apply(key);
        }
        case SDL_WINDOWEVENT:
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) updateFrameSize();
            return;
        default:
            return;
    }
}

// A touch that begins while the host's overlay shows is the host's: the game hears it, but the
// replay has the host's answer instead. A touch that began before goes on to the game.
void WebGame::touch(Kind kind, float x, float y) {
    // SDL gives window units, but windowToDesign() works in the output pixels set by
    // updateFrameSize(). With a window 400 wide and an output 800 wide the scale is 2, so a click
    // at x = 100 becomes 200.
    float scale = outputScale();
    engine::Vec2 point = engine::Director::instance().windowToDesign({x * scale, y * scale});
    // Decided at the press alone, so moves and the release follow it even if the overlay opens or
    // closes meanwhile.
    if (kind == Kind::TouchDown) touchIsTheGames_ = !overlayShown();
    sim::Input input = sim::Input::at(kind, point);
    touchIsTheGames_ ? driver_->apply(input) : sim::deliverInput(input, driver_->host());
}

void WebGame::setHidden(bool hidden) {
    if (hidden == hidden_) return;
    hidden_ = hidden;
    if (hidden) {
        // The release may never arrive while the page is hidden, so a held touch is cancelled
        // before the game goes to the background.
        if (touchDown_) touch(Kind::TouchCancel, 0, 0);
        touchDown_ = false;
        engine::log("the game goes to the background");
        driver_->background();
        // A browser may discard a hidden page without notice, so the settings are written now,
        // after background() has had its turn to change them.
        engine::settings().flush();
    } else {
        engine::log("the game comes back to the foreground");
        driver_->foreground();
        lastFrameMs_ = 0;  // the time away is not a frame
    }
}

void WebGame::back() {
    // A press and a release make one whole keystroke, sent the same way as a real key in handle().
    for (Kind kind : {Kind::KeyPress, Kind::KeyRelease}) {
        sim::Input key = sim::Input::of(kind, engine::KEY_BACK);
        overlayShown() ? sim::deliverInput(key, driver_->host()) : driver_->apply(key);
    }
}

std::string WebGame::dump() {
    return driver_->dump().dump();
}

std::string WebGame::run(const std::string& script) {
    // Purchases and videos in the script get the scripted host's answers until the web host is
    // connected again below.
    forwardToHost(false);
    std::istringstream in(script);
    std::ostringstream out, errors;
    driver_->runScript(in, out, errors);
    forwardToHost(true);
    // The time the script took is not a frame.
    lastFrameMs_ = 0;
    // On a driven page frame() returns before presenting, so the script's result would not appear
    // without this.
    presentDrawnChanges();
    // The script's output comes first, then one JSON line whose errors text is empty when nothing
    // failed.
    return out.str() + sim::Json{{"errors", errors.str()}}.dump() + "\n";
}

// The recorder is only read, so recording goes on and a later call gives a longer replay. The end
// part holds the frame count and the present state.
std::string WebGame::replay() {
    std::string state = driver_->dump().dump();
    const replay::Recorder& recorder = driver_->recorder();
    return std::string(recorder.text()) + replay::endText(recorder.frames(), state);
}

std::string WebGame::where(const std::string& name) const {
    engine::Node* overlay = engine::Director::instance().overlay();
    // A visible overlay lies over the scene, so its nodes are looked for first; a hidden one is
    // passed over.
    engine::Node* node = overlay && overlay->isVisible() ? sim::findShownNode(*overlay, name) : nullptr;
    if (!node && sim::runningScene()) node = sim::findShownNode(*sim::runningScene(), name);
    return node ? pagePoint(sim::centreOf(*node)) : "null";
}

std::string WebGame::whereCell(int row, int column) const {
    LayerBoard* board = sim::boardOnScreen();
    // The text "null" stands for no board on screen or no cell at that place.
    if (!board || !board->safeGetCell(row, column, true)) return "null";
    return pagePoint(sim::cellInWorld(*board, row, column));
}

// The way back from touch(): design units to output pixels, then to CSS pixels. Design y grows
// upwards and page y downwards, so y is taken from the viewport's maxY. With a scale of 2, 2
// pixels a unit, minX 100 and maxY 1600, the point (50, 50) gives (100, 750).
std::string WebGame::pagePoint(engine::Vec2 design) const {
    engine::Rect shown = engine::Director::instance().viewport();
    float pixels = outputScale();
    float scale = shown.size.width / engine::kDesignSize.width;
    return sim::Json::array(
               {(shown.minX() + design.x * scale) / pixels, (shown.maxY() - design.y * scale) / pixels})
        .dump();
}

// Output pixels per window unit (the page's CSS pixels).
float WebGame::outputScale() const {
    // The zeros matter: if a query fails, a width stays 0 and the scale falls back to 1.
    int windowWidth = 0, windowHeight = 0, outputWidth = 0, outputHeight = 0;
    SDL_GetWindowSize(window_, &windowWidth, &windowHeight);
    SDL_GetRendererOutputSize(renderer_, &outputWidth, &outputHeight);
    return windowWidth > 0 && outputWidth > 0
               ? static_cast<float>(outputWidth) / static_cast<float>(windowWidth)
               : 1;
}

std::string WebGame::frameTimes() const {
    sim::Json times = sim::Json::array();
    int kept = std::min(frameCount_, kKeptFrameTimes);
    // Oldest first. If 4 were kept, after 6 frames i would run from 2 to 5 and read slots 2, 3, 0
    // and 1.
    for (int i = frameCount_ - kept; i < frameCount_; ++i) times.push_back(frameTimes_[i % kKeptFrameTimes]);
    return times.dump();
}
