/*
 * Writes a window session's frames, inputs and host answers into a replay, and plays such a replay
 * back under keyboard control. Recording hooks into the input dispatcher, the host's answers and
 * the window's frame driver, and unhooks when it finishes. Playback drives the game from the
 * replay's frames instead of the window's input, then compares the closing dump with the
 * session's. Both directions go through a GameTarget over a recording audio player, so the two
 * ends are dumped by the same means.
 */
#include "app/replay_window.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <iostream>

#include "app/desktop_game.h"
#include "engine/audio/audio_engine.h"
#include "engine/base/log.h"
#include "engine/base/utf8.h"
#include "engine/scene/director.h"
#include "game/host/host_bridge.h"
#include "harness/replay/replay_files.h"

namespace fs = std::filesystem;

namespace {

using replay::Event;
using Dispatched = engine::EventDispatcher::Input;

// A frame within 2 ms of the display's 1/60 s counts as one: the replay needs no line for it.
constexpr float kFrameTimeSnap = 0.002f;

// The audio player records what it plays (for the dump) and plays through the window's.
engine::RecordingAudio* recordTheAudio() {
    auto recording = std::make_unique<engine::RecordingAudio>(true, engine::takeAudio());
    engine::RecordingAudio* audio = recording.get();
    // The engine owns the recorder from here on; the raw pointer was taken before the move and
    // lasts only as long as this player stays installed.
    engine::setAudio(std::move(recording));
    return audio;
}

Event::Kind eventOf(Dispatched input) {
    switch (input) {
        case Dispatched::TouchBegan:
            return Event::Kind::Down;
        case Dispatched::TouchMoved:
            return Event::Kind::Move;
        case Dispatched::TouchEnded:
            return Event::Kind::Up;
        case Dispatched::TouchCancelled:
            return Event::Kind::Cancel;
        case Dispatched::KeyPressed:
            return Event::Kind::Press;
        default:
            return Event::Kind::Release;
    }
}

Event::Kind eventOf(hostcallback::Answer answer) {
    switch (answer) {
        case hostcallback::Answer::BuyOk:
            return Event::Kind::BuyOk;
        case hostcallback::Answer::BuyFail:
            return Event::Kind::BuyFail;
        default:
            return Event::Kind::Video;
    }
}

// A variable that is set but empty counts as unset.
fs::path replayFolder() {
    const char* folder = std::getenv("VINTARO_REPLAY_DIR");
    return folder && *folder ? fs::path(folder) : replay::playerReplayFolder();
}

}  // namespace

// ---------------------------------------------------------------- recording

WindowRecording::WindowRecording(engine::DesktopWindow& window, const std::string& level, bool videos)
    : window_(window) {
    std::string error;
    fs::path file = replay::newSessionFile(replayFolder(), replay::kKeptSessions, error);
    if (!file.empty() && recorder_.writeTo(file, error)) {
        engine::log("replay: this session is recorded in %s", file.c_str());
    } else {
        // A failed file does not stop the game: the hooks below are installed either way and the
        // session plays on.
        engine::log("replay: this session is not recorded: %s", error.c_str());
    }
    game_ = std::make_unique<replay::GameTarget>(*recordTheAudio());
    recorder_.begin(level);
    if (!videos) recorder_.record({0, Event::Kind::VideoAvailable, {}, 0, 0, {}});

    // While the host's overlay shows, keys and the touches that begin are the host's, not the game's;
    // a touch that began before goes on to the game.
    engine::Director::instance().eventDispatcher().onInput = [this](Dispatched input, engine::Vec2 at,
                                                                    int code) {
        engine::Node* overlay = engine::Director::instance().overlay();
        bool overlayShown = overlay && overlay->isVisible();
        bool key = input == Dispatched::KeyPressed || input == Dispatched::KeyReleased;
        // Ownership is settled when a touch begins and holds until the next one begins, so a drag
        // that started on the overlay stays out of the replay even if the overlay hides midway.
        if (input == Dispatched::TouchBegan) touchIsTheGames_ = !overlayShown;
        // Keys are judged one by one by the overlay's state now, touches by the owner settled at
        // their start.
        if (key ? overlayShown : !touchIsTheGames_) return;
        recorder_.record({0, eventOf(input), at, code, 0, {}});
    };
    hostcallback::setAnswerListener([this](hostcallback::Answer answer, const std::string& id, int result) {
        recorder_.record({0, eventOf(answer), {}, result, 0, id});
    });
    window_.setFrameDriver([this](float measured) {
        // With 1/60 s at about 0.0167, a measured 0.018 is 0.0013 off and snaps, while 0.020 is
        // 0.0033 off and is kept as measured.
        float dt = std::abs(measured - replay::kFrameTime) < kFrameTimeSnap ? replay::kFrameTime : measured;
        // The recorder and the game must get the same dt, the snapped one, or a playback would
        // step through other times than the session did.
        recorder_.beginFrame(dt);
        game_->step(dt);
    });
}

