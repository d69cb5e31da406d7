// The whole game's script: the level script's lines on the play scene's board, and taps,
// drags, keys, the background, the clock and the host's answers.
#include <cmath>
#include <istream>
#include <ostream>
#include <sstream>

#include "engine/base/clock.h"
#include "engine/input/event_listener.h"
#include "harness/board/script_lines.h"
#include "harness/game/app_driver.h"

namespace sim {

// Differs from run() in giving each line an output stream and in letting the faults go straight to
// `err` instead of lastError_.
int AppDriver::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    return runLines(script, err,
                    [&](const std::string& line, std::string& error) { return runLine(line, &out, error); });
}

bool AppDriver::run(const std::string& lines) {
    std::istringstream script(lines);
    std::ostringstream errors;
    int status = runLines(script, errors, [&](const std::string& line, std::string& error) {
        return runLine(line, nullptr, error);
    });
    // Replaced on each call, so the faults of an earlier run do not linger.
    lastError_ = errors.str();
    return status == 0;
}

namespace {

bool parsePoint(const std::string& x, const std::string& y, engine::Vec2& point) {
    // `point` may be half filled when this returns false, because x is read first; use it only
    // after true.
    return parseNumber(x, point.x) && parseNumber(y, point.y);
}

// Seconds from the optional argument at `index`, else `fallback`; false when it is not a number.
bool optionalSeconds(const std::vector<std::string>& words, size_t index, double fallback, double& seconds) {
    seconds = fallback;
    // A list that ends before `index` means that the argument was left out: `drag` with four
    // numbers has 5 words, so index 5 is absent and the fallback stands. A negative number is
    // refused like an unreadable one.
    return words.size() <= index || (parseNumber(words[index], seconds) && seconds >= 0);
}

// The keys a script presses by name.
std::optional<int> keyCodeOf(const std::string& name) {
    for (auto [key, code] : {std::pair{"back", engine::KEY_BACK},
                             {"up", engine::KEY_UP_ARROW},
                             {"down", engine::KEY_DOWN_ARROW},
                             {"left", engine::KEY_LEFT_ARROW},
                             {"right", engine::KEY_RIGHT_ARROW},
                             {"enter", engine::KEY_ENTER},
                             {"space", engine::KEY_SPACE},
                             {"tab", engine::KEY_TAB},
                             {"backtab", engine::KEY_BACK_TAB}}) {
        if (name == key) return code;
    }
    return std::nullopt;
}

}  // namespace

