/*
 * Turns a session into replay text and back, with one table, kKinds, giving both directions the
 * word and the argument of an event. The writing functions keep no state; their pieces are joined
 * in order: header, event lines, end. ReplayReader goes the other way over one stream: readHeader
 * first, then next until it returns false, both taking their words from nextLine. A false result
 * means the plain end only while error_ is empty. Frame order, argument ranges and the nesting of
 * the end state are checked as the lines are read.
 */
#include "harness/replay/replay_format.h"

#include <charconv>
#include <cmath>
#include <istream>

#include "engine/base/clock.h"
#include "engine/base/utf8.h"
#include "engine/base/version.h"
#include "engine/files/line_reader.h"
#include "engine/input/event_listener.h"
#include "engine/scene/director.h"

namespace replay {

namespace {

using Kind = Event::Kind;

// What follows the word of an event on its line; eventLine and parseArgument both switch on it, so
// a new form needs a case in each.
enum class Argument { None, Point, Number, Key, YesNo, Text, Seconds };

struct KindName {
    Kind kind;
    const char* word;
    Argument argument;
    // The range of a number or a key: what the game can have recorded.
    int64_t least = 0;
    // Both bounds are inclusive, and they are looked at only for Number and Key; the other rows
    // leave them at 0.
    int64_t most = 0;
};

// Every Event::Kind needs a row here: nameOf falls back to the first one, so a kind without a row
// would be written as "down", and parseEvent would know no word for it.
constexpr KindName kKinds[] = {
    {Kind::Down, "down", Argument::Point},
    {Kind::Move, "move", Argument::Point},
    {Kind::Up, "up", Argument::Point},
    {Kind::Cancel, "cancel", Argument::Point},
    {Kind::Press, "press", Argument::Key, 0, INT32_MAX},
    {Kind::Release, "release", Argument::Key, 0, INT32_MAX},
    {Kind::Background, "background", Argument::None},
    {Kind::Foreground, "foreground", Argument::None},
    {Kind::Clock, "clock", Argument::Number, 0, engine::kLatestClock},
    {Kind::VideoAvailable, "video-available", Argument::YesNo},
    {Kind::Prop, "prop", Argument::Number, INT32_MIN, INT32_MAX},
    {Kind::BuyOk, "buy-ok", Argument::Text},
    {Kind::BuyFail, "buy-fail", Argument::Text},
    {Kind::Video, "video", Argument::Number, INT32_MIN, INT32_MAX},
    {Kind::FrameTime, "dt", Argument::Seconds},
    {Kind::Seed, "seed", Argument::Number, 0, UINT32_MAX},
    {Kind::Dump, "dump", Argument::None},
};

const KindName& nameOf(Kind kind) {
    for (const KindName& name : kKinds) {
        if (name.kind == kind) return name;
    }
    // Reached only by a kind that has no row in the table.
    return kKinds[0];
}

// Stands in the file for engine::KEY_BACK, so the line does not depend on that key's number.
constexpr const char* kBackKey = "back";

// Reads a number only when it takes up the whole text: for "12x" from_chars stops at the x, next
// is not end, and the result is false although value already holds 12. Leading spaces and a plus
// sign are refused, and so is a number that does not fit the type.
template <typename Number>
bool parse(const std::string& text, Number& value) {
    const char* end = text.data() + text.size();
    auto [next, status] = std::from_chars(text.data(), end, value);
    return !text.empty() && status == std::errc() && next == end;
}

// A dump is a few levels deep; a state nested deeper than this is no dump, and would overflow
// the stack of whoever walks it.
constexpr int kDeepestState = 64;

// How deep the arrays and objects of JSON text nest, strings skipped.
int nestingDepth(std::string_view json) {
    int depth = 0, deepest = 0;
    bool inString = false;
    for (size_t at = 0; at < json.size(); ++at) {
        char c = json[at];
        if (inString) {
            // Steps over the escaped character, so that the quote in \" does not end the string
            // and the brackets after it are not counted.
            if (c == '\\') ++at;
            inString = c != '"';
        } else if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // Counts the bracket before comparing: {"a":[1]} reaches 2, and text without brackets
            // gives 0.
            deepest = std::max(deepest, ++depth);
        } else if (c == ']' || c == '}') {
            --depth;
        }
    }
    return deepest;
}

// A level number, or a file's own name: no folder, so a replay opens no file elsewhere.
bool isLevelName(const std::string& level) {
    // These would name a folder, not a file.
    if (level.empty() || level == "." || level == "..") return false;
    // The backslash is refused too, since it separates folders on some platforms.
    return level.find_first_of("/\\") == std::string::npos;
}

// The shortest text that reads back as the same float.
std::string floatText(float value) {
    // The shortest form of a float, sign and exponent included, takes about 15 characters, so 32
    // leave room to spare.
    char text[32];
    auto [end, status] = std::to_chars(text, text + sizeof text, value);
    return status == std::errc() ? std::string(text, end) : "0";
}

// A profile value as its type and its text, such as "int 100", the two words parseValue takes
// back. The type has to be written because the text alone cannot tell the string "100" from the
// number.
std::string valueText(const engine::SettingsStore::Value& value) {
    if (auto flag = std::get_if<bool>(&value)) return std::string("bool ") + (*flag ? "true" : "false");
    if (auto number = std::get_if<int>(&value)) return "int " + std::to_string(*number);
    if (auto real = std::get_if<float>(&value)) return "float " + floatText(*real);
    if (auto text = std::get_if<std::string>(&value)) {
        // Quoted even when it is one bare word, so a string always stands out from the other
        // types; an empty one still counts as a word.
        return "string " + quoted(*text, true);
    }
    return "none";
}

// The reverse of valueText. The text has to fit its type exactly: "int 12x", "int 3000000000" and
// "bool yes" all end in the last branch, with value left as it was.
bool parseValue(const std::string& kind, const std::string& text, engine::SettingsStore::Value& value) {
    int number = 0;
    float real = 0;
    if (kind == "bool" && (text == "true" || text == "false")) {
        value = text == "true";
    } else if (kind == "int" && parse(text, number)) {
        value = number;
    } else if (kind == "float" && parse(text, real)) {
        value = real;
    } else if (kind == "string") {
        value = text;
    } else {
        return false;
    }
    return true;
}

}  // namespace

