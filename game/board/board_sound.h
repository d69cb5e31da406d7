#pragma once

#include <string>

// Plays one of the board's sound effects ("ogg/..."), honouring the player's sound switch.
void playBoardSound(const std::string& path);
