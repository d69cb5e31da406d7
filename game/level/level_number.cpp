/*
 * Takes at most six digits from the name, so std::stoi cannot overflow.
 */
#include "game/level/level_number.h"

#include <regex>

int levelNumberOfFile(const std::string& path) {
    static const std::regex kLevelName(R"((^|.*[/\\])level(\d{1,6})\.tmx$)");
    std::smatch match;
    return std::regex_match(path, match, kLevelName) ? std::stoi(match[2].str()) : 1;
}
