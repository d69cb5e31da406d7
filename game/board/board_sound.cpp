/*
 * Forwards a sound's path to the shared sound manager's playEffect.
 */
#include "game/board/board_sound.h"

#include "game/shell/sound_manager.h"

void playBoardSound(const std::string& path) { SoundManager::getInstance().playEffect(path); }
