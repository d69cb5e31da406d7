#pragma once

#include <functional>
#include <string_view>

namespace engine {

// One plain line per call, printf-style, without a trailing newline in the format.
void log(const char* format, ...) __attribute__((format(printf, 1, 2)));

// Where lines go: stderr by default. Tests capture lines by installing a sink; an empty
// function restores stderr.
using LogSink = std::function<void(std::string_view line)>;
void setLogSink(LogSink sink);

}  // namespace engine
