#pragma once

#include <optional>

#include "harness/replay/replay_format.h"
#include "harness/view/input.h"

// The inputs from outside the game (harness/view/input.h) as a replay's events, and back.
namespace replay {

Event eventOf(const sim::Input& input);
// Nothing for the events that are not inputs (frame times, seeds, dumps).
std::optional<sim::Input> inputOf(const Event& event);

}  // namespace replay
