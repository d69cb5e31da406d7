#pragma once

#include <cstdarg>
#include <cstdio>
#include <string>

// printf-style formatting into a string. Header-only, so that the tools that do not link the
// engine (the asset generator) format the same way.
namespace engine {

// An empty string for a format that cannot be written.
inline std::string formatStringV(const char* format, va_list args) {
    va_list copy;
    va_copy(copy, args);
    int length = std::vsnprintf(nullptr, 0, format, copy);
    va_end(copy);
    if (length <= 0) return {};
    std::string text(static_cast<size_t>(length), '\0');
    std::vsnprintf(text.data(), text.size() + 1, format, args);
    return text;
}

inline std::string formatString(const char* format, ...) __attribute__((format(printf, 1, 2)));
inline std::string formatString(const char* format, ...) {
    va_list args;
    va_start(args, format);
    std::string text = formatStringV(format, args);
    va_end(args);
    return text;
}

}  // namespace engine
