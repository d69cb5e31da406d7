/*
 * Holds the one audio player of the process, created silent on first use. Installing or taking a
 * player never leaves the place empty, so audio() can return a reference.
 */
#include "engine/audio/audio_engine.h"

#include <utility>

#include "engine/audio/recording_audio.h"

namespace engine {

namespace {
std::unique_ptr<AudioEngine>& currentPlayer() {
    static std::unique_ptr<AudioEngine> player = std::make_unique<RecordingAudio>(false);
    return player;
}
}  // namespace

AudioEngine& audio() {
    return *currentPlayer();
}

std::unique_ptr<AudioEngine> takeAudio() {
    return std::exchange(currentPlayer(), std::make_unique<RecordingAudio>(false));
}

void setAudio(std::unique_ptr<AudioEngine> player) {
    // The previous player is destroyed here, so references to it from audio() end with it.
    currentPlayer() = player ? std::move(player) : std::make_unique<RecordingAudio>(false);
}

}  // namespace engine
