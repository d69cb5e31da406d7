#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/utf8.h"

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

bool debugLinesShown = true;

void write(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    std::string line(length > 0 ? static_cast<size_t>(length) : 0, '\0');
    if (length > 0) std::vsnprintf(line.data(), line.size() + 1, format, args);
    // Lines quote outside text (file names, a file's bytes, a host's strings): its control bytes
    // must neither break the line nor reach the terminal.
    line = printable(line, std::string::npos);
    if (currentSink()) {
        currentSink()(line);
    } else {
        std::fprintf(stderr, "%s\n", line.c_str());
    }
}

}  // namespace

void log(const char* format, ...) {
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void logDebug(const char* format, ...) {
    if (!debugLinesShown) return;
    va_list args;
    va_start(args, format);
    write(format, args);
    va_end(args);
}

void showDebugLines(bool shown) {
    debugLinesShown = shown;
}

void setLogSink(LogSink sink) {
    currentSink() = std::move(sink);
}

}  // namespace engine
