#pragma once

#include <functional>
#include <string_view>

namespace engine {

// One plain line per call, printf-style, without a trailing newline in the format. Control
// characters in it are escaped (engine::printable).
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));
// A line for whoever follows the game's inner working (the host bridge's traces): it goes where
// log() goes while debug lines are shown, else nowhere.
void logDebug(const char* format, ...) __attribute__((format(printf, 1, 2)));
// Shown by default; the window's console shows them only when asked to (vintaro --verbose).
void showDebugLines(bool shown);

// Where lines go: stderr by default. Tests capture lines by installing a sink; an empty
// function restores stderr.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace engine
