#pragma once

// A started board over a fixture level, with the questions the play tests ask of it.

#include <string>
#include <vector>

#include "game/level/level_gids.h"
#include "tests/board/level_fixture.h"

namespace play {

class Board {
public:
    // Starts the board and lets its intro end.
    explicit Board(const fixture::Level& level, const std::string& name = "level.tmx")
        : Board(fixture::options(fixture::write(level, name))) {}
    explicit Board(const sim::Options& options) : sim(options) {
        EXPECT_TRUE(sim.ok());
        if (!sim.ok()) return;
        sim.start();
        sim.settle();
    }

    LayerBoard& board() { return sim.board(); }
    ElementsCell* at(int row, int column) { return board().safeGetCell(row, column, true); }
    int type(int row, int column) {
        ElementsCell* piece = at(row, column);
        return piece ? piece->eleType : ELE_NONE;
    }
    void frames(int count) {
        for (int i = 0; i < count; ++i) sim.backend().step();
    }
    // Steps until `done` holds, for at most `seconds`; false when it never did.
    template <typename Done>
    bool stepUntil(Done done, double seconds = 10) {
        for (int frame = 0; frame < seconds * 60; ++frame) {
            if (done()) return true;
            sim.backend().step();
        }
        return done();
    }
    // The names of the reports since the last call.
    std::vector<std::string> reports() {
        std::vector<std::string> names;
        sim::Json dump = sim.dump();
        for (const auto& report : dump["reports"]) names.push_back(report["name"]);
        return names;
    }
    // The reports since the last call, as "name(arg,arg)".
    std::vector<std::string> reportsWithArgs() {
        std::vector<std::string> lines;
        sim::Json dump = sim.dump();
        for (const auto& report : dump["reports"]) {
            std::string line = report["name"].get<std::string>() + "(";
            for (size_t i = 0; i < report["args"].size(); ++i)
                line += (i ? "," : "") + report["args"][i].dump();
            lines.push_back(line + ")");
        }
        return lines;
    }
    // Swaps the first pair of the window, bottom row first, that makes a match; false when
    // there is none or the swap did not start.
    bool swapAnyMatchingPair() {
        for (const SwapOption& swap : board().legalSwaps()) {
            if (swap.kind != SwapOption::Match) continue;
            ElementsCell* dragged = at(swap.row, swap.column);
            sim.swap(swap.row, swap.column, swap.direction);
            frames(1);
            return dragged->numberOfRunningActions() > 0;
        }
        return false;
    }
    int piecesInAction() {
        int count = 0;
        for (const auto& piece : board().cells()) count += piece && piece->numberOfRunningActions() > 0;
        return count;
    }

    sim::Simulator sim;
};

inline int count(const std::vector<std::string>& names, const std::string& name) {
    int n = 0;
    for (const std::string& each : names) n += each == name;
    return n;
}

}  // namespace play