// Written so that splitWords gives back the same text. Bare words are those it would not cut or
// change: a space, tab or carriage return ends a word, # starts a comment, and an empty text would
// be no word at all.
std::string quoted(const std::string& text, bool always) {
    bool bare = !always && !text.empty() && text.find_first_of(" \t\r\n\"#\\") == std::string::npos;
    if (bare) return text;
    std::string out = "\"";
    for (char c : text) {
        // The backslash is doubled so that it cannot be taken for an escape: a backslash followed
        // by the letter n is written as \\n and reads back as two characters, while a real line
        // break is written as \n and keeps the event on one line.
        if (c == '"' || c == '\\') out += '\\';
        out += c == '\n' ? std::string("\\n") : std::string(1, c);
    }
    return out + '"';
}

// Goes through the line once, with `at` on the first character not yet used. On false, words holds
// what came before the open quote and is not to be used.
bool splitWords(const std::string& line, std::vector<std::string>& words) {
    words.clear();
    for (size_t at = 0; at < line.size();) {
        char c = line[at];
        if (c == ' ' || c == '\t' || c == '\r') {
            ++at;
        } else if (c == '#') {
            // Outside quotes a # ends the line, even right after a word: "0 down#x" gives "0" and
            // "down".
            break;
        } else if (c == '"') {
            std::string word;
            for (++at;; ++at) {
                if (at >= line.size()) return false;
                if (line[at] == '"') break;
                // A backslash as the last character has nothing to escape and is kept; the line
                // then fails for its open quote.
                if (line[at] == '\\' && at + 1 < line.size()) {
                    ++at;
                    // Only n has a meaning of its own; any other escaped character stands for
                    // itself, which covers \" and \\.
                    word += line[at] == 'n' ? '\n' : line[at];
                } else {
                    word += line[at];
                }
            }
            words.push_back(std::move(word));
            // Moves past the closing quote. No space is needed after it, so "a"b makes two words.
            ++at;
        } else {
            // A quote inside a bare word does not end it; quotes count only where a word starts.
            size_t end = line.find_first_of(" \t\r#", at);
            if (end == std::string::npos) end = line.size();
            words.push_back(line.substr(at, end - at));
            at = end;
        }
    }
    return true;
}

