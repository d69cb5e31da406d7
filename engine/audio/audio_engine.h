#pragma once

#include <memory>
#include <string>

namespace engine {

// What the game asks of an audio player: one music channel and any number of effects.
// Paths are asset paths such as "ogg/3_btn_click.ogg".
class AudioEngine {
public:
    virtual ~AudioEngine() = default;

    virtual void preloadMusic(const std::string& path) = 0;
    // Replaces whatever music was playing or paused.
    virtual void playMusic(const std::string& path, bool loop) = 0;
    // Pause and resume keep the position; stop forgets the music.
    virtual void pauseMusic() = 0;
    virtual void resumeMusic() = 0;
    virtual void stopMusic() = 0;
    virtual bool isMusicPlaying() const = 0;

    virtual void preloadEffect(const std::string& path) = 0;
    // Returns an id for the sound started; pitch 1 is the recorded pitch, pan runs from -1 (left)
    // to 1 (right), gain from 0 to 1.
    virtual int playEffect(const std::string& path, bool loop = false, float pitch = 1.0f, float pan = 0.0f,
                           float gain = 1.0f) = 0;
    virtual void pauseAllEffects() = 0;
    virtual void resumeAllEffects() = 0;
    virtual void stopAllEffects() = 0;
};

// The process-wide player. Until a backend installs its own it is a silent RecordingAudio that
// keeps no record.
AudioEngine& audio();
// Installs the player that audio() returns from now on; nullptr restores the silent one.
void setAudio(std::unique_ptr<AudioEngine> player);
// The installed player, handed over; the silent one takes its place.
std::unique_ptr<AudioEngine> takeAudio();

}  // namespace engine
