#pragma once

#include <cstddef>
#include <iosfwd>
#include <string>

namespace engine {

// The longest line read from outside text a line at a time (a script, a replay): a stream with no
// end of line (/dev/zero) is refused at this length instead of filling the memory.
inline constexpr size_t kLongestLine = 1 << 20;

enum class LineRead {
    Line,     // `line` holds it, without its '\n'
    End,      // nothing more
    TooLong,  // more than `limit` bytes without a '\n': the rest is left unread
};

LineRead readLine(std::istream& in, std::string& line, size_t limit = kLongestLine);

}  // namespace engine
