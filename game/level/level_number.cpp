/*
 * Maps level numbers to asset paths and back, and opens a level by its number: the path is
 * resolved to a full one first, and the map loader then reads that file and fills in the reason if
 * it fails.
 */
#include "game/level/level_number.h"

#include <charconv>
#include <string_view>

#include "engine/files/file_utils.h"
#include "engine/scene/director.h"

// Plain parsing, not a regular expression: the name is outside text of any length.
int levelNumberOfFile(const std::string& path) {
    std::string_view name(path);
    if (size_t slash = name.find_last_of("/\\"); slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    constexpr std::string_view kPrefix = "level", kSuffix = ".tmx";
    if (!name.starts_with(kPrefix) || !name.ends_with(kSuffix)) return 1;
    // The length cannot wrap below zero: the prefix and suffix share no characters, so a name that
    // passed both tests has at least nine.
    std::string_view digits = name.substr(kPrefix.size(), name.size() - kPrefix.size() - kSuffix.size());
    // Six digits fit an int, so from_chars cannot overflow; "level007.tmx" gives 7.
    if (digits.empty() || digits.size() > 6 ||
        digits.find_first_not_of("0123456789") != std::string_view::npos)
        return 1;
    int number = 1;
    std::from_chars(digits.data(), digits.data() + digits.size(), number);
    return number;
}

std::string levelFilePath(int level) {
    return "map/level" + std::to_string(level) + ".tmx";
}

std::optional<engine::TmxMap> openLevelFile(int level, std::string& reason) {
    std::optional<std::string> full = engine::Director::instance().fileUtils().fullPath(levelFilePath(level));
    if (!full) {
        reason = "there is no such file";
        return std::nullopt;
    }
    return engine::TmxMap::loadFile(*full, reason);
}
