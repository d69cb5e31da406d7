#include "engine/base/log.h"

#include <cstdarg>
#include <cstdio>
#include <string>

#include "engine/base/string_format.h"
#include "engine/base/utf8.h"

namespace engine {

namespace {
LogSink& currentSink() {
    static LogSink sink;
    return sink;
}

bool debugLinesShown = true;

void write(const char* format, va_list args) {
    // Lines quote outside text (file names, a file's bytes, a host's strings): its control bytes
    // must neither break the line nor reach the terminal.
    std::string line = printable(formatStringV(format, args), std::string::npos);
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
