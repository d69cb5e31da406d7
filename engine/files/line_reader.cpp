#include "engine/files/line_reader.h"

#include <istream>

namespace engine {

LineRead readLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    // The sentry flushes a tied output first, as std::getline does: a reply is out before the
    // next line is waited for.
    std::istream::sentry ready(in, true);
    std::streambuf* buffer = in.rdbuf();
    if (!ready || !buffer) return LineRead::End;
    for (;;) {
        int c = buffer->sbumpc();
        if (c == std::char_traits<char>::eof()) {
            in.setstate(std::ios::eofbit);
            return line.empty() ? LineRead::End : LineRead::Line;
        }
        if (c == '\n') return LineRead::Line;
        if (line.size() == limit) return LineRead::TooLong;
        line += static_cast<char>(c);
    }
}

}  // namespace engine
