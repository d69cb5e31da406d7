#pragma once

#include <filesystem>
#include <string>
#include <string_view>

// Where the desktop host writes the analytics events: $XDG_STATE_HOME/vintaro/analytics.jsonl,
// else ~/.local/state/vintaro/analytics.jsonl; empty when neither folder can be told.
std::filesystem::path defaultAnalyticsFile();

// One analytics event as its JSON line (no newline): {"time": seconds since the epoch, "event": ...,
// "level": ...}.
std::string analyticsLine(std::string_view event, std::string_view level);

// The analytics events as JSON lines, {"time": seconds since the epoch, "event": ..., "level":
// ...}, appended to one file whose folder is made when needed. Only a regular file is written:
// a symbolic link, a FIFO or a device in its place is refused, so that a line never goes
// elsewhere and never waits for a reader. At 1 MB the file becomes "<name>.1" (the one before
// is dropped) and a new one starts.
class AnalyticsFile {
public:
    static constexpr long long kRotateBytes = 1 << 20;

    explicit AnalyticsFile(std::filesystem::path file = {}) : file_(std::move(file)) {}

    // False when the line was not written, with a log line the first time for each reason.
    bool append(std::string_view event, std::string_view level);

    const std::filesystem::path& path() const { return file_; }

private:
    // Why `line` cannot be appended; empty once it is.
    std::string write(const std::string& line) const;
    std::string rotateBefore(size_t lineSize) const;

    std::filesystem::path file_;
    std::string problem_;  // the reason last logged
};
