#pragma once

#include <cstdint>
#include <nlohmann/json.hpp>
#include <optional>

#include "game/board/layer_board.h"
#include "game/profile/profile_folder.h"

// A board seen from outside, and what every headless run starts from: what the simulator, the
// whole-game driver and a replay's player share below them.
namespace sim {

using Json = nlohmann::ordered_json;

// The profile folders of runs (game/profile/profile_folder.h), under the harness's names too.
using ::openProfileStore;
using ::TemporaryProfile;
// Every run starts from the random state of a fresh process, with the replay seed given.
void resetRandom(std::optional<uint32_t> seed);

// Idle: the player could swap now and nothing is still on its way (the board's state is idle,
// and no piece, map or board action runs).
bool isBoardIdle(const LayerBoard& board);
// Where the piece at the cell is drawn, in design coordinates.
engine::Vec2 cellInWorld(const LayerBoard& board, int row, int column);
// Arms an in-game prop as the play scene does; 0 disarms.
void armProp(LayerBoard& board, int propId);
// The board's state: everything of the dump but the time, the end and the reports.
Json boardState(const LayerBoard& board);

}  // namespace sim
