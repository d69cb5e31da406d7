#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_engine.h"

namespace engine {

// Plays nothing, keeps the state a real player would report and writes one line per call,
// for example "playMusic ogg/1_home_sound.ogg loop" or "playEffect ogg/3_btn_click.ogg once
// pitch=1 pan=0 gain=1". Music that was started stays playing until paused or stopped.
//
// Given a player, it plays through it as well, and still answers from its own state: a replay in
// the window is heard and keeps the same record as the headless game.
class RecordingAudio : public AudioEngine {
public:
    explicit RecordingAudio(bool keepRecord = true, std::unique_ptr<AudioEngine> player = nullptr)
        : keepRecord_(keepRecord), player_(std::move(player)) {}

    void preloadMusic(const std::string& path) override;
    void playMusic(const std::string& path, bool loop) override;
    void pauseMusic() override;
    void resumeMusic() override;
    void stopMusic() override;
    bool isMusicPlaying() const override { return musicState_ == MusicState::Playing; }

    void preloadEffect(const std::string& path) override;
    int playEffect(const std::string& path, bool loop, float pitch, float pan, float gain) override;
    void pauseAllEffects() override;
    void resumeAllEffects() override;
    void stopAllEffects() override;

    // From now on it plays through `player` too (nullptr: through none).
    void setPlayer(std::unique_ptr<AudioEngine> player) { player_ = std::move(player); }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    // The music last started, empty once stopped.
    const std::string& musicPath() const { return musicPath_; }
    bool effectsPaused() const { return effectsPaused_; }

private:
    enum class MusicState { None, Playing, Paused };
    void record(std::string line);

    bool keepRecord_;
    std::unique_ptr<AudioEngine> player_;
    std::vector<std::string> calls_;
    MusicState musicState_ = MusicState::None;
    std::string musicPath_;
    bool effectsPaused_ = false;
    int lastEffectId_ = 0;
};

}  // namespace engine
