#pragma once

// The replay file: a session of the game as text, a line per input (docs/replay.md).
//
//     vintaro-replay 1
//     version 0.1.0
//     seed 1
//     clock 1700000000
//     profile
//       usercoins int 100
//     events
//     0 down 360 640
//     0 up 360 640
//     31 buy-ok org.vintaro.game.gems25.ori
//     end 200
//
// Written and read a line at a time, so that a session of a million inputs never has to be held
// in memory.

#include <cstdint>
#include <ctime>
#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

#include "engine/base/geometry.h"
#include "engine/settings/settings_store.h"

namespace replay {

// The first line of every replay.
inline constexpr const char* kMagic = "vintaro-replay";
inline constexpr int kFormat = 1;
// How the session started.
struct Header {
    std::string version;
    // The replay seed the session ran with (the simulator's --seed); none when the game seeded
    // its random source from the clock.
    std::optional<uint32_t> seed;
    // What the game's clock read when the session started.
    std::time_t clock = 0;
    // Every key of the settings store.
    std::vector<engine::SettingsStore::Entry> profile;
    // The level the session started at instead of the home screen (vintaro --level); empty for
    // none.
    std::string level;
};

// One thing that happened in the session, after `frame` frames (a host's answer: at the start of
// frame `frame`, as it arrives in the frame loop).
struct Event {
    enum class Kind {
        Down,            // point
        Move,            // point
        Up,              // point
        Cancel,          // point: the window lost the finger
        Press,           // number: key code
        Release,         // number: key code
        Background,      //
        Foreground,      //
        Clock,           // number: seconds since the epoch
        VideoAvailable,  // number: 1 or 0
        Prop,            // number: the prop armed on the board, 0 disarms
        BuyOk,           // text: the product id
        BuyFail,         // text: the product id
        Video,           // number: the video's result
        FrameTime,       // seconds: every later frame lasts this long
        Seed,            // number: a seed the game drew from its clock (checked on playback)
        Dump,            // the session looked at its state (the dump's lists start again)
    };
    // Answers of the host: they arrive at the start of their frame.
    bool isAnswer() const { return kind == Kind::BuyOk || kind == Kind::BuyFail || kind == Kind::Video; }

    uint64_t frame = 0;
    Kind kind = Kind::Dump;
    engine::Vec2 point;
    int64_t number = 0;
    float seconds = 0;
    std::string text;
};

// The frame time a session without `dt` lines runs at.
inline constexpr float kFrameTime = 1.0f / 60;
// The last frame a session can reach: a year at 60 frames a second. A replay's frames and `dt`
// lines hold only what the game can have recorded (a frame's time is at most engine::kLongestFrame),
// so that no replay plays for ever.
inline constexpr uint64_t kLastFrame = 60ull * 60 * 60 * 24 * 365;

// The text of a replay, in pieces: the header, a line per event, and the end.
std::string headerText(const Header& header);
std::string eventLine(const Event& event);
// The session's last frame, and the dump it ended with (none when empty).
std::string endText(uint64_t frames, const std::string& state);

// A word of a line: the text itself when it is one bare word (and `always` is false), else in
// quotes with \" \\ \n escapes.
std::string quoted(const std::string& text, bool always = false);

// Reads a replay a line at a time; every fault is reported as "line N: reason".
class ReplayReader {
public:
    explicit ReplayReader(std::istream& in) : in_(in) {}

    // False with error() for a file that is not a replay, or one of another format or version.
    bool readHeader(Header& header);
    // The next event; false at the end (then endFrame() and endState() are known) or on a faulty
    // line (error() is set).
    bool next(Event& event);
    const std::string& error() const { return error_; }
    // The frame the session ended at; none when the replay stops short (a crash).
    std::optional<uint64_t> endFrame() const { return endFrame_; }
    // The dump the session ended with, when it wrote one.
    const std::string& endState() const { return endState_; }

private:
    bool nextLine(std::vector<std::string>& words);
    bool fail(const std::string& reason);

    std::istream& in_;
    int lineNumber_ = 0;
    std::string line_;
    std::string error_;
    std::optional<uint64_t> endFrame_;
    std::string endState_;
    uint64_t lastFrame_ = 0;
};

// Parses one event from the words of its line; false with the reason.
bool parseEvent(const std::vector<std::string>& words, Event& event, std::string& error);
// The words of a line (quoted strings unquoted); false for an unterminated quote.
bool splitWords(const std::string& line, std::vector<std::string>& words);

}  // namespace replay