WindowRecording::~WindowRecording() {
    finish();
}

void WindowRecording::gameLaunched() {
    // The current host has to be read before it is replaced on the next line; the other way round,
    // the recording host would forward to itself.
    game_->host().forwardTo(currentHost());
    setHost(&game_->host());
    launched_ = true;
}

void WindowRecording::background() {
    recorder_.record({0, Event::Kind::Background, {}, 0, 0, {}});
}

void WindowRecording::foreground() {
    recorder_.record({0, Event::Kind::Foreground, {}, 0, 0, {}});
}

// Runs once: the explicit call and the destructor's both end here, and the second returns at the
// first check. The dump is taken while the replay is still open, since it becomes part of it. The
// listeners capture this object, so they are cleared before it can go away.
void WindowRecording::finish() {
    if (recorder_.isFinished()) return;
    recorder_.dumped(game_->dump().dump());
    recorder_.finish();
    engine::Director::instance().eventDispatcher().onInput = nullptr;
    hostcallback::setAnswerListener(nullptr);
    window_.setFrameDriver(nullptr);
    // The host is reset only if it is still the recording one; a host installed since then is left
    // in place.
    if (launched_ && currentHost() == &game_->host()) setHost(nullptr);
}

// ---------------------------------------------------------------- playing back

namespace {

// Space pauses and goes on, Right plays a frame while paused; the player's other keys and the
// mouse never reach the game.
struct PlaybackControls {
    bool paused = false;
    bool stepOne = false;

    bool take(const SDL_Event& event) {
        switch (event.type) {
            case SDL_KEYDOWN:
                // Key repeats are ignored, so holding Space toggles once instead of flickering
                // between paused and playing.
                if (event.key.keysym.sym == SDLK_SPACE && !event.key.repeat) paused = !paused;
                // Repeats count here, so holding Right keeps stepping; several presses within one
                // window frame still play a single frame.
                if (event.key.keysym.sym == SDLK_RIGHT) stepOne = true;
                return true;
            case SDL_KEYUP:
            case SDL_MOUSEBUTTONDOWN:
            case SDL_MOUSEBUTTONUP:
            case SDL_MOUSEMOTION:
            case SDL_MOUSEWHEEL:
            case SDL_FINGERDOWN:
            case SDL_FINGERUP:
            case SDL_FINGERMOTION:
            case SDL_TEXTINPUT:
                return true;
            default:
                // Other events, such as the window's own, are left for the window to handle.
                return false;
        }
    }
};

// The frames of the replay to play in this frame of the window.
int framesNow(PlaybackControls& controls, double speed, double& owed) {
    if (controls.paused) return std::exchange(controls.stepOne, false) ? 1 : 0;
    // The fraction left over carries to the next window frame: at speed 0.5 the calls return 0, 1,
    // 0, 1, and at 2.5 they return 2, 3, 2, 3. While paused nothing is added, so no backlog builds
    // up.
    owed += speed;
    int frames = static_cast<int>(owed);
    owed -= frames;
    return frames;
}

// The dump goes to stdout and the complaints to stderr, so the output stays parseable. Both checks
// run, and either one is enough for status 3.
int compareEnd(replay::ReplayPlayer& player, const std::string& file) {
    sim::Json dump = player.finalDump();
    std::cout << dump.dump() << "\n" << std::flush;
    int status = 0;
    if (!player.divergence().empty()) {
        std::fprintf(stderr, "vintaro: the playback went another way than the session: %s\n",
                     player.divergence().c_str());
        status = 3;
    }
    if (std::string differences = player.differencesFromSession(dump); !differences.empty()) {
        std::fprintf(stderr, "vintaro: %s ends in another state than the session did:\n%s", file.c_str(),
                     differences.c_str());
        status = 3;
    }
    return status;
}

}  // namespace

