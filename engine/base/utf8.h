#pragma once

#include <string>
#include <string_view>

// UTF-8 text: decoding it, turning it into and out of UTF-16, and making outside text safe to
// quote in a line.
namespace engine {

inline constexpr char32_t kReplacementCharacter = 0xFFFD;

// The character at `at`, moving past it; U+FFFD, one byte on, for a byte that starts no valid
// sequence (overlong forms, surrogates and code points past U+10FFFF included).
char32_t decodeUtf8(std::string_view text, size_t& at);
void appendUtf8(std::string& out, char32_t code);

// A Java VM's strings are UTF-16: a lone surrogate becomes U+FFFD.
std::u16string utf16FromUtf8(std::string_view text);
std::string utf8FromUtf16(std::u16string_view text);

// Outside text (a file's bytes, a command-line value, a host's string) as it may be quoted in a
// line: control characters and bytes that are not UTF-8 become escapes (\n, \t, \r, \xNN,
// \u009B), so they can neither break the line nor drive the terminal; past `limit` bytes the
// rest is cut and said as "... (N bytes)".
std::string printable(std::string_view text, size_t limit = 400);

}  // namespace engine
