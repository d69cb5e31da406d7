#pragma once

#include <optional>

#include "harness/game/app_driver.h"
#include "harness/replay/replay_format.h"

// The app driver's inputs as a replay's events, and back.
namespace replay {

Event eventOf(const sim::Input& input);
// Nothing for the events that are not inputs (frame times, seeds, dumps).
std::optional<sim::Input> inputOf(const Event& event);

}  // namespace replay
