// The SDL_mixer player on SDL's dummy audio device.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <vector>

#include "engine/backend/sdl/sdl_audio.h"
#include "engine/scene/director.h"
#include "support/log_capture.h"
#include "support/temp_folder.h"

using namespace engine;

namespace {

// A second of a quiet 440 Hz square wave, 16-bit mono WAV (SDL_mixer plays WAV as it plays OGG).
void writeTone(const std::filesystem::path& file) {
    constexpr uint32_t kRate = 22050;
    std::vector<int16_t> samples(kRate);
    for (size_t i = 0; i < samples.size(); ++i) samples[i] = (i / 25) % 2 ? 2000 : -2000;
    auto u32 = [](uint32_t v) { return std::string(reinterpret_cast<const char*>(&v), 4); };
    auto u16 = [](uint16_t v) { return std::string(reinterpret_cast<const char*>(&v), 2); };
    uint32_t bytes = static_cast<uint32_t>(samples.size() * 2);
    std::ofstream out(file, std::ios::binary);
    out << "RIFF" << u32(36 + bytes) << "WAVEfmt " << u32(16) << u16(1) << u16(1) << u32(kRate)
        << u32(kRate * 2) << u16(2) << u16(16) << "data" << u32(bytes);
    out.write(reinterpret_cast<const char*>(samples.data()), bytes);
}

class SdlAudioTest : public ::testing::Test {
protected:
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        writeTone(folder.path() / "tone.wav");
        Director::instance().reset();
        Director::instance().fileUtils().setAssetRoot(folder.path().string());
        player = SdlAudio::open();
        ASSERT_TRUE(player);
        // SDL_mixer marks a paused channel with the time of the pause, so a pause in SDL's very
        // first millisecond (time 0) does not take: a test is that fast, the game never is.
        while (SDL_GetTicks() == 0) SDL_Delay(1);
    }
    void TearDown() override { Director::instance().reset(); }

    TempFolder folder;
    std::unique_ptr<SdlAudio> player;
};

TEST_F(SdlAudioTest, TheMusicChannelPlaysPausesResumesAndStops) {
    player->playMusic("tone.wav", true);
    EXPECT_TRUE(player->isMusicPlaying());
    player->pauseMusic();
    EXPECT_FALSE(player->isMusicPlaying());
    player->resumeMusic();
    EXPECT_TRUE(player->isMusicPlaying());
    player->stopMusic();
    EXPECT_FALSE(player->isMusicPlaying());
}

TEST_F(SdlAudioTest, EffectsPlayWithPanAndGainOnChannelsOfTheirOwn) {
    int first = player->playEffect("tone.wav", false, 1, -1, 0.5f);
    int second = player->playEffect("tone.wav", true, 1.5f, 0.3f, 1);
    EXPECT_GE(first, 0);
    EXPECT_GE(second, 0);
    EXPECT_NE(first, second);
    EXPECT_EQ(Mix_Volume(first, -1), MIX_MAX_VOLUME / 2);
    player->pauseAllEffects();
    EXPECT_EQ(Mix_Paused(-1), 2);
    player->resumeAllEffects();
    player->stopAllEffects();
    EXPECT_EQ(Mix_Playing(-1), 0);
}

TEST_F(SdlAudioTest, AMissingSoundIsOneLogLineAndSilence) {
    LogCapture log;
    player->preloadEffect("ogg/missing.ogg");
    EXPECT_EQ(player->playEffect("ogg/missing.ogg", false, 1, 0, 1), -1);
    player->playMusic("ogg/missing_music.ogg", true);
    player->playMusic("ogg/missing_music.ogg", true);
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_EQ(log.lines, (std::vector<std::string>{"missing file: ogg/missing.ogg",
                                                   "missing file: ogg/missing_music.ogg"}));
}

}  // namespace
