/*
 * Shows the loading picture, has the sound manager preload the music and effects, and then moves
 * on to the home screen. init just measures and draws; the work starts in onEnter, which schedules
 * the update and preloads within the same call. update adds up frame time and, past the limit,
 * unschedules itself before it replaces the scene, so the home screen is built once.
 */
#include "game/shell/pre_load_scene.h"

#include "engine/scene/director.h"
#include "game/shell/loading_picture.h"
#include "game/shell/main_home_scene.h"
#include "game/shell/scene_of.h"
#include "game/shell/sound_manager.h"

namespace {

// The limit must be exceeded, not just reached: with frames of 0.04 s the switch comes on the
// third, at 0.12.
constexpr float kShownSeconds = 0.1f;

// The first track is the one MainHomeScene starts in its init, so it has been requested before it
// is played.
constexpr const char* kMusic[] = {"ogg/1_home_sound.ogg", "ogg/2_game_sound.ogg"};

// In the order the game has always loaded them, the shuffle sound twice included.
// clang-format off
constexpr const char* kEffects[] = {
    "ogg/3_btn_click.ogg",         "ogg/4_clear_normal.ogg",       "ogg/5_no_swap.ogg",
    "ogg/6_create_line.ogg",       "ogg/7_create_range.ogg",       "ogg/8_create_same.ogg",
    "ogg/9_destroy_line.ogg",      "ogg/10_destroy_range.ogg",     "ogg/11_same_normal.ogg",
    "ogg/12_same_line.ogg",        "ogg/13_same_bomb.ogg",         "ogg/14_same_same.ogg",
    "ogg/15_line_line.ogg",        "ogg/16_bomb_line.ogg",         "ogg/17_clear_iron.ogg",
    "ogg/18_clear_lock.ogg",       "ogg/19_clear_glass.ogg",       "ogg/20_clear_stone.ogg",
    "ogg/21_2_eye_stone.ogg",      "ogg/21_1_stone_bomb.ogg",      "ogg/22_hider_jump.ogg",
    "ogg/23_targets_arrived.ogg",  "ogg/24_2_words_great.ogg",     "ogg/24_1_words_good.ogg",
    "ogg/24_3_words_perfect.ogg",  "ogg/24_4_words_excellent.ogg", "ogg/24_5_words_amazing.ogg",
    "ogg/24_6_words_unbelievable.ogg", "ogg/25_game_win.ogg",      "ogg/26_1_starshow.ogg",
    "ogg/26_2_starshow.ogg",       "ogg/26_3_starshow.ogg",        "ogg/27_game_lose.ogg",
    "ogg/28_game_switch.ogg",      "ogg/30_game_buy_win.ogg",      "ogg/29_game_shuffle.ogg",
    "ogg/31_no_more_match.ogg",    "ogg/29_game_shuffle.ogg",      "ogg/24_7_words_bonus_time.ogg",
};
// clang-format on

}  // namespace

engine::RefPtr<engine::Scene> PreLoadScene::createScene() {
    return sceneOf<PreLoadScene>();
}

bool PreLoadScene::init() {
    engine::Size window = engine::Director::instance().winSize();
    W = window.width;
    H = window.height;
    addLoadingPicture(this);
    return true;
}

// The update waits for the entry: a screen built but replaced before it showed must not act.
void PreLoadScene::onEnter() {
    engine::Layer::onEnter();
    scheduleUpdate();
    SoundManager& sound = SoundManager::getInstance();
    for (const char* music : kMusic) sound.preloadBackgroundMusic(music);
    for (const char* effect : kEffects) sound.preloadEffect(effect);
}

void PreLoadScene::update(float dt) {
    elapsed_ += dt;
    if (elapsed_ <= kShownSeconds) return;
    // Back to zero, so that entering this layer again would wait the full time again.
    elapsed_ = 0;
    unscheduleUpdate();
    engine::Director::instance().replaceScene(MainHomeScene::createScene());
}
