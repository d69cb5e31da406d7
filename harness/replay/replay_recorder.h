#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <string>
#include <string_view>

#include "harness/replay/replay_format.h"

namespace replay {

// Text that a signal handler can still write out: it grows by copying into a new block, which is
// in place before the old one is freed.
class SignalSafeText {
public:
    SignalSafeText() = default;
    ~SignalSafeText();
    SignalSafeText(const SignalSafeText&) = delete;
    SignalSafeText& operator=(const SignalSafeText&) = delete;

    void append(std::string_view text);
    void clear() { size_ = 0; }
    std::string_view view() const { return {data_, size_}; }
    size_t size() const { return size_; }
    // With write(2) only; false when it could not all be written.
    bool writeTo(int fd) const;

private:
    char* volatile data_ = nullptr;
    volatile size_t size_ = 0;
    size_t capacity_ = 0;
};

// Records the session of the game as a replay: the header when it begins, then every event at
// the frame it happens in. The host calls beginFrame() before each frame it steps and record()
// with every input and host answer; the recorder adds the seeds the game draws from its clock,
// the clock's moves and the frame times.
//
// The text stays in memory, or, once writeTo() gave it a file, goes there every second of frames
// (and when the session goes to the background or ends), so that a long session costs no memory
// and a killed one leaves all but its last second. One recorder at a time is the session's
// (current()), which writeOnCrash() writes out when the process dies.
class Recorder {
public:
    Recorder() = default;
    ~Recorder();
    Recorder(const Recorder&) = delete;
    Recorder& operator=(const Recorder&) = delete;

    // Reads the version, the replay seed, the clock and every key of the settings store. A clock
    // that runs (no one set it) is set to the system's time and from now on moves only between
    // frames, so that every read of one frame gives the same time and a replay reads the same.
    // `level`: the level the session starts at, if not the home screen.
    void begin(const std::string& level = {});
    // Before each frame the host steps, with the frame's time in seconds.
    void beginFrame(float dt);
    // An input or a host answer; its frame is the recorder's.
    void record(Event event);
    // The session looked at its state (a dump, as JSON text): the dump's lists start again. The
    // last dump is the state the session ends in when nothing follows it.
    void dumped(const std::string& state);
    // A "#" line for the person who reads the replay.
    void comment(const std::string& text);
    // Writes the end; nothing is recorded after it.
    void finish();
    bool isFinished() const { return finished_; }

    // From now on the replay goes to `file` (what is recorded so far first). False, with the
    // reason in `error`, when the file cannot be written; the replay then stays in memory.
    bool writeTo(const std::filesystem::path& file, std::string& error);
    const std::filesystem::path& file() const { return file_; }
    // Why the file misses some of the replay (a full disk); empty while all of it was written.
    const std::string& writeError() const { return writeError_; }
    // What is recorded so far that has not gone to the file: the whole replay when there is none.
    std::string_view text() const { return text_.view(); }

    // Frames the host stepped since the session began.
    uint64_t frames() const { return frames_; }

    // The session being recorded, nullptr when none.
    static Recorder* current();
    // What a handler of a fatal signal calls: the replay so far, with a last line that says how
    // the session died, goes to its file (then its name to stderr), else to stderr. Only
    // async-signal-safe calls.
    void writeAfterCrash(const char* reason);

private:
    void append(const std::string& text);
    void flush();

    SignalSafeText text_;
    int fd_ = -1;
    std::filesystem::path file_;
    std::string writeError_;
    char fileName_[1024] = {};  // the file's name, for a signal handler
    uint64_t frames_ = 0;
    float frameTime_ = kFrameTime;
    double sinceFlush_ = 0;  // seconds of frames since the file was last written
    bool clockRuns_ = false;
    std::time_t clock_ = 0;
    bool began_ = false;
    bool finished_ = false;
    std::string lastState_;
    bool endsWithDump_ = false;
};

// From now on a crash (a fatal signal, or a sanitizer's report) writes the current session's
// replay out before the process ends. Once per process; later calls do nothing.
void writeOnCrash();

}  // namespace replay