// ---------------------------------------------------------------- writing

std::string headerText(const Header& header) {
    std::string text = std::string(kMagic) + " " + std::to_string(kFormat) + "\n";
    text += "version " + quoted(header.version) + "\n";
    // Left out when there is none, so that the reader's header.seed stays empty too, which is not
    // the same as a seed of 0.
    if (header.seed) text += "seed " + std::to_string(*header.seed) + "\n";
    text += "clock " + std::to_string(static_cast<int64_t>(header.clock)) + "\n";
    if (!header.level.empty()) text += "level " + quoted(header.level) + "\n";
    // The profile comes last because, after this line, the reader takes each line of three words
    // as a key, a type and a value. The "events" line then ends the header.
    text += "profile\n";
    for (const engine::SettingsStore::Entry& entry : header.profile) {
        text += "  " + quoted(entry.key) + " " + valueText(entry.value) + "\n";
    }
    return text + "events\n";
}

std::string eventLine(const Event& event) {
    const KindName& name = nameOf(event.kind);
    std::string line = std::to_string(event.frame) + " " + name.word;
    switch (name.argument) {
        case Argument::None:
            break;
        case Argument::Point:
            line += " " + floatText(event.point.x) + " " + floatText(event.point.y);
            break;
        case Argument::Number:
            line += " " + std::to_string(event.number);
            break;
        case Argument::Key:
            line += " " +
                    (event.number == engine::KEY_BACK ? std::string(kBackKey) : std::to_string(event.number));
            break;
        case Argument::YesNo:
            // Any number but 0 is written as yes and reads back as 1.
            line += event.number != 0 ? " yes" : " no";
            break;
        case Argument::Text:
            line += " " + quoted(event.text);
            break;
        case Argument::Seconds:
            line += " " + floatText(event.seconds);
            break;
    }
    return line + "\n";
}

// The state has to be a single line, since the reader takes only the rest of the line after "state
// ".
std::string endText(uint64_t frames, const std::string& state) {
    std::string text = "end " + std::to_string(frames) + "\n";
    return state.empty() ? text : text + "state " + state + "\n";
}

// ---------------------------------------------------------------- reading

namespace {

// Farther from the screen than any window reaches, even with the mouse held outside it.
constexpr float kFarthestPoint = 1e6f;

// from_chars also reads "inf" and "nan", so a successful parse alone does not make a usable
// coordinate.
bool parseCoordinate(const std::string& text, float& value) {
    return parse(text, value) && std::isfinite(value) && std::abs(value) <= kFarthestPoint;
}

// The argument of an event of `kind` from its words; the reason when it cannot be read or is out
// of what the game can have recorded.
std::string parseArgument(const KindName& kind, const std::vector<std::string>& words, Event& event) {
    // An empty result means success, here and in parseEvent. The words are indexed without a
    // check, so their number has to be right before the call.
    const std::string what = "\"" + std::string(kind.word) + "\" ";
    // Parses into the event's 64-bit number first, so a key code of 5000000000 is read whole and
    // then refused by the range instead of wrapping.
    auto number = [&](const std::string& text) {
        return parse(text, event.number) && event.number >= kind.least && event.number <= kind.most;
    };
    auto range = [&] { return std::to_string(kind.least) + " to " + std::to_string(kind.most); };
    switch (kind.argument) {
        case Argument::None:
            return {};
        case Argument::Point:
            if (parseCoordinate(words[2], event.point.x) && parseCoordinate(words[3], event.point.y))
                return {};
            return what + "takes a point, each coordinate a number within 1000000";
        case Argument::Number:
            return number(words[2]) ? std::string() : what + "takes " + range();
        case Argument::Key:
            // The word is accepted before the range is looked at, matching what eventLine writes.
            if (words[2] == kBackKey) return event.number = engine::KEY_BACK, std::string();
            return number(words[2]) ? std::string() : what + "takes back or a key code, " + range();
        case Argument::YesNo:
            // Anything but "yes" stores 0 here; the next line then refuses what is not "no".
            event.number = words[2] == "yes";
            return words[2] == "yes" || words[2] == "no" ? std::string() : what + "takes yes or no";
        case Argument::Text:
            event.text = words[2];
            return {};
        case Argument::Seconds:
            if (parse(words[2], event.seconds) && event.seconds >= 0 &&
                event.seconds <= engine::kLongestFrame)
                return {};
            return what + "takes seconds from 0 to " + floatText(engine::kLongestFrame) +
                   ", the longest frame the game is given";
    }
    return {};
}

// kLastFrame is 60 * 60 * 60 * 24 * 365, or 1892160000.
std::string lastFrameText() {
    return std::to_string(kLastFrame) + " (a year at 60 frames a second)";
}

}  // namespace

