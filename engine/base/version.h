#pragma once

namespace engine {

// The build's version, the project's own ("0.1.0"): what `--version` prints and what a replay is
// stamped with.
const char* version();

}  // namespace engine
