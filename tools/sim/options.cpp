/*
 * Turns the command-line words into the simulator's Options in one pass from left to right, or
 * gives no options and an error text. Each known option but --no-start takes the next word as its
 * value. A level is given by number or by file, and a file's level number is read from its name.
 */
#include <charconv>

#include "tools/sim/simulator.h"

namespace sim {

namespace {

// The check on next refuses trailing text: "12a" fails although 12 was read and stored, so value
// counts only when this returns true. A sign, a space or a number over 32 bits fails too.
bool parseUnsigned(const std::string& text, uint32_t& value) {
    const char* end = text.data() + text.size();
    auto [next, status] = std::from_chars(text.data(), end, value);
    return !text.empty() && status == std::errc() && next == end;
}

// "level12.tmx" names level 12; a file without a number plays as level 1.
int levelNumberOfFile(const std::string& path) {
    size_t end = path.find_last_of("0123456789");
    // Only digits in the last part of the path count: in "maps2/boss.tmx" a slash follows the 2,
    // so the level is 1.
    if (end == std::string::npos || path.find_first_of("/\\", end) != std::string::npos) return 1;
    // When the digits start the path, find_last_not_of gives npos, and adding 1 wraps it to 0.
    size_t begin = path.find_last_not_of("0123456789", end) + 1;
    uint32_t number = 0;
    return parseUnsigned(path.substr(begin, end - begin + 1), number) && number <= 100000
               ? static_cast<int>(number)
               : 1;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    bool haveLevel = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--no-start") {
            options.start = false;
            continue;
        }
        if (name != "--level" && name != "--assets" && name != "--seed" && name != "--script") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        const std::string& value = arguments[++i];
        if (name == "--level") {
            uint32_t number = 0;
            // A number over 100000 is taken as a file name: "200000" becomes the levelFile, played
            // as level 1.
            if (parseUnsigned(value, number) && number <= 100000) {
                options.level = static_cast<int>(number);
            } else {
                options.levelFile = value;
                options.level = levelNumberOfFile(value);
            }
            haveLevel = true;
        } else if (name == "--assets") {
            options.assets = value;
        } else if (name == "--seed") {
            uint32_t seed = 0;
            if (!parseUnsigned(value, seed)) {
                error = "--seed needs a number from 0 to 4294967295";
                return std::nullopt;
            }
            options.seed = seed;
        } else {
            options.script = value;
        }
    }
    if (!haveLevel) {
        error = "--level N|FILE is required";
        return std::nullopt;
    }
    return options;
}

}  // namespace sim
