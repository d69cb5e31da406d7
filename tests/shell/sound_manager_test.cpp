/*
 * Checks that the sound manager obeys the profile's music and sound switches. A recording player
 * stands in for the engine's audio and lists the calls it gets, so tests can compare exactly what
 * was asked of it. Changing a switch is followed by an update call, which makes the manager apply
 * the new setting to the player.
 */
#include "game/shell/sound_manager.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/recording_audio.h"
#include "engine/settings/settings_store.h"
#include "game/profile/user_data.h"
#include "tests/support/temp_folder.h"

namespace {

class SoundManagerTest : public testing::Test {
protected:
    SoundManagerTest() {
        auto recording = std::make_unique<engine::RecordingAudio>();
        // The raw pointer is taken before the move, as the unique pointer is empty afterwards.
        player = recording.get();
        engine::setAudio(std::move(recording));
    }
    // Runs before the members are destroyed, so the engine drops the recorder while the profile
    // and store still exist.
    ~SoundManagerTest() override { engine::setAudio(nullptr); }

    std::vector<std::string> callsSince(size_t first) const {
        return {player->calls().begin() + static_cast<long>(first), player->calls().end()};
    }

    TempFolder folder;
    // Store, profile and manager are each built from the member before, so this order of
    // declaration must stay.
    engine::SettingsStore store{folder.path()};
    UserData profile{store};
    SoundManager sound{profile};
    engine::RecordingAudio* player = nullptr;
};

TEST_F(SoundManagerTest, MusicStartedWhileSwitchedOffResumesWhenSwitchedOn) {
    profile.setMusicOff(true);
    sound.playBackgroundMuisc("ogg/1_home_sound.ogg", true);
    EXPECT_FALSE(player->isMusicPlaying());
    // The path reaches the player even with music off, which is what lets the later update start
    // it.
    EXPECT_EQ(player->musicPath(), "ogg/1_home_sound.ogg");

    profile.setMusicOff(false);
    sound.updateBackgroundMusicStatus();
    EXPECT_TRUE(player->isMusicPlaying());

    size_t before = player->calls().size();
    sound.updateBackgroundMusicStatus();
    EXPECT_TRUE(callsSince(before).empty()) << "music already playing is not restarted";
}

TEST_F(SoundManagerTest, EffectsWithSoundOffPlayNothingAndPauseWhatSounds) {
    profile.setSoundOff(true);
    size_t before = player->calls().size();
    sound.playEffect("ogg/3_btn_click.ogg");
    EXPECT_EQ(callsSince(before), std::vector<std::string>{"pauseAllEffects"});
    EXPECT_TRUE(player->effectsPaused());

    profile.setSoundOff(false);
    sound.updateEffectStatus();
    EXPECT_FALSE(player->effectsPaused());
    // Counted afresh, because the update above may have added calls of its own.
    before = player->calls().size();
    sound.playEffect("ogg/3_btn_click.ogg");
    EXPECT_EQ(callsSince(before),
              std::vector<std::string>{"playEffect ogg/3_btn_click.ogg once pitch=1 pan=0 gain=1"});
}

TEST_F(SoundManagerTest, BackgroundPausesEverythingAndForegroundResumesOnlyWhatIsOn) {
    sound.playBackgroundMuisc("ogg/2_game_sound.ogg", true);
    profile.setSoundOff(true);
    sound.stopBackgroundMusic();
    sound.stopEffect();
    EXPECT_FALSE(player->isMusicPlaying());
    EXPECT_TRUE(player->effectsPaused());

    sound.updateBackgroundMusicStatus();
    sound.updateEffectStatus();
    EXPECT_TRUE(player->isMusicPlaying());
    // Sound was switched off and music was not, so the same two updates bring back only the music.
    EXPECT_TRUE(player->effectsPaused());
}

}  // namespace
