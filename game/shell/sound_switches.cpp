#include "game/shell/sound_switches.h"

#include "engine/ui/widget.h"
#include "game/profile/user_data.h"
#include "game/shell/sound_manager.h"

void SoundSwitches::show(engine::Node* root) {
    UserData& profile = UserData::getInstance();
    sound_ = engine::findWidget(root, "btn_sound");
    music_ = engine::findWidget(root, "btn_music");
    if (sound_) sound_->setBright(!profile.getSoundIsOff());
    if (music_) music_->setBright(!profile.getMusicIsOff());
}

bool SoundSwitches::onButtonClick(int tag) {
    SoundManager& sounds = SoundManager::getInstance();
    if (tag == kSoundTag) {
        bool on = sounds.switchEffects();
        if (sound_) sound_->setBright(on);
    } else if (tag == kMusicTag) {
        bool on = sounds.switchMusic();
        if (music_) music_->setBright(on);
    } else {
        return false;
    }
    return true;
}