// Checks in the order that later steps rely on: the frame, the word, the number of words, then the
// argument. A negative frame fails the first check, because the frame is unsigned. On false the
// event may be partly filled.
bool parseEvent(const std::vector<std::string>& words, Event& event, std::string& error) {
    if (words.size() < 2 || !parse(words[0], event.frame)) {
        error = "an event is a frame number and what happened";
        return false;
    }
    if (event.frame > kLastFrame) {
        error = "frame " + words[0] + " is past the last frame a session can have, " + lastFrameText();
        return false;
    }
    const KindName* found = nullptr;
    for (const KindName& name : kKinds) {
        if (words[1] == name.word) found = &name;
    }
    if (!found) {
        error = "unknown event \"" + words[1] + "\"";
        return false;
    }
    // Keeps the frame just parsed and clears the rest, so that a point or text left from an
    // earlier event in the same variable does not carry over.
    event = Event{event.frame, found->kind, {}, 0, 0, {}};
    // The frame and the word are two, a point adds two more, and the other arguments add one: "0
    // down 360 640" has 4 words, "0 dump" 2. The count guards the indexing in parseArgument.
    const size_t wanted = found->argument == Argument::None ? 2 : found->argument == Argument::Point ? 4 : 3;
    error = words.size() == wanted ? parseArgument(*found, words, event)
                                   : "cannot read the \"" + words[1] + "\" event";
    return error.empty();
}

// The reason may quote the file's bytes: they are escaped.
bool ReplayReader::fail(const std::string& reason) {
    error_ = "line " + std::to_string(lineNumber_) + ": " + engine::printable(reason);
    // Always false, so that a caller can set the reason and return in one statement.
    return false;
}

// The next line that has words, skipping blank lines and comments. False means either the end of
// the stream or a fault, told apart by error_.
bool ReplayReader::nextLine(std::vector<std::string>& words) {
    for (engine::LineRead read; (read = engine::readLine(in_, line_)) != engine::LineRead::End;) {
        // Skipped lines count as well, so the number in a message matches the file.
        ++lineNumber_;
        if (read == engine::LineRead::TooLong)
            return fail("longer than " + std::to_string(engine::kLongestLine) + " bytes");
        // Taken before the split into words, because JSON is full of quotes and may hold a #,
        // which splitWords would treat as its own. The line is kept in endState_ and never handed
        // to a caller.
        if (line_.starts_with("state ")) {
            endState_ = line_.substr(6);
            // Measured here, without recursion, before anyone parses the text.
            if (nestingDepth(endState_) > kDeepestState) return fail("the state is nested too deeply");
            continue;
        }
        if (!splitWords(line_, words)) return fail("a quote is not closed");
        if (!words.empty()) return true;
    }
    words.clear();
    return false;
}

