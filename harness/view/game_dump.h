#pragma once

#include <cstdint>

#include "engine/audio/recording_audio.h"
#include "harness/board/board_state.h"
#include "harness/view/scripted_host.h"

namespace sim {

// The whole game's state as one JSON object (docs/simulator.md, "The game's dump"), whoever runs
// it: its time (to the millisecond) and frames, and the host and the audio player whose calls it
// lists and takes since the last dump.
Json dumpGame(double time, uint64_t frames, ScriptedHost& host, engine::RecordingAudio& audio);

}  // namespace sim
