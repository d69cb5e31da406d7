#pragma once

#include <string>

// The atlas frame that pictures a collect target of a kind: the display, the intro, the lose
// dialog and the flights show it. A kind outside 1-13 shows the star's frame.
std::string targetPicture(int kind);
