#include "harness/replay/replay_recorder.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <cstring>

#include "engine/base/clock.h"
#include "engine/base/random.h"
#include "engine/base/version.h"

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/common_interface_defs.h>
#endif

namespace replay {

namespace {

// A file's replay is written once this much waits in memory, and at least once a second of the
// session's frames, so that a killed session leaves all but its last second.
constexpr size_t kFlushSize = 64 * 1024;
constexpr double kFlushInterval = 1.0;

Recorder* currentRecorder = nullptr;

void writeAll(int fd, const char* text, size_t size) {
    while (size > 0) {
        ssize_t written = ::write(fd, text, size);
        if (written <= 0) return;
        text += written;
        size -= static_cast<size_t>(written);
    }
}

void writeText(int fd, const char* text) {
    writeAll(fd, text, std::strlen(text));
}

// A number as text without the C library, for a signal handler.
void writeNumber(int fd, uint64_t number) {
    char digits[24];
    size_t at = sizeof digits;
    do {
        digits[--at] = static_cast<char>('0' + number % 10);
        number /= 10;
    } while (number > 0);
    writeAll(fd, digits + at, sizeof digits - at);
}

}  // namespace

// ---------------------------------------------------------------- text a signal can write

SignalSafeText::~SignalSafeText() {
    std::free(data_);
}

void SignalSafeText::append(std::string_view text) {
    if (size_ + text.size() > capacity_) {
        size_t capacity = std::max(capacity_ * 2, size_ + text.size() + 4096);
        auto* grown = static_cast<char*>(std::malloc(capacity));
        if (!grown) return;
        if (size_ > 0) std::memcpy(grown, data_, size_);
        char* old = data_;
        data_ = grown;
        std::atomic_signal_fence(std::memory_order_seq_cst);
        capacity_ = capacity;
        std::free(old);
    }
    std::memcpy(data_ + size_, text.data(), text.size());
    std::atomic_signal_fence(std::memory_order_seq_cst);
    size_ = size_ + text.size();
}

bool SignalSafeText::writeTo(int fd) const {
    const char* at = data_;
    size_t left = size_;
    while (left > 0) {
        ssize_t written = ::write(fd, at, left);
        if (written <= 0) return false;
        at += written;
        left -= static_cast<size_t>(written);
    }
    return true;
}

// ---------------------------------------------------------------- the recorder

Recorder::~Recorder() {
    flush();
    if (fd_ >= 0) ::close(fd_);
    if (currentRecorder == this) currentRecorder = nullptr;
    if (began_) engine::rng().onClockSeed = nullptr;
}

Recorder* Recorder::current() {
    return currentRecorder;
}

void Recorder::begin(const std::string& level) {
    Header header;
    // A level file by its name: a playback looks for it beside the replay or in the level folder,
    // and opens nothing elsewhere.
    header.level = level.find_first_not_of("0123456789") == std::string::npos
                       ? level
                       : std::filesystem::path(level).filename().string();
    header.version = engine::version();
    header.seed = engine::rng().replaySeed();
    clockRuns_ = !engine::fixedWallClock();
    clock_ = engine::wallClock();
    if (clockRuns_) engine::setWallClock(clock_);
    header.clock = clock_;
    header.profile = engine::settings().entries();
    append(headerText(header));
    engine::rng().onClockSeed = [this](uint32_t seed) {
        record({frames_, Event::Kind::Seed, {}, seed, 0, {}});
    };
    began_ = true;
    currentRecorder = this;
}

void Recorder::beginFrame(float dt) {
    if (finished_) return;
    endsWithDump_ = false;
    // The clock first: a playback applies it as an input after the last frame, and writes the
    // frame time when it steps the next, as here.
    if (clockRuns_) {
        std::time_t now = std::time(nullptr);
        if (now != clock_) {
            clock_ = now;
            engine::setWallClock(now);
            append(eventLine({frames_, Event::Kind::Clock, {}, static_cast<int64_t>(now), 0, {}}));
        }
    }
    if (dt != frameTime_) {
        frameTime_ = dt;
        append(eventLine({frames_, Event::Kind::FrameTime, {}, 0, dt, {}}));
    }
    ++frames_;
    sinceFlush_ += dt;
    if (sinceFlush_ >= kFlushInterval) flush();
}

void Recorder::record(Event event) {
    if (finished_) return;
    // Whoever sets the clock from now on, the session's clock no longer runs by itself.
    if (event.kind == Event::Kind::Clock) clockRuns_ = false;
    endsWithDump_ = false;
    event.frame = frames_;
    append(eventLine(event));
    // A session in the background may be killed there without another frame.
    if (event.kind == Event::Kind::Background) flush();
}

void Recorder::dumped(const std::string& state) {
    record({frames_, Event::Kind::Dump, {}, 0, 0, {}});
    lastState_ = state;
    endsWithDump_ = true;
}

void Recorder::comment(const std::string& text) {
    if (!finished_) append("# " + text + "\n");
}

void Recorder::finish() {
    if (finished_ || !began_) return;
    append(endText(frames_, endsWithDump_ ? lastState_ : std::string()));
    finished_ = true;
    flush();
}

void Recorder::append(const std::string& text) {
    text_.append(text);
    if (fd_ >= 0 && text_.size() >= kFlushSize) flush();
}

void Recorder::flush() {
    sinceFlush_ = 0;
    if (fd_ < 0 || text_.size() == 0) return;
    if (!text_.writeTo(fd_) && writeError_.empty())
        writeError_ = "cannot write the replay " + file_.string() + ": " + std::strerror(errno);
    text_.clear();
}

bool Recorder::writeTo(const std::filesystem::path& file, std::string& error) {
    int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        error = std::string("cannot write ") + file.string() + ": " + std::strerror(errno);
        return false;
    }
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
    file_ = file;
    std::strncpy(fileName_, file.c_str(), sizeof fileName_ - 1);
    flush();
    return true;
}

