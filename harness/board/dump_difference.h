#pragma once

#include <string>
#include <vector>

#include "harness/board/board_state.h"

// Two dumps compared value by value, for the golden runs and the replays.
namespace sim {

// One line per value that differs, by its path in the dump: "/cells/3/4/type: 2 recorded, 5 now".
void listDifferences(const Json& recorded, const Json& now, const std::string& path,
                     std::vector<std::string>& lines);
// The first `shown` of those lines, indented, and how many more there are.
std::string describeDifferences(const Json& recorded, const Json& now, size_t shown);

}  // namespace sim
