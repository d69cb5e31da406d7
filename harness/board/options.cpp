/*
 * Turns the command line into Options in two passes. The loop reads each option and checks its
 * value by itself; the tests after it refuse combinations that do not fit together, so the order
 * of the options on the line does not matter to them. The first problem found ends the parse with
 * its reason in `error`, and no partly filled Options gets out.
 */
#include <algorithm>
#include <charconv>
#include <sstream>

#include "engine/base/clock.h"
#include "game/level/level_number.h"
#include "game/profile/items.h"
#include "harness/board/script_lines.h"
#include "harness/board/simulator.h"

namespace sim {

namespace {

// The whole text has to be digits: "12a" stops before the end, "-1" does not parse, and 4294967296
// is out of range for 32 bits.
bool parseUnsigned(const std::string& text, uint32_t& value) {
    const char* end = text.data() + text.size();
    auto [next, status] = std::from_chars(text.data(), end, value);
    return !text.empty() && status == std::errc() && next == end;
}

// "1005,1007": the boosters to select; "" selects none.
std::optional<std::vector<int>> parseBoosters(const std::string& list) {
    std::vector<int> boosters;
    // An empty list is still a value: Simulator::openProfile() then deselects every booster,
    // whereas a missing one leaves a given folder's selection alone.
    if (list.empty()) return boosters;
    // `<=` gives a trailing comma one more, empty item, which is refused: "1005," has size 5 and
    // begin reaches 5. For "1005", begin goes to 5 past size 4 and the loop ends.
    for (size_t begin = 0; begin <= list.size();) {
        size_t end = std::min(list.find(',', begin), list.size());
        uint32_t id = 0;
        if (!parseUnsigned(list.substr(begin, end - begin), id) || id < 1005 || id > 1007)
            return std::nullopt;
        boosters.push_back(static_cast<int>(id));
        begin = end + 1;
    }
    return boosters;
}

}  // namespace

std::optional<Options> parseOptions(const std::vector<std::string>& arguments, std::string& error) {
    Options options;
    bool haveLevel = false;
    for (size_t i = 0; i < arguments.size(); ++i) {
        const std::string& name = arguments[i];
        if (name == "--no-start" || name == "--app") {
            (name == "--app" ? options.app : options.start) = name == "--app";
            continue;
        }
        if (name == "--check") {
            options.check = true;
            continue;
        }
        // A new option with a value has to be added both here and to the chain below, whose last
        // branch takes whatever is left as the script.
        if (name != "--level" && name != "--assets" && name != "--seed" && name != "--script" &&
            name != "--boosters" && name != "--data-dir" && name != "--clock" && name != "--replay" &&
            name != "--record" && name != "--monkey" && name != "--pictures") {
            error = "unknown option " + name;
            return std::nullopt;
        }
        if (i + 1 == arguments.size()) {
            error = name + " needs a value";
            return std::nullopt;
        }
        // The next argument is the value whatever it looks like: "--seed --app" tries to read
        // "--app" as the seed and fails.
        const std::string& value = arguments[++i];
        if (name == "--level") {
            uint32_t number = 0;
            // A number up to 100000 is a level; anything else, "100001" included, is taken as a
            // file name.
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
        } else if (name == "--boosters") {
            options.boosters = parseBoosters(value);
            if (!options.boosters) {
                error = "--boosters needs ids from 1005 to 1007 separated by commas";
                return std::nullopt;
            }
        } else if (name == "--data-dir") {
            options.dataDir = value;
        } else if (name == "--clock") {
            int64_t seconds = 0;
            // The type is signed so that a negative time is read as such and then refused by the
            // range.
            if (!parseNumber(value, seconds) || seconds < 0 || seconds > engine::kLatestClock) {
                error =
                    "--clock needs seconds since the epoch, from 0 to 253402300799 (the end of the year "
                    "9999)";
                return std::nullopt;
            }
            options.clock = static_cast<std::time_t>(seconds);
        } else if (name == "--replay") {
            options.replay = value;
        } else if (name == "--record") {
            options.record = value;
        } else if (name == "--pictures") {
            char separator = 0;
            std::istringstream size(value);
            // eof() refuses anything after the height: "640x480" passes, "640x480x2" does not. The
            // minimum of 1 lets a width of 0 mean that no pictures were asked for.
            if (!(size >> options.pictureWidth >> separator >> options.pictureHeight) || separator != 'x' ||
                !size.eof() || options.pictureWidth < 1 || options.pictureHeight < 1 ||
                options.pictureWidth > 4096 || options.pictureHeight > 4096) {
                error = "--pictures needs a size WxH, up to 4096x4096";
                return std::nullopt;
            }
        } else if (name == "--monkey") {
            uint64_t events = 0;
            if (!parseNumber(value, events)) {
                error = "--monkey needs a number of events";
                return std::nullopt;
            }
            options.monkey = events;
        } else {
            options.script = value;
        }
    }
    if (options.app && (haveLevel || !options.start || options.boosters)) {
        error = "--level, --no-start and --boosters are for a level's run, not --app";
        return std::nullopt;
    }
    // `monkey` is tested for being present, not for its number, so "--monkey 0" counts as given;
    // the same goes for a seed or clock of 0 below.
    bool appOnly = !options.replay.empty() || !options.record.empty() || options.monkey;
    if (appOnly && !options.app) {
        error = "--replay, --record and --monkey are for the whole game: add --app";
        return std::nullopt;
    }
    // A replay without --app has been refused just above, so --check needs to look only for the
    // replay.
    if (options.check && options.replay.empty()) {
        error = "--check is for a replay: --app --replay FILE --check";
        return std::nullopt;
    }
    if (!options.replay.empty() && (!options.script.empty() || options.seed || options.clock ||
                                    !options.dataDir.empty() || options.monkey)) {
        error =
            "a replay brings its own profile, seed, clock and inputs: --replay takes only --assets and "
            "--record";
        return std::nullopt;
    }
    if (options.pictureWidth && (!options.app || options.monkey || !options.replay.empty())) {
        error = "--pictures is for the whole game's script: --app --script FILE --pictures WxH";
        return std::nullopt;
    }
    if (options.monkey && !options.script.empty()) {
        error = "--monkey plays its own inputs, not a script";
        return std::nullopt;
    }
    // haveLevel is needed because options.level starts at 1 and cannot show whether a level was
    // given.
    if (!haveLevel && !options.app) {
        error = "--level N|FILE or --app is required";
        return std::nullopt;
    }
    return options;
}

}  // namespace sim