void Recorder::writeAfterCrash(const char* reason) {
    int fd = fd_ >= 0 ? fd_ : STDERR_FILENO;
    if (fd_ < 0) writeText(fd, "\n---- the replay of the session, up to where it died ----\n");
    text_.writeTo(fd);
    text_.clear();
    writeText(fd, "# the session died here: ");
    writeText(fd, reason);
    writeText(fd, "\nend ");
    writeNumber(fd, frames_);
    writeText(fd, "\n");
    if (fd_ >= 0) {
        writeText(STDERR_FILENO, "\nthe replay of the session, up to where it died: ");
        writeText(STDERR_FILENO, fileName_);
        writeText(STDERR_FILENO, "\n");
    } else {
        writeText(fd, "---- end of the replay ----\n");
    }
    finished_ = true;
}

// ---------------------------------------------------------------- crashes

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGBUS, SIGFPE, SIGILL, SIGABRT};

const char* signalName(int signal) {
    switch (signal) {
        case SIGSEGV:
            return "signal SIGSEGV";
        case SIGBUS:
            return "signal SIGBUS";
        case SIGFPE:
            return "signal SIGFPE";
        case SIGILL:
            return "signal SIGILL";
        default:
            return "signal SIGABRT";
    }
}

void onFatalSignal(int signal) {
    if (Recorder* recorder = Recorder::current(); recorder && !recorder->isFinished()) {
        recorder->writeAfterCrash(signalName(signal));
    }
    // SA_RESETHAND put the default action back: the signal ends the process as it would have.
    raise(signal);
}

#if defined(__SANITIZE_ADDRESS__)
void onSanitizerReport() {
    if (Recorder* recorder = Recorder::current(); recorder && !recorder->isFinished()) {
        recorder->writeAfterCrash("a sanitizer's report");
    }
}
#endif

}  // namespace

void writeOnCrash() {
    static bool installed = false;
    if (installed) return;
    installed = true;
    // A stack that overflowed cannot run the handler: it gets a stack of its own, unless a
    // sanitizer gave the thread one already.
    static char handlerStack[64 * 1024];
    stack_t stack{};
    if (sigaltstack(nullptr, &stack) == 0 && (stack.ss_flags & SS_DISABLE)) {
        stack = stack_t{};
        stack.ss_sp = handlerStack;
        stack.ss_size = sizeof handlerStack;
        sigaltstack(&stack, nullptr);
    }
    struct sigaction action {};
    action.sa_handler = onFatalSignal;
    action.sa_flags = SA_RESETHAND | SA_ONSTACK;
    for (int signal : kFatalSignals) {
        struct sigaction previous {};
        sigaction(signal, nullptr, &previous);
        // A sanitizer's own handler stays; its report ends in the death callback below.
        if (previous.sa_handler == SIG_DFL) sigaction(signal, &action, nullptr);
    }
#if defined(__SANITIZE_ADDRESS__)
    __sanitizer_set_death_callback(onSanitizerReport);
#endif
}

}  // namespace replay
