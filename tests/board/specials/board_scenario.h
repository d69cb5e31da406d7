#pragma once

// A preset board for the specials' scenarios: fillers of colours 4 to 6 laid so that no line of
// three forms, even when a swap moves one of them, with the pieces of a scenario placed on it by
// board coordinates (row 0 at the bottom).

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/level/level_gids.h"
#include "tests/board/board_test_access.h"
#include "tests/board/level_fixture.h"

namespace scenario {

constexpr int kFirstFiller = 4;
constexpr double kSwapSeconds = 0.2;

struct Piece {
    int row, column, gid;
    bool locked = false;
    int glassLayers = 0;
};

class Board {
public:
    Board(int rows, int columns, const std::vector<Piece>& pieces,
          std::map<std::string, std::string> properties = {})
        : rows_(rows) {
        fixture::Grid grid(rows, std::vector<int>(columns));
        for (int y = 0; y < rows; ++y) {
            for (int x = 0; x < columns; ++x) grid[y][x] = kFirstFiller + (x + 2 * y) % 3;
        }
        fixture::Grid locks(rows, std::vector<int>(columns)), glass = locks;
        for (const Piece& piece : pieces) {
            int y = rows - 1 - piece.row;
            grid[y][piece.column] = piece.gid;
            if (piece.locked) locks[y][piece.column] = gid::kLock;
            if (piece.glassLayers) glass[y][piece.column] = gid::glass(piece.glassLayers);
        }
        properties.emplace("moves", "20");
        properties.emplace("row", std::to_string(rows));
        fixture::Level level = fixture::presetLevel(grid, std::move(properties));
        level.layers["lock"] = locks;
        level.layers["glass"] = glass;
        simulator_ = std::make_unique<sim::Simulator>(fixture::options(fixture::write(level)));
        if (!simulator_->ok()) return;
        simulator_->start();
        simulator_->settle();
    }

    sim::Simulator& simulator() { return *simulator_; }
    LayerBoard& board() { return simulator_->board(); }
    ElementsCell* at(int row, int column) { return board().safeGetCell(row, column, true); }

    // The player's swap through the touch path, waited for until it has landed: the grid is
    // exchanged and the board has answered.
    void swap(int row, int column, int direction) {
        ASSERT_TRUE(simulator_->swap(row, column, direction));
        simulator_->wait(kSwapSeconds);
    }

    // The cascade check the board runs when it settles.
    void clearMatches() { BoardTestAccess::removeAll(board()); }
    void wait(double seconds) { simulator_->wait(seconds); }
    bool settle() { return simulator_->settle(); }

    // The board's reports since the last call.
    sim::Json reports() { return simulator_->dump()["reports"]; }
    int countReports(const std::string& name) {
        int count = 0;
        for (const sim::Json& report : reports()) count += report["name"] == name;
        return count;
    }

    // Rows of types, the top row first (as a level file is drawn); 0 for an empty cell.
    std::vector<std::vector<int>> types() {
        std::vector<std::vector<int>> grid;
        for (int row = rows_ - 1; row >= 0; --row) {
            std::vector<int> line;
            for (int column = 0; column < board().columns(); ++column) {
                ElementsCell* piece = at(row, column);
                line.push_back(piece ? piece->eleType : 0);
            }
            grid.push_back(line);
        }
        return grid;
    }
    int emptyCells() {
        int empty = 0;
        for (const auto& line : types()) {
            for (int type : line) empty += type == 0;
        }
        return empty;
    }

private:
    int rows_;
    std::unique_ptr<sim::Simulator> simulator_;
};

}  // namespace scenario