int playReplayInWindow(const std::string& file, double speed, const std::string& assets) {
    std::ifstream in(file);
    if (!in) {
        std::fprintf(stderr, "vintaro: cannot open the replay %s\n", file.c_str());
        return 1;
    }
    replay::ReplayPlayer player(in);
    if (!player.readHeader()) {
        std::fprintf(stderr, "vintaro: %s: %s\n", file.c_str(), player.error().c_str());
        return 1;
    }
    std::string error;
    std::unique_ptr<engine::DesktopWindow> window = engine::DesktopWindow::open(error);
    if (!window) {
        std::fprintf(stderr,
                     "vintaro: no display to play the replay in (%s); play it headless: vintaro-sim --app "
                     "--replay FILE\n",
                     error.c_str());
        return 1;
    }
    // Declared before the target and the game, so it is destroyed after them and the folder
    // outlives its users.
    auto profile = replay::prepareGame(player.header());  // removed when playback ends
    if (!profile) {
        std::fprintf(stderr, "vintaro: cannot make a temporary profile folder to play the replay in\n");
        return 1;
    }
    engine::Director::instance().fileUtils().setAssetRoot(assets);
    std::optional<std::string> level = replay::levelToPlay(player.header(), fs::path(file).parent_path());
    if (!level) {
        std::fprintf(stderr,
                     "vintaro: %s: the level file %s is neither beside the replay nor in the level folder\n",
                     engine::printable(file).c_str(), engine::printable(player.header().level).c_str());
        return 1;
    }
    replay::GameTarget target(*recordTheAudio());
    DesktopGame game(*level, DesktopHost::Settings{});
    // Installed after the game is constructed, so that the replay's host is the current one when
    // playback starts.
    setHost(&target.host());
    player.attach(target);

    // Minimising the window only stops the playback: the background is the replay's to say.
    window->setBackgroundHandlers({}, {});
    PlaybackControls controls;
    window->setEventFilter([&](const SDL_Event& event) {
        bool wasPaused = controls.paused;
        bool taken = controls.take(event);
        if (controls.paused != wasPaused) {
            engine::log("replay: %s at frame %llu", controls.paused ? "paused" : "going on",
                        static_cast<unsigned long long>(player.frames()));
        }
        return taken;
    });
    double owed = 0;
    // The window's measured time is ignored; the pace comes from the speed alone.
    window->setFrameDriver([&](float) {
        for (int frame = framesNow(controls, speed, owed); frame > 0; --frame) {
            // False means either the end or an error; closing the window leaves the run loop, and
            // the error text checked afterwards tells the two apart.
            if (!player.playFrame()) return window->close();
        }
    });
    engine::log("replay: playing %s (Space pauses, Right plays a frame while paused)", file.c_str());
    window->run();
    if (!player.error().empty()) {
        std::fprintf(stderr, "vintaro: %s: %s\n", file.c_str(), player.error().c_str());
        // A replay that breaks off with an error returns 2 without comparing states.
        return 2;
    }
    if (!player.atEnd())
        engine::log("replay: the window was closed at frame %llu, before the replay's end",
                    static_cast<unsigned long long>(player.frames()));
    int status = compareEnd(player, file);
    // The target is local, so its host must not stay installed after the return.
    setHost(nullptr);
    return status;
}