// Tries the command forms in turn. A form is taken only when its name, its argument count and its
// values fit; otherwise control falls through, so a known command with bad arguments ends at the
// general fault on the last line. A form that was taken but could not be carried out gives a
// reason of its own.
bool AppDriver::runLine(const std::string& line, std::ostream* out, std::string& error) {
    std::vector<std::string> words = wordsOf(line);
    // A line without words is no fault, and words[0] below relies on this return.
    if (words.empty()) return true;
    const std::string& command = words[0];
    const size_t arguments = words.size() - 1;
    // Returns false so that it can stand after `return` or `||`; in the second case the reason is
    // set only when the left side has failed.
    auto fault = [&](std::string reason) {
        error = std::move(reason);
        return false;
    };
    auto noBoard = [&] { return fault("no board on screen"); };
    engine::Vec2 from, to;
    double seconds = 0;
    int row = 0, column = 0, number = 0;
    // Reads words[1] and words[2] unchecked, so the argument count has to be tested before this is
    // called.
    auto cellArguments = [&] { return parseNumber(words[1], row) && parseNumber(words[2], column); };
    // Takes the result of a board command that has already run, and asks for the board only to
    // tell the two reasons for failure apart.
    auto boardCell = [&](bool done) {
        if (done) return true;
        return board() ? fault("no piece at row " + words[1] + " column " + words[2]) : noBoard();
    };

    if (command == "tap" && arguments == 1) {
        if (tap(words[1])) return true;
        // The node is looked up again only after a failed tap, to tell one that is not shown from
        // one whose centre lies off the screen.
        std::optional<engine::Vec2> centre = centreOfShownNode(words[1]);
        if (!centre) return fault("no shown node named " + words[1]);
        return fault(words[1] + " is off the screen, at (" + std::to_string(std::lround(centre->x)) + ", " +
                     std::to_string(std::lround(centre->y)) + ")");
    }
    if (command == "tap" && arguments == 2 && parsePoint(words[1], words[2], from)) {
        tap(from);
        return true;
    }
    if (command == "drag" && (arguments == 4 || arguments == 5) && parsePoint(words[1], words[2], from) &&
        parsePoint(words[3], words[4], to) && optionalSeconds(words, 5, kDefaultDragSeconds, seconds)) {
        drag(from, to, seconds);
        return true;
    }
    if (command == "key" && arguments == 1 && keyCodeOf(words[1])) {
        key(*keyCodeOf(words[1]));
        return true;
    }
    if ((command == "background" || command == "foreground") && arguments == 0) {
        command == "background" ? background() : foreground();
        return true;
    }
    int64_t clock = 0;
    // The number is read as 64 bits and held to its range before the cast to time_t.
    if (command == "clock" && arguments == 1 && parseNumber(words[1], clock) && clock >= 0 &&
        clock <= engine::kLatestClock) {
        setClock(static_cast<std::time_t>(clock));
        return true;
    }
    // A host line that is not understood has changed nothing and falls through to the general
    // fault.
    if (command == "host" && arguments == 2 && runHostLine(words[1], words[2])) return true;
    if (command == "wait" && arguments == 1 && parseNumber(words[1], seconds) && seconds >= 0) {
        wait(seconds);
        return true;
    }
    if (command == "settle" && arguments <= 1 && optionalSeconds(words, 1, kDefaultSettleSeconds, seconds)) {
        // The result is dropped: running out of time is no fault here, whereas for `until` it is.
        settle(seconds);
        return true;
    }
    if (command == "until" && (arguments == 1 || arguments == 2) &&
        optionalSeconds(words, 2, kDefaultSettleSeconds, seconds)) {
        return runUntil(words[1], seconds) || fault("still on " + screenClass() + ", not " + words[1]);
    }
    if (command == "picture" && arguments == 1) {
        if (!savePicture) return fault("picture needs --pictures WxH");
        return savePicture(words[1]) || fault("cannot write the picture " + words[1]);
    }
    if (command == "dump" && arguments == 0) {
        // The kept copy is printed instead of a second dump, because each dump starts the lists of
        // host calls and sounds afresh.
        lastDump_ = dump();
        if (out) *out << lastDump_.dump() << "\n";
        return true;
    }
    // DRAG_NONE is refused here, since swap() would turn it into a drag from a cell onto itself.
    if (command == "swap" && arguments == 3 && cellArguments() && directionOf(words[3]) != DRAG_NONE) {
        return boardCell(swap(row, column, directionOf(words[3])));
    }
    if (command == "touch" && arguments == 2 && cellArguments()) return boardCell(touch(row, column));
    // prop() returns false only when there is no board, so that is the one reason to give.
    if (command == "prop" && arguments == 1 && parseNumber(words[1], number))
        return prop(number) || noBoard();
    return fault("cannot read \"" + line + "\"");
}

// Each branch tests the word and its argument before acting, so false means that nothing was done.
// The two purchase answers and `video` also tick a frame, through the methods they call; the other
// settings take effect without one.
bool AppDriver::runHostLine(const std::string& what, const std::string& argument) {
    int result = 0;
    if (what == "buy-ok") {
        buyOk(argument);
    } else if (what == "buy-fail") {
        buyFail(argument);
    } else if (what == "video" && parseNumber(argument, result)) {
        video(result);
    } else if (what == "video-available" && (argument == "yes" || argument == "no")) {
        setVideoAvailable(argument == "yes");
    } else if (what == "auto" && argument == "approve") {
        setAutoAnswer(AutoAnswer::Approve);
    } else if (what == "auto" && argument == "cancel") {
        setAutoAnswer(AutoAnswer::Cancel);
    } else if (what == "auto" && argument == "off") {
        setAutoAnswer(AutoAnswer::Off);
    } else if (what == "desktop" && (argument == "on" || argument == "off")) {
        useDesktopHost(argument == "on");
    } else {
        return false;
    }
    return true;
}

}  // namespace sim
