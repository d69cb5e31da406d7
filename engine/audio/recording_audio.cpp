/*
 * Notes each audio request as a line of text, tracks the music and effect state, and passes the
 * request on to player_ if there is one. The state follows the requests rather than player_, so it
 * is the same without one. Requests that change nothing, such as a pause without music, are noted
 * and passed on too.
 */
#include "engine/audio/recording_audio.h"

#include <cstdio>

namespace engine {

namespace {
const char* loopWord(bool loop) {
    return loop ? "loop" : "once";
}
}  // namespace

void RecordingAudio::record(std::string line) {
    // Without keepRecord_ the list stays empty however long the game runs, while the state is
    // still tracked.
    if (keepRecord_) calls_.push_back(std::move(line));
}

void RecordingAudio::preloadMusic(const std::string& path) {
    record("preloadMusic " + path);
    if (player_) player_->preloadMusic(path);
}

void RecordingAudio::playMusic(const std::string& path, bool loop) {
    musicState_ = MusicState::Playing;
    musicPath_ = path;
    record("playMusic " + path + " " + loopWord(loop));
    if (player_) player_->playMusic(path, loop);
}

void RecordingAudio::pauseMusic() {
    if (musicState_ == MusicState::Playing) musicState_ = MusicState::Paused;
    record("pauseMusic");
    if (player_) player_->pauseMusic();
}

void RecordingAudio::resumeMusic() {
    // Only paused music resumes; after stopMusic() the state stays None.
    if (musicState_ == MusicState::Paused) musicState_ = MusicState::Playing;
    record("resumeMusic");
    if (player_) player_->resumeMusic();
}

void RecordingAudio::stopMusic() {
    musicState_ = MusicState::None;
    musicPath_.clear();
    record("stopMusic");
    if (player_) player_->stopMusic();
}

void RecordingAudio::preloadEffect(const std::string& path) {
    record("preloadEffect " + path);
    if (player_) player_->preloadEffect(path);
}

int RecordingAudio::playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) {
    char parameters[96];
    // %g drops trailing zeros, so the defaults read " pitch=1 pan=0 gain=1".
    std::snprintf(parameters, sizeof parameters, " pitch=%g pan=%g gain=%g", pitch, pan, gain);
    record("playEffect " + path + " " + loopWord(loop) + parameters);
    if (player_) player_->playEffect(path, loop, pitch, pan, gain);
    // The id comes from this object's own counter and not from player_, so it does not depend on
    // whether one is attached.
    return ++lastEffectId_;
}

void RecordingAudio::pauseAllEffects() {
    effectsPaused_ = true;
    record("pauseAllEffects");
    if (player_) player_->pauseAllEffects();
}

void RecordingAudio::resumeAllEffects() {
    effectsPaused_ = false;
    record("resumeAllEffects");
    if (player_) player_->resumeAllEffects();
}

void RecordingAudio::stopAllEffects() {
    // Stopping also ends the pause.
    effectsPaused_ = false;
    record("stopAllEffects");
    if (player_) player_->stopAllEffects();
}

}  // namespace engine
