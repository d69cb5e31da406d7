#pragma once

#include <deque>
#include <iosfwd>
#include <memory>
#include <optional>
#include <string>

#include "engine/audio/recording_audio.h"
#include "harness/board/board_state.h"
#include "harness/replay/replay_format.h"
#include "harness/view/input.h"
#include "harness/view/scripted_host.h"

namespace replay {

// What a replay plays on: the game headless (the app driver, harness/game/headless_player.h) or
// in the window.
class PlaybackTarget {
public:
    virtual ~PlaybackTarget() = default;
    // An input between frames.
    virtual void apply(const sim::Input& input) = 0;
    // A host's answer, at the start of the next frame.
    virtual void answerOnNextFrame(const sim::Input& input) = 0;
    // One frame of `dt` seconds.
    virtual void step(float dt) = 0;
    virtual uint64_t frames() const = 0;
    virtual sim::Json dump() = 0;
};

// The game that the director runs outside the driver (in the window): its host answers nothing by
// itself (a playback's answers are the replay's; a session's come from the host it forwards to)
// and writes down what it is asked, and its audio player records what it plays.
class GameTarget : public PlaybackTarget {
public:
    explicit GameTarget(engine::RecordingAudio& audio) : audio_(audio) {}
    void apply(const sim::Input& input) override { sim::deliverInput(input, host_); }
    void answerOnNextFrame(const sim::Input& input) override;
    void step(float dt) override;
    uint64_t frames() const override { return frames_; }
    // The whole game's dump (sim::dumpGame), its time to the millisecond as the driver gives it.
    sim::Json dump() override;
    sim::ScriptedHost& host() { return host_; }

private:
    sim::ScriptedHost host_;
    engine::RecordingAudio& audio_;
    double time_ = 0;
    uint64_t frames_ = 0;
};

// The game started as the session's was, before its launch: the profile holds the replay's keys
// (in `folder`, a profile of the playback's own: a replay never touches a real one), the random
// source starts afresh with the session's seed and the clock reads the session's time.
void prepareGame(const Header& header, const std::filesystem::path& folder);
// The same over a fresh temporary profile, removed when the one returned ends; nullptr when none
// can be made.
std::unique_ptr<sim::TemporaryProfile> prepareGame(const Header& header);
// Where the level a session started at is (vintaro --level): a number as it is; a file's name
// beside the replay (in `replayFolder`), else in the level folder of the assets. None when the file
// is in neither.
std::optional<std::string> levelToPlay(const Header& header, const std::filesystem::path& replayFolder);
// Starts that level as the window started it: on the first frame.
void startLevel(const std::string& level);

// Reads a replay and plays it on a target, an event or a frame at a time, each event at its frame
// and every frame with the session's frame time.
class ReplayPlayer {
public:
    explicit ReplayPlayer(std::istream& in) : reader_(in) {}

    // False, with error(), for a file that is not a replay of this version.
    bool readHeader();
    const Header& header() const { return header_; }
    // From now on it plays on `target`, and compares the seeds the game draws with the session's.
    void attach(PlaybackTarget& target);

    // The next event, with the frames before it; false at the end (the frames up to the session's
    // last are played then) or at a faulty line (error()).
    bool playEvent();
    // What is due before the next frame, then that frame; false once the session's last frame is
    // played (or at a faulty line).
    bool playFrame();
    bool atEnd() const { return ended_; }
    // Frames played, and the session's last frame when the replay says it.
    uint64_t frames() const { return target_->frames(); }
    std::optional<uint64_t> endFrame() const { return reader_.endFrame(); }

    // The dump of the last `dump` event when nothing followed it, else a new one: the dump the
    // session ended with.
    sim::Json finalDump();
    // The state the session wrote at its end; empty when it wrote none.
    const std::string& recordedEndState() const { return reader_.endState(); }
    // How `end` differs from the state the session wrote at its end, value by value (the first
    // 20); empty when they are the same or the session wrote none.
    std::string differencesFromSession(const sim::Json& end) const;
    // Where playback went another way than the session (a seed the game drew differently); empty
    // while it follows.
    const std::string& divergence() const { return divergence_; }
    const std::string& error() const { return error_; }

private:
    // The next event, read ahead; false at the end or on a faulty line.
    bool fetch();
    bool isDue(const Event& event) const;
    void apply(const Event& event);
    void step();
    void compareSeeds();

    ReplayReader reader_;
    Header header_;
    PlaybackTarget* target_ = nullptr;
    std::optional<Event> next_;
    bool readAll_ = false;
    bool ended_ = false;
    float frameTime_ = kFrameTime;
    std::optional<sim::Json> lastDump_;
    std::deque<std::pair<uint64_t, uint32_t>> expectedSeeds_;  // frame, seed
    std::deque<uint32_t> drawnSeeds_;
    std::string divergence_;
    std::string error_;
};

}  // namespace replay
