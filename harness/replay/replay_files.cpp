#include "harness/replay/replay_files.h"

#include <fcntl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <vector>

namespace fs = std::filesystem;

namespace replay {

namespace {

constexpr const char* kPrefix = "session-";
constexpr const char* kSuffix = ".replay";

std::string variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

bool isSession(const fs::path& file) {
    std::string name = file.filename().string();
    return name.starts_with(kPrefix) && name.ends_with(kSuffix);
}

// The sessions of the folder, oldest first: by the time they were last written, then by name.
std::vector<fs::path> sessionsIn(const fs::path& folder) {
    std::vector<std::pair<fs::file_time_type, fs::path>> sessions;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (entry.is_regular_file(error) && isSession(entry.path()))
            sessions.emplace_back(entry.last_write_time(error), entry.path());
    }
    std::sort(sessions.begin(), sessions.end());
    std::vector<fs::path> files;
    for (auto& session : sessions) files.push_back(std::move(session.second));
    return files;
}

std::string timeStamp() {
    std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &utc);
    return text;
}

}  // namespace

fs::path playerReplayFolder() {
    // The XDG base-directory rules ignore a relative XDG_STATE_HOME.
    if (fs::path state = variable("XDG_STATE_HOME"); state.is_absolute()) return state / "vintaro/replays";
    if (std::string home = variable("HOME"); !home.empty())
        return fs::path(home) / ".local/state/vintaro/replays";
    return "vintaro-replays";
}

fs::path newSessionFile(const fs::path& folder, int keep, std::string& error) {
    std::error_code made;
    fs::create_directories(folder, made);
    std::error_code code;
    if (!fs::is_directory(folder, code)) {
        // The reason the folder could not be made, not that it is missing since.
        std::error_code reason = made ? made : code;
        error = "cannot make the folder " + folder.string() + (reason ? ": " + reason.message() : "");
        return {};
    }
    std::vector<fs::path> sessions = sessionsIn(folder);
    for (size_t old = 0; old + static_cast<size_t>(std::max(keep - 1, 0)) < sessions.size(); ++old) {
        fs::remove(sessions[old], code);
    }
    std::string stamp = timeStamp();
    // Made here as a new regular file: a name that is taken, by a link as well, is never written
    // through.
    for (int n = 1;; ++n) {
        fs::path file = folder / (kPrefix + stamp + (n > 1 ? "-" + std::to_string(n) : "") + kSuffix);
        int fd = ::open(file.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644);
        if (fd >= 0) {
            ::close(fd);
            return file;
        }
        if (errno != EEXIST) {
            error = "cannot write " + file.string() + ": " + std::strerror(errno);
            return {};
        }
    }
}

}  // namespace replay
