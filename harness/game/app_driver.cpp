/*
 * Runs the whole game in one process on a headless backend: the constructor puts the audio,
 * profile, random source, clock and host in place and launches the application, after which
 * callers alternate inputs and frames. Inputs end in apply(), which tells the listener, records
 * the event and then delivers it; time passes through step(), which tells the recorder and then
 * ticks the backend. Host answers join the two, being queued for the next frame and then applied
 * like other input. Much of the state is process-wide in the engine, so the order of set-up and
 * teardown matters.
 */
#include "harness/game/app_driver.h"

#include <cmath>
#include <memory>

#include "engine/base/clock.h"
#include "engine/scene/application.h"
#include "engine/scene/director.h"
#include "game/host/desktop/desktop_host.h"
#include "game/host/host_bridge.h"
#include "game/shell/app_delegate.h"
#include "harness/replay/replay_input.h"
#include "harness/view/game_dump.h"
#include "harness/view/scene_query.h"

namespace sim {

namespace {

// Steps frames until `done`, for at most maxSeconds; false when time ran out first.
template <class Done, class Step>
bool stepUntil(double maxSeconds, Done done, Step step) {
    // Seconds become whole frames, so 0.25 gives 15. The condition is tested before the limit and
    // before each step, so it can hold with no frame ticked and gets one last test after the final
    // frame.
    const long frames = std::lround(maxSeconds * 60);
    for (long frame = 0;; ++frame) {
        if (done()) return true;
        if (frame >= frames) return false;
        step();
    }
}

}  // namespace

AppDriver::AppDriver(const Options& options, const std::function<void()>& beforeLaunch) {
    // Nothing here looks at what a frame would draw.
    backend_.setDrawing(false);
    // The engine takes ownership, so the raw pointer is taken before the move; it is good only
    // until the destructor hands the engine another player.
    auto audio = std::make_unique<engine::RecordingAudio>();
    audio_ = audio.get();
    engine::setAudio(std::move(audio));

    // A driver given no folder gets one of its own, so that every driver of a test process
    // starts from a first start.
    std::filesystem::path folder = options.dataDir;
    if (folder.empty()) {
        temporaryProfile_ = std::make_unique<TemporaryProfile>();
        folder = temporaryProfile_->folder.empty() ? "vintaro-sim-profile" : temporaryProfile_->folder;
    }
    openProfileStore(folder);
    engine::Director::instance().fileUtils().setAssetRoot(options.assets.empty() ? VINTARO_SIM_DEFAULT_ASSETS
                                                                                 : options.assets);
    // The random source and the clock are fixed before the application exists, so code that runs
    // during the launch already works with them.
    resetRandom(options.seed);
    engine::setWallClock(options.clock);
    if (beforeLaunch) beforeLaunch();
    recorder_.begin();

    // The answer is queued instead of applied inside the purchase call. The mode is read at the
    // moment of the purchase, so a later change does not alter an answer already waiting.
    host_.onPurchase = [this](const std::string& id) {
        if (autoAnswer_ == AutoAnswer::Off) return;
        answerOnNextFrame(Input::product(
            autoAnswer_ == AutoAnswer::Approve ? Input::Kind::BuyOk : Input::Kind::BuyFail, id));
    };
    setHost(&host_);
    engine::Application::install(std::make_unique<AppDelegate>())->applicationDidFinishLaunching();
}

AppDriver::~AppDriver() {
    // The desktop host is unhooked and the recording finished while the application still exists.
    // The application then goes before the host, the clock and the audio it ran with; backend_ and
    // the other members are destroyed only after this body.
    useDesktopHost(false);
    recorder_.finish();
    engine::Application::install(nullptr);
    setHost(nullptr);
    engine::setWallClock(std::nullopt);
    engine::setAudio(nullptr);
}

// ---------------------------------------------------------------- input

void AppDriver::apply(const Input& input) {
    // Recording comes before delivery, so an input that delivery itself sets off is recorded after
    // the one that caused it.
    if (onInput) onInput(input);
    recorder_.record(replay::eventOf(input));
    deliver(input);
}

void AppDriver::deliver(const Input& input) {
    deliverInput(input, host_);
}

void AppDriver::answerOnNextFrame(const Input& input) {
    // The input is copied into the callback, since the caller's object may be gone when the frame
    // ticks. It is recorded when it is applied, not when it is queued.
    engine::Director::instance().performOnNextFrame([this, input] { apply(input); });
}

void AppDriver::useDesktopHost(bool on) {
    // Forwarding is cleared before the desktop host is destroyed, so host_ is not left pointing at
    // a dead object. Turning it on again builds a fresh one.
    host_.forwardTo(nullptr);
    desktopHost_.reset();
    if (!on) return;
    DesktopHost::Settings settings;
    // A request to exit only sets a flag for dump() to report; the driver itself keeps running.
    settings.exit = [this] { desktopHostExited_ = true; };
    desktopHost_ = std::make_unique<DesktopHost>(std::move(settings));
    host_.forwardTo(desktopHost_.get());
}

// While the host's overlay shows, it alone hears touches: its buttons are the ones to find.
std::optional<engine::Vec2> AppDriver::centreOfShownNode(const std::string& name) const {
    engine::Node* root = engine::Director::instance().overlay();
    if (!root) root = scene();
    engine::Node* node = root ? findShownNode(*root, name) : nullptr;
    if (!node) return std::nullopt;
    return centreOf(*node);
}

bool AppDriver::tap(const std::string& name) {
    std::optional<engine::Vec2> centre = centreOfShownNode(name);
    engine::Size screen = engine::Director::instance().winSize();
    if (!centre || centre->x < 0 || centre->y < 0 || centre->x > screen.width || centre->y > screen.height)
        return false;
    tap(*centre);
    return true;
}

void AppDriver::tap(engine::Vec2 point) {
    apply(Input::at(Input::Kind::TouchDown, point));
    apply(Input::at(Input::Kind::TouchUp, point));
}

void AppDriver::drag(engine::Vec2 from, engine::Vec2 to, double seconds) {
    apply(Input::at(Input::Kind::TouchDown, from));
    // There is at least one move, even for 0 seconds. The default 0.25 s gives 15 moves, the third
    // at t = 3/15 = 0.2 of the way and the last at t = 1, which is `to`.
    long moves = std::max(1L, std::lround(seconds * 60));
    for (long move = 1; move <= moves; ++move) {
        if (seconds > 0) step();
        float t = static_cast<float>(move) / static_cast<float>(moves);
        apply(
            Input::at(Input::Kind::TouchMove, {from.x + (to.x - from.x) * t, from.y + (to.y - from.y) * t}));
    }
    apply(Input::at(Input::Kind::TouchUp, to));
}

void AppDriver::key(int keyCode) {
    apply(Input::of(Input::Kind::KeyPress, keyCode));
    apply(Input::of(Input::Kind::KeyRelease, keyCode));
}

void AppDriver::background() {
    apply(Input::of(Input::Kind::Background));
}

void AppDriver::foreground() {
    apply(Input::of(Input::Kind::Foreground));
}

void AppDriver::setClock(std::time_t seconds) {
    apply(Input::of(Input::Kind::Clock, static_cast<int64_t>(seconds)));
}

std::string AppDriver::fullProductId(const std::string& id) {
    // The dot belongs to the tested prefix. With a prefix of "a.b", "gems25.ori" becomes
    // "a.b.gems25.ori", and that full id comes back unchanged.
    std::string prefix = std::string(productIdPrefix()) + ".";
    return id.starts_with(prefix) ? id : prefix + id;
}

void AppDriver::buyOk(const std::string& id) {
    answerOnNextFrame(Input::product(Input::Kind::BuyOk, fullProductId(id)));
    step();
}

void AppDriver::buyFail(const std::string& id) {
    answerOnNextFrame(Input::product(Input::Kind::BuyFail, fullProductId(id)));
    step();
}

void AppDriver::video(int result) {
    answerOnNextFrame(Input::of(Input::Kind::Video, result));
    step();
}

void AppDriver::setVideoAvailable(bool available) {
    apply(Input::of(Input::Kind::VideoAvailable, available ? 1 : 0));
}

bool AppDriver::swap(int row, int column, int direction) {
    LayerBoard* shown = board();
    // Only the starting cell must hold a piece. The target is not checked, so true means that the
    // touches were sent, not that pieces changed places.
    if (!shown || !shown->safeGetCell(row, column, true)) return false;
    // Each comparison counts as 0 or 1: from row 3, column 4, DRAG_LEFT leads to row 3, column 3.
    int toRow = row + (direction == DRAG_UP) - (direction == DRAG_DOWN);
    int toColumn = column + (direction == DRAG_RIGHT) - (direction == DRAG_LEFT);
    // Both points are worked out before the first touch is delivered, so the board pointer is not
    // used after the game has reacted.
    engine::Vec2 to = cellInWorld(*shown, toRow, toColumn);
    apply(Input::at(Input::Kind::TouchDown, cellInWorld(*shown, row, column)));
    apply(Input::at(Input::Kind::TouchMove, to));
    apply(Input::at(Input::Kind::TouchUp, to));
    return true;
}

bool AppDriver::touch(int row, int column) {
    LayerBoard* shown = board();
    if (!shown || !shown->safeGetCell(row, column, true)) return false;
    tap(cellInWorld(*shown, row, column));
    return true;
}

bool AppDriver::prop(int propId) {
    if (!board()) return false;
    apply(Input::of(Input::Kind::Prop, propId));
    return true;
}

// ---------------------------------------------------------------- time

void AppDriver::step(float dt) {
    // The recorder hears of the frame before it ticks, so answers applied during the tick are
    // recorded after the start of that frame.
    recorder_.beginFrame(dt);
    backend_.step(dt);
    ++frames_;
}

void AppDriver::wait(double seconds) {
    for (long frame = std::lround(seconds * 60); frame > 0; --frame) step();
}

double AppDriver::time() const {
    return std::round(backend_.now() * 1000) / 1000;
}

bool AppDriver::settle(double maxSeconds) {
    // A director that is not animating also ends the wait, so true can mean that the game is in
    // the background.
    return stepUntil(
        maxSeconds, [] { return !engine::Director::instance().isAnimating() || isQuiet(); },
        [this] { step(); });
}

bool AppDriver::runUntil(const std::string& wanted, double maxSeconds) {
    return stepUntil(
        maxSeconds, [&] { return screenClass() == wanted; }, [this] { step(); });
}

// ---------------------------------------------------------------- looking

Json AppDriver::dump() {
    Json state = dumpGame(time(), frames_, host_, *audio_);
    if (desktopHost_) state["desktopHost"] = {{"exited", desktopHostExited_}};
    recorder_.dumped(state.dump());
    return state;
}

}  // namespace sim
