#pragma once

// The whole game headless, from start-up, in virtual time: what `vintaro-sim --app` runs and
// what the game's scenario tests drive. docs/simulator.md has the script language and the dump.
//
//     sim::Options options;             // options.dataDir: a profile folder of the test's own;
//     options.seed = 1;                 // empty for a fresh temporary one
//     sim::AppDriver app(options);      // launched: AppDelegate installed, no frame ticked yet
//     ASSERT_TRUE(app.run("settle")) << app.lastError();     // the preload screen, then home
//     app.tap("btn_play");              // or app.run("tap btn_play"); several lines at once:
//     app.run("host buy-ok gems25.ori\nsettle");
//     sim::Json state = app.dump();     // state["scene"] == "GameFightScene", state["profile"] ...
//
// One driver at a time per process (it owns the headless backend). Every input and every host
// answer goes through apply(), where `onInput` sees it first: the one place a recorder stands.

#include <cstdint>
#include <functional>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/recording_audio.h"
#include "engine/backend/headless/headless_backend.h"
#include "engine/scene/scene.h"
#include "harness/board/simulator.h"
#include "harness/replay/replay_recorder.h"
#include "harness/view/input.h"
#include "harness/view/running_game.h"
#include "harness/view/scripted_host.h"

class DesktopHost;

namespace sim {

// How the scripted host answers purchases by itself, a frame after each buyItem.
enum class AutoAnswer { Off, Approve, Cancel };

class AppDriver {
public:
    static constexpr double kDefaultSettleSeconds = 120;
    static constexpr double kDefaultDragSeconds = 0.25;

    // Opens the profile, installs the scripted host, a recording audio player and the
    // application, and launches it. Uses options.assets (default: the build's assets),
    // options.seed, options.clock and options.dataDir. `beforeLaunch` runs once the profile is
    // open, before the session's replay begins and the game launches: a game that is shown (the
    // web page) puts its renderer and texture loader in the director there, since the game loads
    // its first textures as it launches, and may set the profile's defaults of its own.
    explicit AppDriver(const Options& options, const std::function<void()>& beforeLaunch = {});
    // With a renderer that draws pictures put in place before the launch (vintaro-sim
    // --pictures), the script's `picture FILE` lines hand the file to this.
    std::function<bool(const std::string& file)> savePicture;
    ~AppDriver();
    AppDriver(const AppDriver&) = delete;
    AppDriver& operator=(const AppDriver&) = delete;

    // Runs script lines (several separated by newlines); false when a line was faulty, with
    // every fault in lastError() as "line N: reason". A `dump` line prints to the stream given
    // to runScript, else only keeps its result in lastDump().
    bool run(const std::string& lines);
    const std::string& lastError() const { return lastError_; }
    const Json& lastDump() const { return lastDump_; }
    // The tool's loop: 0, or 2 when some line was faulty (each reported to err).
    int runScript(std::istream& script, std::ostream& out, std::ostream& err);

    // --- Input -----------------------------------------------------------------------------
    // The one place every input and host answer goes through.
    void apply(const Input& input);
    // Called with every input before it takes effect.
    std::function<void(const Input&)> onInput;
    // Applies the input at the start of the next frame that ticks, as a host's answer arrives.
    void answerOnNextFrame(const Input& input);

    // A tap at the centre of the topmost shown node of that name (the highest dialog first);
    // false when none is shown or its centre is off the screen, where no finger reaches.
    bool tap(const std::string& name);
    // That centre, in design coordinates; nullopt when no such node is shown.
    std::optional<engine::Vec2> centreOfShownNode(const std::string& name) const;
    // Design coordinates, origin bottom left. A tap is down and up with no frame between.
    void tap(engine::Vec2 point);
    // Down at `from`, a move every frame for `seconds` (one move at once for 0), up at `to`.
    void drag(engine::Vec2 from, engine::Vec2 to, double seconds = kDefaultDragSeconds);
    // Pressed and released with no frame between.
    void key(int keyCode);
    void background();
    void foreground();
    void setClock(std::time_t seconds);

    // The host's answers: each waits for the start of the next frame, and one frame is ticked so
    // that it has arrived when the call returns (in the background it waits for the foreground).
    // An id may be a suffix ("gems25.ori"); see fullProductId.
    void buyOk(const std::string& id);
    void buyFail(const std::string& id);
    void video(int result);
    void setVideoAvailable(bool available);
    void setAutoAnswer(AutoAnswer mode) { autoAnswer_ = mode; }
    // From now on the scripted host hands every call on to the desktop game's host, whose
    // overlays (the store's question, the video, the advertisement, "Leave the game?") show over
    // the game and take its taps and keys; off: the scripted host alone answers again.
    void useDesktopHost(bool on);
    // The prefix and a dot before an id that does not start with them.
    static std::string fullProductId(const std::string& id);

    // The board of the play scene, when one is on screen; the level script's commands.
    bool swap(int row, int column, int direction);
    bool touch(int row, int column);
    bool prop(int propId);

    // --- Time ------------------------------------------------------------------------------
    // Virtual time, in frames of 1/60 s.
    void wait(double seconds);
    void step(float dt = engine::HeadlessBackend::kFrameTime);
    // Advances until the game is quiet (isQuiet), for at most maxSeconds; false when time ran
    // out first. Returns at once when quiet already or in the background.
    bool settle(double maxSeconds = kDefaultSettleSeconds);
    // Advances until the screen's class is `screenClass`, for at most maxSeconds.
    bool runUntil(const std::string& screenClass, double maxSeconds = kDefaultSettleSeconds);
    // Virtual seconds since launch, to the millisecond, and frames ticked since launch.
    double time() const;
    uint64_t frames() const { return frames_; }

    // --- Looking -----------------------------------------------------------------------------
    // One JSON object (docs/simulator.md); the host calls and sounds are those since the last
    // dump.
    Json dump();
    // What is on screen (harness/view/running_game.h), under the driver's names for its callers.
    static bool isQuiet() { return sim::isQuiet(); }
    static engine::Scene* scene() { return runningScene(); }
    static engine::Node* screen() { return screenLayer(); }
    static std::string screenClass() { return sim::screenClass(); }
    template <class T>
    static T* screenAs() {
        return sim::screenAs<T>();
    }
    static LayerBoard* board() { return boardOnScreen(); }
    ScriptedHost& host() { return host_; }
    engine::RecordingAudio& audio() { return *audio_; }
    engine::HeadlessBackend& backend() { return backend_; }
    // The session's replay, recorded from the launch on (docs/replay.md).
    replay::Recorder& recorder() { return recorder_; }

private:
    void deliver(const Input& input);
    bool runLine(const std::string& line, std::ostream* out, std::string& error);
    bool runHostLine(const std::string& what, const std::string& argument);

    engine::HeadlessBackend backend_;
    replay::Recorder recorder_;
    engine::RecordingAudio* audio_ = nullptr;
    ScriptedHost host_;
    std::unique_ptr<TemporaryProfile> temporaryProfile_;
    std::unique_ptr<DesktopHost> desktopHost_;
    bool desktopHostExited_ = false;
    AutoAnswer autoAnswer_ = AutoAnswer::Off;
    uint64_t frames_ = 0;
    std::string lastError_;
    Json lastDump_;
};

}  // namespace sim
