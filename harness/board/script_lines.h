#pragma once

#include <charconv>
#include <functional>
#include <iosfwd>
#include <sstream>
#include <string>
#include <vector>

#include "game/board/board_types.h"

// What both script languages (a level's and the whole game's) read their lines with.
namespace sim {

template <typename Number>
bool parseNumber(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [next, status] = std::from_chars(text.data(), end, value);
    return status == std::errc() && next == end;
}

// The words of a line, up to its "#" comment.
inline std::vector<std::string> wordsOf(const std::string& line) {
    std::istringstream in(line.substr(0, line.find('#')));
    std::vector<std::string> words;
    for (std::string word; in >> word;) words.push_back(word);
    return words;
}

// "up", "down", "left", "right"; DRAG_NONE for anything else.
inline int directionOf(const std::string& name) {
    if (name == "up") return DRAG_UP;
    if (name == "down") return DRAG_DOWN;
    if (name == "left") return DRAG_LEFT;
    if (name == "right") return DRAG_RIGHT;
    return DRAG_NONE;
}

// Runs every line through runLine (false with the reason in its second argument), reporting each
// faulty one to `err` as "line N: reason". Returns 0, or 2 when some line was faulty.
using LineRunner = std::function<bool(const std::string& line, std::string& error)>;
int runLines(std::istream& script, std::ostream& err, const LineRunner& runLine);

}  // namespace sim