// Reads up to and including the "events" line, leaving the stream at the first event, so it has to
// run once before next.
bool ReplayReader::readHeader(Header& header) {
    std::vector<std::string> words;
    // A fault from nextLine, such as a line that is too long, keeps its own reason; an empty file
    // is reported as not a replay.
    if (!nextLine(words) || words.size() != 2 || words[0] != kMagic) {
        return error_.empty()
                   ? fail("not a replay of the game (it starts with \"" + std::string(kMagic) + "\")")
                   : false;
    }
    // Compared as text, so "01" is refused. It comes before anything else is read, since another
    // format may lay out its header differently.
    if (words[1] != std::to_string(kFormat)) {
        return fail("a replay of format " + words[1] + "; this game reads format " + std::to_string(kFormat));
    }
    header = Header();
    bool haveVersion = false, haveClock = false, inProfile = false;
    while (nextLine(words)) {
        const std::string& word = words[0];
        int64_t number = 0;
        if (word == "events" && words.size() == 1) {
            if (!haveVersion || !haveClock) return fail("the header needs a version and a clock");
            return true;
        }
        // Tested before the named lines: a profile key may itself be called "seed" or "clock", and
        // its three words tell it from a header line of two.
        if (inProfile && words.size() == 3) {
            engine::SettingsStore::Value value;
            if (!parseValue(words[1], words[2], value)) return fail("cannot read the profile key " + word);
            header.profile.push_back({word, std::move(value)});
        } else if (word == "version" && words.size() == 2) {
            if (words[1] != engine::version()) {
                return fail("recorded by version " + words[1] + " of the game; this is version " +
                            engine::version() + ", which plays back only its own replays");
            }
            header.version = words[1];
            // Tracked apart from the header, because a clock of 0 is valid and could not be told
            // from a missing one.
            haveVersion = true;
        } else if (word == "seed" && words.size() == 2 && parse(words[1], number) && number >= 0 &&
                   number <= UINT32_MAX) {
            header.seed = static_cast<uint32_t>(number);
        } else if (word == "clock" && words.size() == 2 && parse(words[1], number) && number >= 0 &&
                   number <= engine::kLatestClock) {
            header.clock = static_cast<std::time_t>(number);
            haveClock = true;
        } else if (word == "level" && words.size() == 2) {
            if (!isLevelName(words[1]))
                return fail(
                    "a replay names its level by number, or by the name of a file beside it or in the "
                    "level folder, not \"" +
                    words[1] + "\"");
            header.level = words[1];
        } else if (word == "profile" && words.size() == 1) {
            inProfile = true;
        } else {
            // Also where a seed or clock ends up when its number does not parse or is out of
            // range.
            return fail("cannot read \"" + line_ + "\" in the header");
        }
    }
    return error_.empty() ? fail("the replay ends before its events") : false;
}

// Gives events with frames that never go down; several may share a frame, in file order.
bool ReplayReader::next(Event& event) {
    std::vector<std::string> words;
    while (nextLine(words)) {
        uint64_t frames = 0;
        if (words[0] == "end" && words.size() == 2 && parse(words[1], frames)) {
            if (frames > kLastFrame)
                return fail("the end is past the last frame a session can have, " + lastFrameText());
            // With a last event at frame 31, an end at 31 is accepted and one at 30 is refused.
            if (frames < lastFrame_)
                return fail("the end, frame " + words[1] + ", comes before frame " +
                            std::to_string(lastFrame_));
            endFrame_ = frames;
            // Reads on instead of returning: nextLine still has to pick up the state line, and an
            // event after the end has to be reported.
            continue;
        }
        if (endFrame_) return fail("an event after the end");
        std::string reason;
        if (!parseEvent(words, event, reason)) return fail(reason);
        if (event.frame < lastFrame_)
            return fail("frame " + std::to_string(event.frame) + " comes after frame " +
                        std::to_string(lastFrame_));
        lastFrame_ = event.frame;
        return true;
    }
    return false;
}

}  // namespace replay
