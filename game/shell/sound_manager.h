#pragma once

#include <string>

class UserData;

// The one way the game plays music and sound effects: the player's music and sound switches (kept
// in the profile) stand in front of the engine's audio player. It keeps no state of its own.
class SoundManager {
public:
    static SoundManager& getInstance();
    explicit SoundManager(UserData& profile) : profile_(profile) {}

    void preloadBackgroundMusic(const std::string& path);
    void preloadEffect(const std::string& path);

    // Starts the music, and pauses it at once when music is switched off, so that switching it on
    // later resumes this music.
    void playBackgroundMuisc(const std::string& path, bool loop);
    // Pauses (never stops) the music, so that resuming continues where it was.
    void stopBackgroundMusic();
    void resumeBackgroundMusic();
    void updateBackgroundMusicStatus();

    // With sound switched off, plays nothing and pauses whatever still sounds.
    void playEffect(const std::string& path, bool loop = false);
    void stopEffect();
    void resumeEffect();
    void updateEffectStatus();

    // The player's switches of the settings and pause dialogs: flipped in the profile and in
    // effect at once; true when now on.
    bool switchMusic();
    bool switchEffects();

private:
    UserData& profile_;
};
