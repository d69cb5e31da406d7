#pragma once

// The floating-point std::from_chars and std::to_chars, which emscripten's libc++ lacks: the page's
// build includes this before every file (CMakeLists.txt). They read and write what the standard
// ones do for the game's texts: decimal and exponent forms, and the shortest text that reads back
// as the same float.
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>

namespace std {

template <typename Real>
from_chars_result from_chars(const char* first, const char* last,
                             Real& value) requires(is_same_v<Real, float> || is_same_v<Real, double>) {
    // strtod also takes spaces, a plus sign and hexadecimal, which from_chars does not.
    std::string text(first, last);
    if (text.empty() || text[0] == '+' || isspace(static_cast<unsigned char>(text[0])) ||
        text.find_first_of("xX") != std::string::npos)
        return {first, errc::invalid_argument};
    char* end = nullptr;
    errno = 0;
    Real parsed = is_same_v<Real, float> ? strtof(text.c_str(), &end) : strtod(text.c_str(), &end);
    if (end == text.c_str()) return {first, errc::invalid_argument};
    const char* next = first + (end - text.c_str());
    if (errno == ERANGE) return {next, errc::result_out_of_range};
    value = parsed;
    return {next, errc()};
}

inline to_chars_result to_chars(char* first, char* last, float value) {
    char text[32];
    int length = 0;
    for (int digits = 1; digits <= 9; ++digits) {
        length = snprintf(text, sizeof text, "%.*g", digits, static_cast<double>(value));
        if (strtof(text, nullptr) == value) break;
    }
    if (length < 0 || length > last - first) return {last, errc::value_too_large};
    memcpy(first, text, static_cast<size_t>(length));
    return {first + length, errc()};
}

}  // namespace std
