/*
 * Passes sound requests to the engine's audio player, guided by the profile's music and sound
 * switches. Music is started even when switched off and then paused, while an effect is not
 * started at all. The switch methods change the profile first and then call the matching update
 * method, which reads the new value and pauses or resumes.
 */
#include "game/shell/sound_manager.h"

#include "engine/audio/audio_engine.h"
#include "game/profile/user_data.h"

SoundManager& SoundManager::getInstance() {
    static SoundManager instance(UserData::getInstance());
    return instance;
}

void SoundManager::preloadBackgroundMusic(const std::string& path) {
    engine::audio().preloadMusic(path);
}

void SoundManager::preloadEffect(const std::string& path) {
    engine::audio().preloadEffect(path);
}

void SoundManager::playBackgroundMuisc(const std::string& path, bool loop) {
    engine::audio().playMusic(path, loop);
    if (profile_.getMusicIsOff()) engine::audio().pauseMusic();
}

void SoundManager::stopBackgroundMusic() {
    engine::audio().pauseMusic();
}

// Does not consult the player's switch; updateBackgroundMusicStatus does.
void SoundManager::resumeBackgroundMusic() {
    engine::audio().resumeMusic();
}

void SoundManager::updateBackgroundMusicStatus() {
    // Music is paused when it plays and resumed when it does not, so a repeated call with the same
    // switch asks for nothing new.
    bool playing = engine::audio().isMusicPlaying();
    if (profile_.getMusicIsOff() && playing) engine::audio().pauseMusic();
    if (!profile_.getMusicIsOff() && !playing) engine::audio().resumeMusic();
}

void SoundManager::playEffect(const std::string& path, bool loop) {
    if (profile_.getSoundIsOff()) {
        engine::audio().pauseAllEffects();
        return;
    }
    engine::audio().playEffect(path, loop, 1.0f, 0.0f, 1.0f);
}

void SoundManager::stopEffect() {
    engine::audio().pauseAllEffects();
}

void SoundManager::resumeEffect() {
    engine::audio().resumeAllEffects();
}

void SoundManager::updateEffectStatus() {
    if (profile_.getSoundIsOff()) {
        engine::audio().pauseAllEffects();
    } else {
        engine::audio().resumeAllEffects();
    }
}

bool SoundManager::switchMusic() {
    profile_.setMusicOff(!profile_.getMusicIsOff());
    updateBackgroundMusicStatus();
    return !profile_.getMusicIsOff();
}

bool SoundManager::switchEffects() {
    profile_.setSoundOff(!profile_.getSoundIsOff());
    updateEffectStatus();
    return !profile_.getSoundIsOff();
}
