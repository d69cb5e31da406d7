/*
 * Picks a per-user path for the desktop host's event log and adds one JSON object per line to it.
 * The file is opened and closed within each call, so nothing is held between events and earlier
 * lines stay in place.
 */
#include "game/host/desktop/analytics_file.h"

#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>

#include "engine/base/clock.h"
#include "engine/base/log.h"

namespace fs = std::filesystem;

fs::path defaultAnalyticsFile() {
    // The XDG base-directory rules ignore a relative XDG_STATE_HOME.
    const char* state = std::getenv("XDG_STATE_HOME");
    if (state && fs::path(state).is_absolute()) return fs::path(state) / "vintaro" / "analytics.jsonl";
    const char* home = std::getenv("HOME");
    if (home && *home) return fs::path(home) / ".local/state/vintaro/analytics.jsonl";
    return {};
}

bool appendAnalyticsEvent(const fs::path& file, std::string_view event, std::string_view level) {
    if (file.empty()) return false;
    std::error_code error;
    fs::create_directories(file.parent_path(), error);
    std::ofstream out(file, std::ios::app);
    nlohmann::json line = {{"time", engine::wallClock()}, {"event", event}, {"level", level}};
    // The replace handler writes U+FFFD for invalid UTF-8 in an event or level, where the default
    // one would throw.
    out << line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace) << '\n';
    // Flushed before the test, so that a failed write shows in the stream's state.
    out.flush();
    if (out) return true;
    engine::log("desktop host: cannot write the analytics file %s", file.c_str());
    return false;
}
