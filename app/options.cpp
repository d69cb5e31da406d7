/*
 * Turns the command line into an Options by looking each argument up in one table, whose row says
 * whether a value follows and which setter checks and stores it. The parser puts the option's name
 * and the value in front of a setter's refusal. Values are stored as they are met, so the last of
 * a repeated option wins, and a refusal leaves the earlier ones set. How options combine is not
 * checked here: main picks the mode from the fields.
 */
#include "app/options.h"

#include <charconv>
#include <cmath>
#include <string_view>

#include "engine/base/utf8.h"

// The limits stand here as plain text, and again in the constants and refusal messages below, so a
// changed limit has to be changed in all of them.
const char* const kUsage =
    "usage: vintaro [--level N|FILE] [--store ask|approve|cancel] [--video play|none] [--frames N]\n"
    "               [--assets DIR] [--data-dir DIR] [--verbose] [--no-confirm]\n"
    "               [--fullscreen]\n"
    "           play in a window (for N frames, when given) from the start, or level N's play (0: the map)\n"
    "       vintaro --replay FILE [--speed X] [--assets DIR]\n"
    "           play a recorded session back in a window, X times as fast (1); Space pauses, Right steps\n"
    "           a frame; every session in the window is recorded (docs/replay.md)\n"
    "       vintaro --screenshot FILE [--level N|FILE] [--frames N] [--size WxH] [--assets DIR]\n"
    "               [--data-dir DIR]\n"
    "           draw N frames (60) of the game without a display and save the last as a PNG of WxH\n"
    "           (720x1280): the home screen, or with --level the play scene; on a fresh profile\n"
    "           of its own unless --data-dir names one\n"
    "       vintaro --contact-sheet FILE [--size WxH] [--assets DIR]\n"
    "           every atlas frame, picture and effect on one PNG, in pages of WxH (720x1280)\n"
    "--store: the desktop host's store asks in an overlay (ask), or answers every purchase itself\n"
    "--video none: no rewarded video is ever available\n"
    "--data-dir DIR: the profile and the analytics lines go to DIR\n"
    "--verbose: the host bridge's debug lines too (warnings and errors always show)\n"
    "--fullscreen: start in full screen (F11 switches); the window opens where it was last\n"
    "--no-confirm: the back key on the home screen leaves at once, without \"Leave the game?\"\n"
    "--frames N: 1 to 1000000; --size WxH: each side 1 to 4096; --speed X: above 0, at most 1000\n"
    "       vintaro --version | --help\n"
    "--assets DIR sets the asset root (default: the installed assets, else those generated in the build)\n"
    "exit status: 0 done, 1 no display, a level that cannot be built or a file not written, 2 bad options\n";

