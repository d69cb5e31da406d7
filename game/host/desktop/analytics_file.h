#pragma once

#include <filesystem>
#include <string_view>

// Where the desktop host writes the analytics events: $XDG_STATE_HOME/vintaro/analytics.jsonl,
// else ~/.local/state/vintaro/analytics.jsonl; empty when neither folder can be told.
std::filesystem::path defaultAnalyticsFile();

// Appends one JSON line, {"time": seconds since the epoch, "event": ..., "level": ...}, creating
// the folder when needed. False, with a log line, when the file cannot be written.
bool appendAnalyticsEvent(const std::filesystem::path& file, std::string_view event, std::string_view level);
