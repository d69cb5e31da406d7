#pragma once

#include <SDL.h>
#include <SDL_mixer.h>

#include <map>
#include <memory>
#include <string>

#include "engine/audio/audio_engine.h"

namespace engine {

// The audio player on SDL_mixer: one music stream and up to 32 effects at a time, each with its
// own pan and gain. Pitch is not supported: effects always play at their recorded pitch.
// A file that is missing or unreadable gets one log line and plays as silence.
class SdlAudio : public AudioEngine {
public:
    // Opens the audio device; nullptr with a log line when there is none.
    static std::unique_ptr<SdlAudio> open();
    ~SdlAudio() override;

    void preloadMusic(const std::string& path) override { music(path); }
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override { Mix_PauseMusic(); }
    void resumeMusic() override { Mix_ResumeMusic(); }
    void stopMusic() override { Mix_HaltMusic(); }
    bool isMusicPlaying() const override { return Mix_PlayingMusic() && !Mix_PausedMusic(); }

    void preloadEffect(const std::string& path) override { effect(path); }
    // The id is the mixer channel, or -1 when nothing plays.
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override { Mix_Pause(-1); }
    void resumeAllEffects() override { Mix_Resume(-1); }
    void stopAllEffects() override { Mix_HaltChannel(-1); }

private:
    SdlAudio() = default;
    // Loaded once; nullptr when the file is missing or unreadable.
    Mix_Music* music(const std::string& path);
    Mix_Chunk* effect(const std::string& path);

    std::map<std::string, Mix_Music*> music_;
    std::map<std::string, Mix_Chunk*> effects_;
};

}  // namespace engine
