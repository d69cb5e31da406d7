// The simulator's script: one command a line, "#" starts a comment.
#include <istream>
#include <ostream>

#include "engine/base/utf8.h"
#include "engine/files/line_reader.h"
#include "harness/board/script_lines.h"
#include "harness/board/simulator.h"

namespace sim {

// One faulty line sets the status for good, but the lines after it still run.
int runLines(std::istream& script, std::ostream& err, const LineRunner& runLine) {
    int status = 0;
    int lineNumber = 0;
    std::string line;
    for (engine::LineRead read; (read = engine::readLine(script, line)) != engine::LineRead::End;) {
        ++lineNumber;
        // An overlong line ends the run at once, unlike a line that cannot be understood.
        if (read == engine::LineRead::TooLong) {
            err << "line " << lineNumber << ": longer than " << engine::kLongestLine
                << " bytes; the rest of the script is not read\n";
            return 2;
        }
        std::string error;
        if (!runLine(line, error)) {
            // The reason can quote the script's own text, so it goes through printable() first.
            err << "line " << lineNumber << ": " << engine::printable(error) << "\n";
            status = 2;
        }
    }
    return status;
}

int Simulator::runScript(std::istream& script, std::ostream& out, std::ostream& err) {
    return runLines(script, err,
                    [&](const std::string& line, std::string& error) { return runLine(line, out, error); });
}

bool Simulator::runLine(const std::string& line, std::ostream& out, std::string& error) {
    std::vector<std::string> words = wordsOf(line);
    // Blank lines and lines with only a comment succeed without doing anything.
    if (words.empty()) return true;
    const std::string& command = words[0];
    size_t arguments = words.size() - 1;
    int row = 0, column = 0;
    // Both lambdas index words[1] and words[2], so the argument count has to be tested before they
    // are called.
    auto cellArguments = [&] { return parseNumber(words[1], row) && parseNumber(words[2], column); };
    auto noPiece = [&] {
        error = "no piece at row " + words[1] + " column " + words[2];
        return false;
    };

    // A known command with bad arguments fails its condition and falls through to the "cannot
    // read" error at the end.
    if (command == "swap" && arguments == 3 && cellArguments() && directionOf(words[3]) != DRAG_NONE) {
        return swap(row, column, directionOf(words[3])) || noPiece();
    }
    if (command == "touch" && arguments == 2 && cellArguments()) return touch(row, column) || noPiece();
    int propId = 0;
    if (command == "prop" && arguments == 1 && parseNumber(words[1], propId)) {
        prop(propId);
        return true;
    }
    double seconds = 0;
    // `seconds >= 0` also turns away "nan", which parses as a number.
    if (command == "wait" && arguments == 1 && parseNumber(words[1], seconds) && seconds >= 0) {
        wait(seconds);
        return true;
    }
    if (command == "settle" && arguments <= 1) {
        seconds = kDefaultSettleSeconds;
        if (arguments == 0 || (parseNumber(words[1], seconds) && seconds >= 0)) {
            // Running out of time is not a faulty line: settle()'s result is dropped, and a
            // following dump shows where the board stands.
            settle(seconds);
            return true;
        }
    }
    if (command == "dump" && arguments == 0) {
        // Each dump takes the reports gathered so far, so the next one lists only newer ones.
        // Without an indent argument the JSON stays on one line.
        out << dump().dump() << "\n";
        return true;
    }
    error = "cannot read \"" + line + "\"";
    return false;
}

}  // namespace sim