namespace {

constexpr long kMostFrames = 1000000;
constexpr int kLargestSide = 4096;

// from_chars stops at the first character it cannot use, so the end must be compared too: "12x"
// yields 12 but is refused. A minus sign is read for signed types, which leaves the range to the
// caller.
template <typename Number>
bool parseWhole(std::string_view text, Number& number) {
    auto [end, status] = std::from_chars(text.data(), text.data() + text.size(), number);
    return !text.empty() && status == std::errc() && end == text.data() + text.size();
}

// Each setter takes the option's value (empty for a switch) and answers why it is refused, or
// nullptr when it is taken.
using Setter = const char* (*)(Options&, std::string_view value);

// Refusing anything below 1 keeps negative values free for "not given", which main turns into 60
// frames for a screenshot and 0 for the window.
const char* setFrames(Options& options, std::string_view value) {
    long frames = 0;
    if (!parseWhole(value, frames) || frames < 1 || frames > kMostFrames)
        return "needs a number of frames from 1 to 1000000";
    options.frames = frames;
    return nullptr;
}

const char* setSize(Options& options, std::string_view value) {
    size_t x = value.find('x');
    int width = 0, height = 0;
    // The npos test has to come first: without an x, x + 1 wraps to 0 and "720" would pass as
    // 720x720. "720x" fails on its empty second half, "1x2x3" on "2x3".
    if (x == std::string_view::npos || !parseWhole(value.substr(0, x), width) ||
        !parseWhole(value.substr(x + 1), height) || width < 1 || height < 1 || width > kLargestSide ||
        height > kLargestSide)
        return "needs WIDTHxHEIGHT in pixels, each from 1 to 4096";
    options.size = {static_cast<float>(width), static_cast<float>(height)};
    return nullptr;
}

const char* setSpeed(Options& options, std::string_view value) {
    double speed = 0;
    auto [end, status] = std::from_chars(value.data(), value.data() + value.size(), speed);
    bool whole = !value.empty() && status == std::errc() && end == value.data() + value.size();
    // from_chars also reads "inf" and "nan", and a NaN would slip past both comparisons, hence
    // isfinite.
    if (!whole || !std::isfinite(speed) || speed <= 0 || speed > 1000)
        return "needs a number above 0 and at most 1000 (times as fast)";
    options.speed = speed;
    return nullptr;
}

const char* setStore(Options& options, std::string_view value) {
    using Answer = DesktopHost::StoreAnswer;
    for (auto [name, answer] :
         {std::pair{"ask", Answer::Ask}, {"approve", Answer::Approve}, {"cancel", Answer::Cancel}}) {
        if (value == name) {
            options.store = answer;
            return nullptr;
        }
    }
    return "needs ask, approve or cancel";
}

const char* setVideo(Options& options, std::string_view value) {
    if (value != "play" && value != "none") return "needs play or none";
    options.videos = value == "play";
    return nullptr;
}

// A text option: any value but an empty one.
template <std::string Options::*field>
const char* setText(Options& options, std::string_view value) {
    // main takes an empty field as an option not given, so an empty --screenshot would otherwise
    // open the window instead.
    if (value.empty()) return "needs a value that is not empty";
    options.*field = value;
    return nullptr;
}

// The field is a template argument, so each switch gets a plain function that fits Setter. A
// switch can only be turned on.
template <bool Options::*field>
const char* setSwitch(Options& options, std::string_view) {
    options.*field = true;
    return nullptr;
}

struct Rule {
    const char* name;
    bool takesValue;
    Setter set;
};

// takesValue must suit the setter: a text setter in a row with false would be handed an empty
// value and refuse it every time.
constexpr Rule kRules[] = {
    {"--level", true, setText<&Options::level>},
    {"--store", true, setStore},
    {"--video", true, setVideo},
    {"--frames", true, setFrames},
    {"--size", true, setSize},
    {"--speed", true, setSpeed},
    {"--assets", true, setText<&Options::assets>},
    {"--data-dir", true, setText<&Options::dataDir>},
    {"--screenshot", true, setText<&Options::screenshot>},
    {"--contact-sheet", true, setText<&Options::contactSheet>},
    {"--replay", true, setText<&Options::replay>},
    {"--verbose", false, setSwitch<&Options::verbose>},
    {"--no-confirm", false, setSwitch<&Options::noConfirm>},
    {"--fullscreen", false, setSwitch<&Options::fullscreen>},
    {"--help", false, setSwitch<&Options::help>},
    {"--version", false, setSwitch<&Options::version>},
};

// Only the whole name matches, so "--level=3" finds no rule and is reported as unknown.
const Rule* ruleOf(std::string_view name) {
    for (const Rule& rule : kRules) {
        if (name == rule.name) return &rule;
    }
    return nullptr;
}

}  // namespace

bool parseOptions(int argc, char** argv, Options& options, std::string& error) {
    for (int i = 1; i < argc; ++i) {
        std::string_view name = argv[i];
        const Rule* rule = ruleOf(name);
        if (!rule) {
            error = (name.starts_with("--") ? "unknown option " : "unexpected argument ") +
                    engine::printable(name);
            return false;
        }
        // Checked before the index moves on, so that argv is never read at argc, where it holds a
        // null pointer.
        if (rule->takesValue && i + 1 == argc) {
            error = std::string(rule->name) + " needs a value";
            return false;
        }
        // The next argument is the value whatever it looks like: in "--frames --verbose" setFrames
        // gets "--verbose" and refuses it. Stepping i here keeps the value from being looked up as
        // an option.
        std::string_view value = rule->takesValue ? argv[++i] : "";
        if (const char* reason = rule->set(options, value)) {
            error = std::string(rule->name) + " " + engine::printable(value) + ": " + reason;
            return false;
        }
    }
    return true;
}
