/*
 * Plays music and effects through SDL_mixer, loading each sound on first use and keeping it until
 * the player is destroyed. Preloading and playing go through the same two maps, so a preloaded
 * path costs only a lookup when it is played. Effects take whichever mixer channel is free, then
 * get their own volume and pan.
 */
#include "engine/backend/sdl/sdl_audio.h"

#include <algorithm>
#include <cmath>

#include "engine/base/log.h"
#include "engine/scene/director.h"

namespace engine {

namespace {

constexpr int kEffectChannels = 32;

// Loaded once per path; nullptr, remembered so that it is logged once, when the file is missing
// (the file lookup logs that) or unreadable.
template <class Sound, class Load>
Sound* loadOnce(std::map<std::string, Sound*>& loaded, const std::string& path, Load load) {
    if (auto found = loaded.find(path); found != loaded.end()) return found->second;
    Sound* sound = nullptr;
    if (std::optional<std::string> file = Director::instance().fileUtils().fullPath(path)) {
        sound = load(file->c_str());
        if (!sound) log("unreadable sound %s: %s", path.c_str(), Mix_GetError());
    }
    return loaded[path] = sound;
}

// Mix_SetPanning takes a volume per side; the centre plays both at full volume.
void setPan(int channel, float pan) {
    pan = std::clamp(pan, -1.0f, 1.0f);
    // Only the side away from the sound is turned down: pan 0.5 gives left 128 and right 255, pan
    // -1 gives left 255 and right 0.
    auto left = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 - pan)));
    auto right = static_cast<Uint8>(std::lround(255 * std::min(1.0f, 1 + pan)));
    Mix_SetPanning(channel, left, right);
}

}  // namespace

std::unique_ptr<SdlAudio> SdlAudio::open() {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
        log("no audio: %s", SDL_GetError());
        return nullptr;
    }
    Mix_Init(MIX_INIT_OGG);
    if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
        log("no audio: %s", Mix_GetError());
        // Undoes the steps already taken, in reverse, so a failed open leaves the audio subsystem
        // reference released.
        Mix_Quit();
        SDL_QuitSubSystem(SDL_INIT_AUDIO);
        return nullptr;
    }
    Mix_AllocateChannels(kEffectChannels);
    return std::unique_ptr<SdlAudio>(new SdlAudio());
}

SdlAudio::~SdlAudio() {
    // Playback stops before the sounds are freed, and the sounds are freed before the device
    // closes. The maps can hold nullptr for files that did not load, which the free calls accept.
    Mix_HaltMusic();
    Mix_HaltChannel(-1);
    for (auto& [path, music] : music_) Mix_FreeMusic(music);
    for (auto& [path, chunk] : effects_) Mix_FreeChunk(chunk);
    Mix_CloseAudio();
    Mix_Quit();
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

Mix_Music* SdlAudio::music(const std::string& path) {
    return loadOnce(music_, path, Mix_LoadMUS);
}

Mix_Chunk* SdlAudio::effect(const std::string& path) {
    // The lambda works even where Mix_LoadWAV is a macro, which could not be passed by name.
    return loadOnce(effects_, path, [](const char* file) { return Mix_LoadWAV(file); });
}

void SdlAudio::playMusic(const std::string& path, bool loop) {
    // Halting first means that a file that cannot be loaded leaves silence, not the previous
    // track.
    Mix_HaltMusic();
    // The two mixer calls count differently: for music 1 means play once, while for a channel 0
    // means no repeats; -1 repeats forever in both.
    if (Mix_Music* m = music(path)) Mix_PlayMusic(m, loop ? -1 : 1);
}

int SdlAudio::playEffect(const std::string& path, bool loop, float /*pitch*/, float pan, float gain) {
    Mix_Chunk* chunk = effect(path);
    if (!chunk) return -1;
    int channel = Mix_PlayChannel(-1, chunk, loop ? -1 : 0);
    if (channel < 0) return -1;  // every channel busy: this one is dropped
    // A channel keeps the volume of its last effect, so it is set on every play, and only now is
    // the channel known. A gain of 0.5 gives 64 of 128.
    Mix_Volume(channel, static_cast<int>(std::lround(MIX_MAX_VOLUME * std::clamp(gain, 0.0f, 1.0f))));
    setPan(channel, pan);
    return channel;
}

}  // namespace engine
