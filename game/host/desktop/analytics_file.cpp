#include "game/host/desktop/analytics_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <nlohmann/json.hpp>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"
#include "engine/files/regular_file.h"

namespace fs = std::filesystem;

fs::path defaultAnalyticsFile() {
    // The XDG base-directory rules ignore a relative XDG_STATE_HOME.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && fs::path(state).is_absolute()) return fs::path(state) / "vintaro" / "analytics.jsonl";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local/state/vintaro/analytics.jsonl";
    return {};
}

std::string analyticsLine(std::string_view event, std::string_view level) {
    nlohmann::json line = {{"time", engine::wallClock()}, {"event", event}, {"level", level}};
    return line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool AnalyticsFile::append(std::string_view event, std::string_view level) {
    if (file_.empty()) return false;
    std::string problem = write(analyticsLine(event, level) + "\n");
    if (!problem.empty() && problem != problem_) {
        engine::log("desktop host: cannot write the analytics file %s: %s", file_.c_str(), problem.c_str());
    }
    problem_ = problem;
    return problem.empty();
}

std::string AnalyticsFile::write(const std::string& line) const {
    std::error_code error;
    fs::create_directories(file_.parent_path(), error);
    if (error) return "cannot make its folder: " + error.message();
    if (std::string problem = rotateBefore(line.size()); !problem.empty()) return problem;
    // Checked again on the open itself, for a file put there in between: no link is followed,
    // and a FIFO's open returns at once instead of waiting for a reader.
    int fd = ::open(file_.c_str(), O_WRONLY | O_APPEND | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0644);
    if (fd < 0) return errno == ELOOP ? "it is a symbolic link" : std::strerror(errno);
    struct stat info {};
    std::string problem;
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        problem = "it is not a regular file";
    } else if (::write(fd, line.data(), line.size()) != static_cast<ssize_t>(line.size())) {
        problem = std::strerror(errno);
    }
    ::close(fd);
    return problem;
}

// A file that would pass the limit with `lineSize` more bytes becomes the older one. One that
// cannot be moved is not written: the files stay bounded.
std::string AnalyticsFile::rotateBefore(size_t lineSize) const {
    if (std::string problem = engine::whyNotARegularFile(file_); !problem.empty()) return problem;
    std::error_code error;
    auto size = fs::file_size(file_, error);
    if (error || static_cast<long long>(size + lineSize) <= kRotateBytes) return "";
    fs::path older = fs::path(file_) += ".1";
    if (::rename(file_.c_str(), older.c_str()) != 0) {
        return "cannot move it to " + older.filename().string() + ": " + std::strerror(errno);
    }
    return "";
}
