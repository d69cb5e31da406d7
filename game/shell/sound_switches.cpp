/*
 * Draws a dialog's two switches from the profile's off flags and redraws whichever one is tapped,
 * through the pointers that show() keeps, so show() has to run first for a tap to be seen.
 */
#include "game/shell/sound_switches.h"

#include <string>

#include "engine/ui/button.h"
#include "engine/ui/widget.h"
#include "game/profile/user_data.h"
#include "game/shell/sound_manager.h"

namespace {

// On: bright, with its icon; off: dim, with the icon crossed out ("images_res/ui/icon_%s_off.png").
void showSwitch(engine::Widget* button, const char* icon, bool on) {
    if (!button) return;
    button->setBright(on);
    if (auto* picture = dynamic_cast<engine::Button*>(button))
        picture->loadTexture(std::string("images_res/ui/icon_") + icon + (on ? "_on.png" : "_off.png"));
}

}  // namespace

void SoundSwitches::show(engine::Node* root) {
    UserData& profile = UserData::getInstance();
    sound_ = engine::findWidget(root, "btn_sound");
    music_ = engine::findWidget(root, "btn_music");
    // The profile stores what is off while showSwitch() takes what is on, hence the negation.
    showSwitch(sound_, "sound", !profile.getSoundIsOff());
    showSwitch(music_, "music", !profile.getMusicIsOff());
}

bool SoundSwitches::onButtonClick(int tag) {
    SoundManager& sounds = SoundManager::getInstance();
    if (tag == kSoundTag) {
        // The manager's answer is drawn as the new state; the profile is not read again here.
        showSwitch(sound_, "sound", sounds.switchEffects());
    } else if (tag == kMusicTag) {
        showSwitch(music_, "music", sounds.switchMusic());
    } else {
        return false;
    }
    return true;
}
