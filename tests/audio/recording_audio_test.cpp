/*
 * Drives the recording player through the general AudioEngine interface and reads back what it
 * noted through the recorder itself. One test walks a single player through a table of calls in
 * which each step starts from the state the previous one left, so the order of the rows matters.
 * Another compares the complete text log, default parameters included. The last replaces the
 * process-wide player and then restores the default one by installing nullptr.
 */
#include "engine/audio/recording_audio.h"

#include <gtest/gtest.h>

#include <functional>

using engine::AudioEngine;
using engine::RecordingAudio;

TEST(RecordingAudio, MusicStateFollowsTheCalls) {
    RecordingAudio recorder;
    AudioEngine& audio = recorder;
    // One call and whether music must be playing right after it. The failure message counts steps
    // from 0.
    struct Step {
        std::function<void()> call;
        bool playing;
    };
    const Step steps[] = {
        {[&] { audio.resumeMusic(); }, false},  // nothing started yet
        {[&] { audio.playMusic("ogg/1_home_sound.ogg", true); }, true},
        {[&] { audio.pauseMusic(); }, false},
        {[&] { audio.resumeMusic(); }, true},
        {[&] { audio.playMusic("ogg/2_game_sound.ogg", true); }, true},
        {[&] { audio.stopMusic(); }, false},
        {[&] { audio.resumeMusic(); }, false},  // a stopped music does not come back
        {[&] { audio.pauseMusic(); }, false},
    };
    for (size_t i = 0; i < std::size(steps); ++i) {
        steps[i].call();
        EXPECT_EQ(audio.isMusicPlaying(), steps[i].playing) << "after step " << i;
    }
}

TEST(RecordingAudio, RecordsEveryCallWithItsParameters) {
    RecordingAudio recorder;
    AudioEngine& audio = recorder;
    audio.preloadMusic("ogg/1_home_sound.ogg");
    audio.playMusic("ogg/1_home_sound.ogg", false);
    audio.preloadEffect("ogg/3_btn_click.ogg");
    // Played with the defaults, which the log spells out as once, pitch 1, pan 0 and gain 1. Each
    // play returns its own id.
    int first = audio.playEffect("ogg/3_btn_click.ogg");
    int second = audio.playEffect("ogg/9_destroy_line.ogg", true, 1.5f, -0.25f, 0.5f);
    audio.pauseAllEffects();
    EXPECT_TRUE(recorder.effectsPaused());
    audio.resumeAllEffects();
    audio.stopAllEffects();

    EXPECT_NE(first, second);
    EXPECT_EQ(recorder.musicPath(), "ogg/1_home_sound.ogg");
    // Compared as a whole, so order and number format count too. The effectsPaused query between
    // the calls leaves no line.
    EXPECT_EQ(recorder.calls(), (std::vector<std::string>{
                                    "preloadMusic ogg/1_home_sound.ogg",
                                    "playMusic ogg/1_home_sound.ogg once",
                                    "preloadEffect ogg/3_btn_click.ogg",
                                    "playEffect ogg/3_btn_click.ogg once pitch=1 pan=0 gain=1",
                                    "playEffect ogg/9_destroy_line.ogg loop pitch=1.5 pan=-0.25 gain=0.5",
                                    "pauseAllEffects",
                                    "resumeAllEffects",
                                    "stopAllEffects",
                                }));
}

TEST(RecordingAudio, ProcessWidePlayerCanBeReplacedAndRestored) {
    auto owned = std::make_unique<RecordingAudio>();
    // Taken before the move, because ownership then passes to the engine.
    RecordingAudio* installed = owned.get();
    engine::setAudio(std::move(owned));
    engine::audio().playMusic("ogg/1_home_sound.ogg", true);
    EXPECT_EQ(installed->calls().size(), 1u);

    engine::setAudio(nullptr);
    AudioEngine& silent = engine::audio();
    // From here on the pointer serves only as an address to compare; the player it named was given
    // away and has been replaced.
    EXPECT_NE(&silent, installed);
    EXPECT_FALSE(silent.isMusicPlaying());
    silent.playMusic("ogg/1_home_sound.ogg", true);
    EXPECT_TRUE(silent.isMusicPlaying());
    // The default player follows the music state but keeps no list of calls. The cast to a
    // reference throws if it is of another type.
    EXPECT_TRUE(dynamic_cast<RecordingAudio&>(silent).calls().empty());
}
